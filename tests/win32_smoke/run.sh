#!/usr/bin/env bash
# Cross-builds the Win32 platform backend with the smoke program and runs it
# under Wine on a private Xvfb, in a Wine prefix of its own beside the build.
#   tests/win32_smoke/run.sh [output folder]    (default: build/win32_smoke)
# Needs g++-mingw-w64-x86-64-posix, wine and xvfb. Exits with the program's
# status: 0 when every check passed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
out="${1:-${VELMOR_BUILD_DIR:-build}/win32_smoke}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

cxx=x86_64-w64-mingw32-g++-posix
launcher=()
if command -v ccache >/dev/null; then launcher=(ccache); fi
flags=(-std=c++20 -O1 -Wall -Wextra -Werror -Iengine)
objects=()
for source in engine/platform/win32/*.cpp tests/win32_smoke/smoke.cpp; do
  object="$out/$(basename "${source%.cpp}").o"
  "${launcher[@]}" "$cxx" "${flags[@]}" -c "$source" -o "$object"
  objects+=("$object")
done
"$cxx" -static -static-libgcc -static-libstdc++ -o "$out/win32_smoke.exe" "${objects[@]}" \
  -lopengl32 -lgdi32 -luser32

export WINEPREFIX="$out/wineprefix" WINEDEBUG=-all
# No Mono or Gecko installer dialogs while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
. tools/xvfb.sh
start_private_xvfb
export LIBGL_ALWAYS_SOFTWARE=1
stop_all() {
  wineserver -k 2>/dev/null || true
  stop_private_xvfb
}
trap stop_all EXIT
if [ ! -d "$WINEPREFIX" ]; then wine wineboot --init >/dev/null 2>&1; wineserver -w; fi
# Wine starts programs by absolute path.
wine "$out/win32_smoke.exe"
