#!/usr/bin/env bash
# The structure check against small made-up trees, one file each: what it must
# refuse (and name by file and line) and what it must let through.
#   check_structure_test.sh <tools/check_structure.sh>
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# expectation | file | its text (\n for new lines)
cases=(
  'refused:1 | engine/sprite/window_size.cpp    | #include <X11/Xlib.h>'
  'refused:2 | engine/image/load.cpp            | // reads a file\n#  include   "unistd.h"'
  'refused:1 | engine/platform/files_posix.cpp  | #include <sys/stat.h>'
  'refused:1 | engine/core/threads.h            | #include <pthread.h>'
  'refused:1 | engine/gl/extensions.cpp         | #include <GL/glx.h>'
  'refused:1 | engine/gl/texture.h              | #include <windows.h>'
  'refused:1 | formats/pmf/reader.cpp           | #include <fcntl.h>'
  'refused:2 | engine/material/number.cpp       | #include <clocale>\nstatic locale_t c = newlocale(LC_ALL_MASK, "C", 0);'
  'refused:1 | engine/core/ticks.cpp            | int t() { timespec s; return clock_gettime(CLOCK_MONOTONIC, &s); }'
  'refused:1 | editor/preview.cpp               | #include "particles/pmf_file.h"'
  'refused:1 | editor/qt/window.cpp             | #include "../../engine/particles/pmf_file.h"'
  'refused:1 | editor/session.cpp               | #include <dlfcn.h>'
  'refused:1 | examples/demo/main.c             | #include "particles/pmf_file.h"'
  'refused:1 | editor/qt/main_window.cpp        | #include <windows.h>'
  'refused:1 | editor/win32/main_window.cpp     | #include "particles/pmf_file.h"'
  'allowed   | engine/platform/x11/window.cpp   | #include <X11/Xlib.h>\n#include <GL/glx.h>'
  'allowed   | engine/platform/posix/files.cpp  | #include <unistd.h>\nint f() { return mkstemp(0); }'
  'allowed   | engine/platform/win32/window.cpp | #include <windows.h>'
  'allowed   | engine/gl/gl.h                   | #ifdef _WIN32\n#include <windows.h>\n#endif\n#include <GL/gl.h>'
  'allowed   | engine/core/ticks.cpp            | // not clock_gettime: the platform clock\n/* nor newlocale */ int t();\nconst char* s = "strtod_l";'
  'allowed   | engine/material/number.cpp       | #include <clocale>\n#include <ctime>\n#include <cstdio>'
  'allowed   | editor/main.cpp                  | #include <velmor/velmor.h>\n#include "main_window.h"\n#include <QApplication>'
  'allowed   | editor/preview.cpp               | #include "core/host_extras.h"'
  'allowed   | editor/win32/main_window.cpp     | #include <windows.h>\n#include <commctrl.h>\n#include <commdlg.h>'
  'allowed   | editor/preview.cpp               | #include "formats/pmf_file.h"'
  'allowed   | examples/demo/main.c             | #include <velmor/velmor.h>\n#include <GL/gl.h>\n#include <time.h>'
  'allowed   | tests/support/x_helpers.cpp      | #include <X11/Xlib.h>'
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r expect file text <<<"$entry"
  expect="$(echo $expect)"
  file="$(echo $file)"
  text="${text# }"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/engine/include/velmor" "$tree/engine/particles" "$tree/engine/core" "$tree/formats"
  echo '/* public */' >"$tree/engine/include/velmor/velmor.h"
  echo '#pragma once' >"$tree/engine/particles/pmf_file.h"
  echo '#pragma once' >"$tree/engine/core/host_extras.h"
  echo '#pragma once' >"$tree/formats/pmf_file.h"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%b\n' "$text" >"$tree/$file"
  output="$("$check" "$tree" 2>&1)"
  status=$?
  case "$expect" in
    allowed)
      if [ "$status" -ne 0 ]; then
        echo "FAIL: $file was refused:"; echo "$output"; failures=$((failures + 1))
      fi
      ;;
    refused:*)
      line="${expect#refused:}"
      if [ "$status" -eq 0 ] || ! grep -q "^$file:$line: " <<<"$output"; then
        echo "FAIL: $file was not refused at line $line:"; echo "$output"; failures=$((failures + 1))
      fi
      ;;
  esac
done
echo "${#cases[@]} cases, $failures failed"
[ "$failures" -eq 0 ]
