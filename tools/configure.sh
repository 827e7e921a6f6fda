#!/usr/bin/env bash
# The one build configuration run.sh, test.sh and bench.sh share, so switching
# between them never changes a cache option and never rebuilds everything.
#   tools/configure.sh native BUILD_DIR     Linux build (decoder from VELMOR_IMAGE_DECODER, default devil)
#   tools/configure.sh windows BUILD_DIR    mingw-w64 cross build, run under Wine
# A ccache launcher is used when ccache is installed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
kind="${1:-}"
build_dir="${2:-}"
[ -n "$build_dir" ] || { sed -n '2,7p' "$0"; exit 2; }
options=(-G Ninja -DVELMOR_WERROR=ON)
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
case "$kind" in
  native) options+=(-DVELMOR_IMAGE_DECODER="${VELMOR_IMAGE_DECODER:-devil}") ;;
  windows) options+=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake) ;;
  *) sed -n '2,7p' "$0"; exit 2 ;;
esac
cmake -S . -B "$build_dir" "${options[@]}" >/dev/null
