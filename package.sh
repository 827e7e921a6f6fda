#!/usr/bin/env bash
# Makes velmor's packages from a build, into packages/.
#   ./package.sh windows    velmor-0.2-windows-x64.zip: velmor.dll, velmor.lib,
#                           velmor.h, the examples (.exe) with their Data, the
#                           particle editor velpe.exe with smoke.bmp and
#                           README-windows.txt (cross build in build-windows)
#   ./package.sh deb        velmor_0.2.0_amd64.deb: library, header, pkg-config
#                           file, CMake package, velpe, the examples and their
#                           Data (Linux build in build)
# The package holds what `cmake --install` puts into a staging folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
kind="${1:-}"
out="$(pwd)/packages"
case "$kind" in
  windows)
    tools/ensure_packages.sh packages.txt packages-windows.txt
    build_dir="${VELMOR_BUILD_DIR:-build-windows}"
    tools/configure.sh windows "$build_dir"
    cmake --build "$build_dir" --target velmor example_blurfont example_animation example_collision_x \
      example_sprites example_motionblur example_collision example_particle velmor_demo velpe velmor_data
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=\([0-9]*\.[0-9]*\).*/\1/p' "$build_dir/CMakeCache.txt")
    name="velmor-$version-windows-x64"
    stage="$build_dir/package"
    rm -rf "$stage"
    # Stripped: the debugging symbols stay in the build.
    cmake --install "$build_dir" --prefix "$stage/$name" --strip >/dev/null
    mkdir -p "$out"
    rm -f "$out/$name.zip"
    (cd "$stage" && cmake -E tar cf "$out/$name.zip" --format=zip "$name")
    tests/check_windows_zip.sh "$out/$name.zip"
    echo "package: $out/$name.zip"
    ;;
  deb)
    tools/ensure_packages.sh
    build_dir="${VELMOR_BUILD_DIR:-build}"
    tools/configure.sh native "$build_dir"
    cmake --build "$build_dir"
    mkdir -p "$out"
    tests/check_deb.sh "$build_dir" "$out"
    ls "$out"/velmor_*_amd64.deb
    ;;
  *)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
