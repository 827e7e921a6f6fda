#!/usr/bin/env bash
# Installs the library into a temporary prefix, then builds a C host with
# nothing but the installed header and `pkg-config --cflags --libs velmor`, and
# a CMake host with find_package(velmor), and runs the first.
#   check_install.sh <build dir> <source of the C host> [compiler flags of the C host]
set -euo pipefail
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
echo "installed library, header, pkg-config file and CMake package work"
