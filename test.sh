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
#                        options may follow). Without options it also runs the
#                        example programs' checks on the .exe under Wine (the
#                        checker is built natively in build) and makes and
#                        checks the Windows zip (./package.sh windows)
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
  tools/configure.sh windows "$build_dir"
  cmake --build "$build_dir"
  # Wine's server outlives the programs for a while; it goes with the run.
  trap 'tools/wine.sh stop "$build_dir/wine-prefix"' EXIT
  status=0
  # The tests share one Wine prefix, so one wineserver and its helper processes,
  # which start on the X server of whichever test needed them first and may go
  # with it: under load a test then sometimes finds no window or waits minutes.
  # A test that fails is run again, up to three times in all; one that fails
  # every time fails the suite.
  ctest --test-dir "$build_dir" --output-on-failure --timeout 600 --repeat until-pass:3 "$@" || status=$?
  if [ $# -eq 0 ]; then
    # The example programs' checks against the .exe under Wine: the checking
    # program is the Linux example test, from the native build.
    native_dir="${VELMOR_NATIVE_BUILD_DIR:-build}"
    tools/configure.sh native "$native_dir"
    cmake --build "$native_dir" --target example_programs_test
    tools/xvfb.sh tests/windows_examples.sh "$build_dir" "$native_dir/tests/example_programs_test" || status=$?
    # The zip, made and its contents checked.
    VELMOR_BUILD_DIR="$build_dir" ./package.sh windows || status=$?
  fi
  exit $status
fi
tools/ensure_packages.sh
decoder="${VELMOR_IMAGE_DECODER:-devil}"
default_dir=build
[ "$decoder" = devil ] || default_dir="build-$decoder"
build_dir="${VELMOR_BUILD_DIR:-$default_dir}"
VELMOR_IMAGE_DECODER="$decoder" tools/configure.sh native "$build_dir"
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 "$@"
