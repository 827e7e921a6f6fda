#!/usr/bin/env bash
# Makes the README's gallery: a screenshot of the particle editor and of each
# example program, each run for a few seconds on a private X server (as
# ./run.sh runs them, in <build>/run with the generated data), shrunk to at
# most 320 pixels wide and written to docs/images/<program>.png.
#   tools/gallery.sh [program ...]      (default: velpe and every example)
# Builds only what it runs, in VELMOR_BUILD_DIR (default build); each program
# runs VELMOR_RUN_SECONDS seconds (default 4) before its picture is taken.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build_dir="${VELMOR_BUILD_DIR:-build}"
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  programs=(velpe velmor_demo example_blurfont example_animation example_collision_x example_sprites
            example_motionblur example_collision example_particle)
fi
tools/configure.sh native "$build_dir"
cmake --build "$build_dir" --target "${programs[@]}" velmor_data velmor_screenshot >/dev/null
workdir="$(pwd)/$build_dir/run"
mkdir -p "$workdir" docs/images
cp -r "$build_dir/data/." "$workdir/"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
. tools/xvfb.sh
start_private_xvfb
trap 'stop_private_xvfb; rm -rf "$shots"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1
for program in "${programs[@]}"; do
  binary=$(find "$build_dir" -type f -perm -u+x -name "$program" -not -path "*/CMakeFiles/*" | head -n 1)
  [ -n "$binary" ] || { echo "gallery: no program named $program in $build_dir" >&2; exit 1; }
  binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
  (cd "$workdir" && exec "$binary") >/dev/null 2>&1 &
  pid=$!
  sleep "${VELMOR_RUN_SECONDS:-4}"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || true
    echo "gallery: $program ended before its picture was taken" >&2
    exit 1
  fi
  "$build_dir/tools/velmor_screenshot" "$shots/$program.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$build_dir/tools/velmor_screenshot" --shrink 320 "$shots/$program.png" "docs/images/$program.png"
  echo "docs/images/$program.png ($(wc -c <"docs/images/$program.png") bytes)"
done
