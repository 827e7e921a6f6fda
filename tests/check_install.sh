#!/usr/bin/env bash
# Installs the library into a temporary prefix, then builds a C host with
# nothing but the installed header and `pkg-config --cflags --libs velmor`, and
# a CMake host with find_package(velmor), and runs the first.
# Then the README's own host, taken from the README as it stands, built and
# run as the README says: with the library folder on LD_LIBRARY_PATH, and with
# it baked in as a RUNPATH. That host draws until its window is closed, so a
# run that is still drawing after two seconds is a run that worked.
#   check_install.sh <build dir> <source of the C host> [compiler flags of the C host]
set -euo pipefail
readme="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/README.md"
build_dir="$1"
host_source="$2"
host_flags=("${@:3}")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
libdir=$(find "$work/prefix" -name velmor.pc -printf '%h\n' | head -n 1)
export PKG_CONFIG_PATH="$libdir"
test -f "$work/prefix/include/velmor/velmor.h"
cc -std=c99 -pedantic -Wall "${host_flags[@]}" -o "$work/c_host" "$host_source" $(pkg-config --cflags --libs velmor) -lGL
LD_LIBRARY_PATH="$(dirname "$libdir")" "$work/c_host"

mkdir -p "$work/cmake_host"
cat > "$work/cmake_host/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(cmake_host C)
find_package(velmor REQUIRED)
add_executable(cmake_host main.c)
target_link_libraries(cmake_host PRIVATE velmor::velmor)
CMAKE
cat > "$work/cmake_host/main.c" <<'C'
#include <velmor/velmor.h>
int main(void) { Sprite *s = velCreateSprite(); return s ? velDeleteSprite(s) : 1; }
C
cmake -S "$work/cmake_host" -B "$work/cmake_host/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake_host/build" >/dev/null
LD_LIBRARY_PATH="$(dirname "$libdir")" "$work/cmake_host/build/cmake_host"

# The README's minimal host: the first C block of its library section.
awk '/^## Use the library in your program/ { section = 1 }
     section && /^```c$/ { inside = 1; next }
     inside && /^```$/ { exit }
     inside { print }' "$readme" > "$work/host.c"
grep -q 'velCreateVel' "$work/host.c" || { echo "README: no C host in its library section" >&2; exit 1; }
# Still drawing when the time runs out (status 124) is what a working host does.
runs_until_stopped() {
  local status=0
  timeout 2 "$@" || status=$?
  if [ "$status" -ne 124 ]; then
    echo "README host: $* ended with status $status instead of drawing until closed" >&2
    return 1
  fi
}
prefix_lib="$(dirname "$libdir")"
cc "$work/host.c" $(pkg-config --cflags --libs velmor) -o "$work/host"
# Without a library path the loader cannot find the library, as the README warns.
if "$work/host" 2>"$work/loader.txt"; then
  echo "README host: started without a library path" >&2; exit 1
fi
grep -q 'libvelmor.so.0: cannot open shared object file' "$work/loader.txt"
LD_LIBRARY_PATH="$prefix_lib" runs_until_stopped "$work/host"
cc "$work/host.c" $(pkg-config --cflags --libs velmor) -Wl,-rpath,"$prefix_lib" -o "$work/host_rpath"
runs_until_stopped "$work/host_rpath"
echo "installed library, header, pkg-config file and CMake package work, and so does the README's host"
