#!/usr/bin/env bash
# Builds velmor and runs every test.
#   ./test.sh            all suites, one at a time
#   ./test.sh -j2        two at a time
#   ./test.sh -R sprite  only the tests whose names match (any ctest options)
#   ./test.sh -L nodisplay   only the tests that need no display
#   VELMOR_IMAGE_DECODER=stb ./test.sh
#                        the same suites with stb_image decoding the images
#                        instead of DevIL (build dir build-stb)
#   ./test.sh windows    the Windows build: cross-built with mingw-w64, every
#                        test run under Wine (build dir build-windows; ctest
#                        options may follow)
# Tests labelled nodisplay run with no X server at all (DISPLAY removed); each
# of the others starts a private Xvfb of its own through tools/xvfb.sh and
# stops it when it ends, so nothing is started here and no two tests share a
# server.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
if [ "${1:-}" = windows ]; then
  shift
  tools/ensure_packages.sh packages.txt packages-windows.txt
  build_dir="${VELMOR_BUILD_DIR:-build-windows}"
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVELMOR_WERROR=ON >/dev/null
  cmake --build "$build_dir"
  # Wine's server outlives the programs for a while; it goes with the run.
  trap 'tools/wine.sh stop "$build_dir/wine-prefix"' EXIT
  ctest --test-dir "$build_dir" --output-on-failure --timeout 300 "$@"
  exit
fi
tools/ensure_packages.sh
decoder="${VELMOR_IMAGE_DECODER:-devil}"
default_dir=build
[ "$decoder" = devil ] || default_dir="build-$decoder"
build_dir="${VELMOR_BUILD_DIR:-$default_dir}"
cmake -S . -B "$build_dir" -G Ninja -DVELMOR_WERROR=ON -DVELMOR_IMAGE_DECODER="$decoder" >/dev/null
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 "$@"
