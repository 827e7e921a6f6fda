#!/usr/bin/env bash
# Builds velmor and runs every test.
#   ./test.sh            all suites, one at a time
#   ./test.sh -j2        two at a time
#   ./test.sh -R sprite  only the tests whose names match (any ctest options)
#   ./test.sh -L nodisplay   only the tests that need no display
# Tests labelled nodisplay run with no X server at all (DISPLAY removed); each
# of the others starts a private Xvfb of its own through tools/xvfb.sh and
# stops it when it ends, so nothing is started here and no two tests share a
# server.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/ensure_packages.sh
build_dir="${VELMOR_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DVELMOR_WERROR=ON >/dev/null
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 "$@"
