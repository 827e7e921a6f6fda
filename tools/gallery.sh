#!/usr/bin/env bash
# Makes the README's gallery: a screenshot of the particle editor and of each
# example program, taken by ./run.sh on a private X server, shrunk to at most
# 320 pixels wide and written to docs/images/<program>.png.
#   tools/gallery.sh [program ...]      (default: velpe and every example)
# Uses the build folder ./run.sh uses (VELMOR_BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build_dir="${VELMOR_BUILD_DIR:-build}"
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  programs=(velpe velmor_demo example_blurfont example_animation example_collision_x example_sprites
            example_motionblur example_collision example_particle)
fi
mkdir -p docs/images
for program in "${programs[@]}"; do
  # Without DISPLAY, run.sh starts its own server and saves a screenshot.
  env -u DISPLAY ./run.sh "$program" >/dev/null
  shot="screenshots/$program.png"
  [ -s "$shot" ] || { echo "gallery: no screenshot of $program" >&2; exit 1; }
  "$build_dir/tools/velmor_screenshot" --shrink 320 "$shot" "docs/images/$program.png"
  echo "docs/images/$program.png ($(wc -c <"docs/images/$program.png") bytes)"
done
