#!/usr/bin/env bash
# The example programs' checks, run against the Windows build under Wine:
#   tests/windows_examples.sh WINDOWS_BUILD_DIR EXAMPLE_TEST [gtest options]
# EXAMPLE_TEST is the native example_programs_test; it starts each example's
# .exe through tools/wine.sh in a Wine prefix of this test's own, on the X
# server this script runs on (run it through tools/xvfb.sh), and looks at and
# drives Wine's windows as it does the Linux ones. The prefix's wineserver is
# stopped before and after, so no Wine process of an earlier display stays.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,8p' "$0" >&2; exit 2; }
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
test_binary="$2"
shift 2
prefix="$build/wine-prefix-examples"
"$root/tools/wine.sh" stop "$prefix"
trap '"$root/tools/wine.sh" stop "$prefix"' EXIT
"$root/tools/wine.sh" prefix "$prefix"
export VELMOR_EXAMPLES_EXE_DIR="$build/examples"
# The programs find velmor.dll in the build's engine folder (drive Z: is /).
export WINEPATH="Z:${build//\//\\}\\engine"
export VELMOR_EXAMPLES_LAUNCHER="$root/tools/wine.sh run $prefix"
status=0
"$test_binary" "$@" || status=$?
exit $status
