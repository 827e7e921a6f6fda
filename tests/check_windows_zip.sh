#!/usr/bin/env bash
# Checks the Windows zip a Windows user unpacks:
#   tests/check_windows_zip.sh velmor-0.2-windows-x64.zip
# It holds exactly the DLL, its import library, the header, the eight example
# programs with every Data file they read, the particle editor velpe.exe with
# its start-up texture smoke.bmp beside it, and the readme, all in one top
# folder; and the DLL and programs need no DLL but velmor.dll and Windows' own
# (the C and C++ runtimes are linked in), so they start on a bare Windows.
# velpe.exe contains the engine and needs no velmor.dll either.
set -euo pipefail
[ $# -eq 1 ] || { sed -n '2,7p' "$0" >&2; exit 2; }
zip="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
top="$(basename "$zip" .zip)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0

expected="$work/expected"
{
  echo README-windows.txt
  echo include/velmor/velmor.h
  echo lib/velmor.lib
  echo bin/velmor.dll
  for program in example_blurfont example_animation example_collision_x example_sprites \
    example_motionblur example_collision example_particle velmor_demo; do
    echo "bin/$program.exe"
  done
  echo bin/velpe.exe
  echo bin/smoke.bmp
  for data in font.bmp font.inf "TileSet/Floor 006.png" "Player/Player PumpGun.tga" Player/anim.tga \
    "Particle/Fire 002.png" ocean.tga HUD/Take.tga building.bmp Light/001.png lvl.tga Materials/smoke.pmf; do
    echo "bin/Data/$data"
  done
} | sed "s|^|$top/|" | sort >"$expected"

# Files only: the archive also lists its folders, ending in "/".
(cd "$work" && cmake -E tar tf "$zip") | grep -v '/$' | sort >"$work/listed"
if ! diff -u "$expected" "$work/listed"; then
  echo "check_windows_zip: the zip's files differ from the expected set (- expected, + in the zip)" >&2
  fail=1
fi

(cd "$work" && cmake -E tar xf "$zip")
objdump=x86_64-w64-mingw32-objdump
for binary in "$work/$top"/bin/*.exe "$work/$top"/bin/*.dll; do
  [ -f "$binary" ] || continue
  name="${binary#"$work/$top/"}"
  # Whole outputs first: grep -q ending a pipe early would fail it (pipefail).
  header=$("$objdump" -f "$binary")
  imports=$("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  if ! grep -q 'file format pei-x86-64' <<<"$header"; then
    echo "check_windows_zip: $name is no x86-64 Windows program" >&2
    fail=1
    continue
  fi
  # Anything but Windows' own DLLs and velmor.dll would be missing on a user's machine.
  others=$(grep -v -x -E 'velmor\.dll|kernel32\.dll|user32\.dll|gdi32\.dll|opengl32\.dll|glu32\.dll|msvcrt\.dll|advapi32\.dll|shell32\.dll|comctl32\.dll|comdlg32\.dll|api-ms-win-crt-[a-z0-9-]+\.dll' <<<"$imports" || true)
  if [ -n "$others" ]; then
    echo "check_windows_zip: $name needs DLLs that are not in the zip: $others" >&2
    fail=1
  fi
  if [ "$name" = bin/velpe.exe ]; then
    if grep -q -x 'velmor\.dll' <<<"$imports"; then
      echo "check_windows_zip: $name uses velmor.dll, but the editor contains the engine" >&2
      fail=1
    fi
  elif [[ "$name" == *.exe ]] && ! grep -q -x 'velmor\.dll' <<<"$imports"; then
    echo "check_windows_zip: $name does not use velmor.dll" >&2
    fail=1
  fi
done
[ $fail -eq 0 ] && echo "the Windows zip holds the expected $(wc -l <"$expected") files and needs only Windows' own DLLs"
exit $fail
