#!/usr/bin/env bash
# The layering check judged on small trees of its own: it passes a tree whose
# includes go down or sideways, and fails, naming the line, for an include of
# a higher layer, for a folder that has no layer, and for a formats file that
# includes anything but the standard library and its own headers.
#   tests/check_layers_test.sh <path of tools/check_layers.sh>
set -uo pipefail
check="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

# A tree with one file per folder, each including only what the layers allow.
make_tree() {
    local tree="$1"
    mkdir -p "$tree"/engine/{platform/x11,core,gl,image,sprite,material,text,context,api,include/velmor}
    printf '#include <GL/gl.h>\n#include "x11_internal.h"\n#include "platform/platform.h"\n' >"$tree/engine/platform/x11/window.cpp"
    printf '#include "gl/gl.h"\n' >"$tree/engine/core/library.cpp"
    printf '#include "core/library.h"\n' >"$tree/engine/gl/textures.cpp"
    printf '#include "gl/gl.h"\n#include "platform/platform.h"\n' >"$tree/engine/image/decoding.cpp"
    printf '#include "material/material_list.h"\n#include "image/power_of_two.h"\n' >"$tree/engine/sprite/apply.cpp"
    printf '#include "text/text_file.h"\n' >"$tree/engine/material/loading.cpp"
    printf '#include "velmor/velmor.h"\n#include "sprite/sprite.h"\n' >"$tree/engine/text/drawing.cpp"
    printf '#include "text/font.h"\n' >"$tree/engine/context/drawing.cpp"
    printf '#include "context/vel.h"\n' >"$tree/engine/api/exports.cpp"
    printf '#include "context/vel.h"\n' >"$tree/engine/include/velmor/velmor.h"
    mkdir -p "$tree/formats"
    printf '#include "formats/pmf_file.h"\n\n#include <cstdio>\n#include <string_view>\n' >"$tree/formats/pmf_file.cpp"
}

# expect <name> <tree> <exit status> [text the output must hold]
expect() {
    local name="$1" tree="$2" status="$3" text="${4:-}" output actual
    output="$(bash "$check" "$tree" 2>&1)"
    actual=$?
    if [[ "$actual" != "$status" ]]; then
        echo "FAIL $name: exit $actual, expected $status"$'\n'"$output"
        failures=$((failures + 1))
    elif [[ -n "$text" && "$output" != *"$text"* ]]; then
        echo "FAIL $name: output lacks \"$text\""$'\n'"$output"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

make_tree "$scratch/clean"
expect "downward and sideways includes pass" "$scratch/clean" 0

make_tree "$scratch/upward"
printf '#include "text/font.h"\n\n#  include "context/vel.h"\n' >"$scratch/upward/engine/text/font_methods.cpp"
printf '#include "../material/material_list.h"\n' >"$scratch/upward/engine/core/startup.h"
printf '#include "image/decoding.h"\n' >"$scratch/upward/engine/platform/files.cpp"
expect "text including context fails at its line" "$scratch/upward" 1 \
    'engine/text/font_methods.cpp:3: text includes "context/vel.h"'
expect "a relative path upward fails" "$scratch/upward" 1 'engine/core/startup.h:1: core includes'
expect "platform including image fails" "$scratch/upward" 1 'engine/platform/files.cpp:1:'

make_tree "$scratch/unlisted"
mkdir -p "$scratch/unlisted/engine/audio"
printf '#include "core/library.h"\n' >"$scratch/unlisted/engine/audio/mixer.cpp"
expect "a folder without a layer fails" "$scratch/unlisted" 1 'folder engine/audio has no layer'

make_tree "$scratch/formats"
printf '#include "formats/text_file.h"\n#include <unistd.h>\n' >"$scratch/formats/formats/text_file.cpp"
printf '#include <GL/gl.h>\n#include "platform/platform.h"\n#include "formats/../engine/core/library.h"\n' >"$scratch/formats/formats/writer.h"
expect "formats including an OS header fails" "$scratch/formats" 1 'formats/text_file.cpp:2: formats includes <unistd.h>'
expect "formats including GL fails" "$scratch/formats" 1 'formats/writer.h:1: formats includes <GL/gl.h>'
expect "formats including the engine fails" "$scratch/formats" 1 'formats/writer.h:2: formats includes "platform/platform.h"'
expect "formats leaving its folder fails" "$scratch/formats" 1 'formats/writer.h:3:'

if ((failures > 0)); then
    echo "$failures case(s) failed"
    exit 1
fi
