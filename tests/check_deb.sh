#!/usr/bin/env bash
# Makes the .deb of a Linux build folder with cpack and checks it:
#   tests/check_deb.sh BUILD_DIR [OUT_DIR]
# The package holds the library, header, pkg-config file, CMake package,
# velpe with its menu entry and icon, and the example programs with their
# Data under share/velmor/examples; unpacked anywhere, an example finds the
# library beside it in the unpacked tree through its RUNPATH.
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,7p' "$0" >&2; exit 2; }
build_dir="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="${2:-$work/out}"
mkdir -p "$out"
(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; echo "check_deb: cpack failed" >&2; exit 1; }
deb=$(find "$out" -maxdepth 1 -name 'velmor_*_amd64.deb' | head -n 1)
[ -n "$deb" ] || { echo "check_deb: no velmor_*_amd64.deb in $out" >&2; ls "$out" >&2; exit 1; }
fail=0
# Paths only: the first five columns are mode, owner, size, date and time.
dpkg-deb -c "$deb" | sed -E 's/^(\S+\s+){5}//; s| -> .*||; s|^\./||' >"$work/contents"
expected=(
  usr/include/velmor/velmor.h
  usr/lib/libvelmor.so.0.2
  usr/lib/libvelmor.so.0
  usr/lib/libvelmor.so
  usr/lib/pkgconfig/velmor.pc
  usr/lib/cmake/velmor/velmorConfig.cmake
  usr/bin/velpe
  usr/share/applications/velpe.desktop
  usr/share/icons/hicolor/64x64/apps/velpe.png
  usr/share/velmor/examples/Data/font.inf
  usr/share/velmor/examples/Data/Materials/smoke.pmf
  "usr/share/velmor/examples/Data/Particle/Fire 002.png"
)
for program in example_blurfont example_animation example_collision_x example_sprites example_motionblur \
  example_collision example_particle velmor_demo; do
  expected+=("usr/share/velmor/examples/$program")
done
for path in "${expected[@]}"; do
  grep -q -x -F "$path" "$work/contents" || { echo "check_deb: $path is missing" >&2; fail=1; }
done
# Nothing of the build's own: no tests, benchmarks, generator or screenshot tool.
if grep -E '_test$|_bench$|velmor_datagen|velmor_screenshot' "$work/contents" >&2; then
  echo "check_deb: the package holds build tools" >&2
  fail=1
fi
dpkg-deb -f "$deb" Package Version Architecture Depends >"$work/fields"
grep -q '^Package: velmor$' "$work/fields" || { echo "check_deb: wrong package name" >&2; fail=1; }
grep -q '^Architecture: amd64$' "$work/fields" || { echo "check_deb: wrong architecture" >&2; fail=1; }
grep -q '^Depends: .*libc6' "$work/fields" || { echo "check_deb: no library dependencies" >&2; fail=1; }

# Unpacked into a folder of its own: each example resolves libvelmor.so.0 to
# the unpacked copy, without LD_LIBRARY_PATH.
dpkg-deb -x "$deb" "$work/root"
for program in "$work/root/usr/share/velmor/examples/"example_* "$work/root/usr/share/velmor/examples/velmor_demo"; do
  found=$(env -u LD_LIBRARY_PATH ldd "$program" | sed -n 's/^\s*libvelmor\.so\.0 => \(\S*\).*/\1/p')
  if [ "$(readlink -f "$found" 2>/dev/null)" != "$(readlink -f "$work/root/usr/lib/libvelmor.so.0")" ]; then
    echo "check_deb: $(basename "$program") finds libvelmor.so.0 at '${found:-nowhere}', not in the unpacked tree" >&2
    fail=1
  fi
done
[ $fail -eq 0 ] && echo "$(basename "$deb"): $(wc -l <"$work/contents") entries, the expected files, examples find the unpacked library"
exit $fail
