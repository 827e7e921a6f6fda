#!/usr/bin/env bash
# Builds velmor and starts a program: ./run.sh [program] (default: the particle editor velpe).
# Without a display it starts a private Xvfb, runs the program for a few
# seconds, saves a screenshot of its window and says where it is.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/ensure_packages.sh
build_dir="${VELMOR_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir"
program="${1:-velpe}"
binary=$(find "$build_dir" -type f -perm -u+x -name "$program" | head -n 1)
if [ -z "$binary" ]; then
  echo "no program named $program" >&2
  exit 1
fi
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
workdir="$(pwd)/$build_dir/run"
mkdir -p "$workdir"
if [ -d "$build_dir/data" ]; then cp -r "$build_dir/data/." "$workdir/"; fi
if [ -n "${DISPLAY:-}" ]; then
  cd "$workdir" && exec "$binary"
fi
. tools/xvfb.sh
start_private_xvfb
export LIBGL_ALWAYS_SOFTWARE=1
shot="$(pwd)/screenshots/$program.png"
mkdir -p "$(dirname "$shot")"
(cd "$workdir" && "$binary") &
pid=$!
sleep "${VELMOR_RUN_SECONDS:-4}"
"$build_dir/tools/velmor_screenshot" "$shot" || true
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "screenshot: $shot"
