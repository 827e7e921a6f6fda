#!/usr/bin/env bash
# Builds the benchmarks and runs them under a private Xvfb with Mesa's software
# renderer, as the tests run. Benchmarks print figures; they assert nothing and
# are not part of ./test.sh.
#   ./bench.sh [seconds] [rounds]           every benchmark below, one after the other
#   ./bench.sh NAME [seconds] [rounds]      one of them:
#     particles   5001 live 32x32 additive particles, fading, 1024x768 window
#     sprites     5,000 rotating alpha-blended 32x32 sprites per frame
# Each scene is drawn by the engine, by the per-quad drawing the engine keeps
# for comparison and, when SDL2 is installed, by SDL2's OpenGL renderer, in
# alternating rounds of `seconds` each (default 2 s, 3 rounds); the ratios are
# medians of the rounds' ratios.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
benchmarks=(particles sprites)
if [ $# -ge 1 ] && [[ ! "$1" =~ ^[0-9.]+$ ]]; then
  case " ${benchmarks[*]} " in
    *" $1 "*) ;;
    *)
      echo "bench.sh: no benchmark named $1; the scenes are: ${benchmarks[*]}" >&2
      sed -n '5,8p' "$0" >&2
      exit 2
      ;;
  esac
  benchmarks=("$1")
  shift
fi
tools/ensure_packages.sh
# The same folder test.sh uses for this decoder.
decoder="${VELMOR_IMAGE_DECODER:-devil}"
default_dir=build
[ "$decoder" = devil ] || default_dir="build-$decoder"
build_dir="${VELMOR_BUILD_DIR:-$default_dir}"
tools/configure.sh native "$build_dir"
targets=()
for name in "${benchmarks[@]}"; do targets+=("${name}_bench"); done
cmake --build "$build_dir" --target "${targets[@]}" >/dev/null
. tools/xvfb.sh
start_private_xvfb
export LIBGL_ALWAYS_SOFTWARE=1
for name in "${benchmarks[@]}"; do
  "$build_dir/bench/${name}_bench" "$@"
  echo
done
