#!/usr/bin/env bash
# Builds a benchmark and runs it under a private Xvfb with Mesa's software
# renderer, as the tests run. Benchmarks print figures; they assert nothing and
# are not part of ./test.sh.
#   ./bench.sh particles [seconds]   5001 additive 32x32 particles, 1024x768 window
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
if [ $# -lt 1 ]; then
  echo "usage: ./bench.sh NAME [arguments]   (NAME: particles)" >&2
  exit 2
fi
name="$1"
shift
tools/ensure_packages.sh
build_dir="${VELMOR_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target "${name}_bench"
. tools/xvfb.sh
start_private_xvfb
export LIBGL_ALWAYS_SOFTWARE=1
"$build_dir/bench/${name}_bench" "$@"
