#!/usr/bin/env bash
# Builds velmor and runs every test under a private Xvfb.
#   ./test.sh            all suites
#   ./test.sh -R sprite  only the tests whose names match (ctest options)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/ensure_packages.sh
build_dir="${VELMOR_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DVELMOR_WERROR=ON >/dev/null
cmake --build "$build_dir"
. tools/xvfb.sh
start_private_xvfb
export LIBGL_ALWAYS_SOFTWARE=1
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 "$@"
