#!/usr/bin/env bash
# Checks the include rules of the engine's source tree and of the formats
# library, and lists every offending line; exits 1 when there is one, 0 when
# there is none.
#   tools/check_layers.sh [repository root]
#
# Rule "layers": engine folders are layered one way,
#   platform -> core, gl -> image -> material, sprite, particles, text -> context -> api, host
# and a file includes headers of its own layer or lower ones, never of a layer
# above its own. Every engine folder must have a layer in the table below, so
# that a new folder cannot slip past the check. The public header
# (engine/include) is below them all.
#
# Rule "formats": the formats library (formats/) stands beside the layers on
# the C and C++ standard libraries alone, so that the engine, the editor, the
# tools and the tests can all use it on every platform. Its quoted includes
# name its own headers ("formats/..."), and its angle-bracket includes are
# standard headers, whose names hold no "." or "/" (<cstdio>, <vector>):
# <unistd.h>, <GL/gl.h>, <png.h> or "platform/platform.h" fail.
#
# Each rule is one function that adds lines to `offences`; to add a rule,
# write its function and call it with the others at the end.
set -uo pipefail
shopt -s globstar nullglob

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
engine="$root/engine"
if [[ ! -d "$engine" ]]; then
    echo "check_layers: no engine folder under $root" >&2
    exit 2
fi

# Layer of each engine folder, lowest first.
declare -A layer=(
    [platform]=0
    [core]=1 [gl]=1
    [image]=2
    [material]=3 [sprite]=3 [particles]=3 [text]=3
    [context]=4
    [api]=5 [host]=5
)

offences=()

# Every engine source file: path relative to the repository root, then its folder.
engine_files() {
    local file relative
    for file in "$engine"/**/*.{h,hpp,c,cpp}; do
        relative="${file#"$root"/}"
        [[ "$relative" == engine/include/* ]] && continue
        echo "$relative"
    done
}

# The engine folder a file belongs to: engine/<folder>/...
folder_of() {
    local rest="${1#engine/}"
    [[ "$rest" == */* ]] && echo "${rest%%/*}"
}

# The engine folder a quoted include names, if any: its first component after
# leading ./ and ../ components.
included_folder() {
    local path="$1"
    while [[ "$path" == ./* || "$path" == ../* ]]; do path="${path#*/}"; done
    [[ "$path" == */* ]] && echo "${path%%/*}"
}

check_layers() {
    local relative own target line number included pattern
    pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
    while IFS= read -r relative; do
        own="$(folder_of "$relative")"
        [[ -z "$own" ]] && continue
        if [[ -z "${layer[$own]+set}" ]]; then
            offences+=("$relative: folder engine/$own has no layer in tools/check_layers.sh")
            continue
        fi
        number=0
        while IFS= read -r line || [[ -n "$line" ]]; do
            number=$((number + 1))
            [[ "$line" =~ $pattern ]] || continue
            included="${BASH_REMATCH[1]}"
            target="$(included_folder "$included")"
            [[ -z "$target" || -z "${layer[$target]+set}" ]] && continue
            if ((layer[$target] > layer[$own])); then
                offences+=("$relative:$number: $own includes \"$included\" from $target, a layer above it")
            fi
        done <"$root/$relative"
    done < <(engine_files)
}

check_formats() {
    local file relative line number included quoted angle
    quoted='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
    angle='^[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]+)>'
    for file in "$root"/formats/**/*.{h,hpp,c,cpp}; do
        relative="${file#"$root"/}"
        number=0
        while IFS= read -r line || [[ -n "$line" ]]; do
            number=$((number + 1))
            if [[ "$line" =~ $quoted ]]; then
                included="${BASH_REMATCH[1]}"
                if [[ "$included" != formats/* || "$included" == *..* ]]; then
                    offences+=("$relative:$number: formats includes \"$included\", which is not one of its own headers")
                fi
            elif [[ "$line" =~ $angle ]]; then
                included="${BASH_REMATCH[1]}"
                if [[ "$included" == *[./]* ]]; then
                    offences+=("$relative:$number: formats includes <$included>, which is not a standard C++ header")
                fi
            fi
        done <"$file"
    done
}

check_layers
check_formats

if ((${#offences[@]} > 0)); then
    printf '%s\n' "${offences[@]}"
    echo "check_layers: ${#offences[@]} offence(s)" >&2
    exit 1
fi
echo "check_layers: engine includes follow the layers, formats includes only the standard library"
