#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs one of them, single-process.
#   ./fuzz.sh pmf 1000000              one million runs of the .pmf target
#   ./fuzz.sh image 0 -max_total_time=20   until 20 seconds have passed
#   ./fuzz.sh material 100000 -max_len=8192   further libFuzzer options follow
# Targets: image pmf material inf. Runs 0 means no limit on runs. The seeds in
# fuzz/corpus/<target>/ are only read; inputs the fuzzer adds go to
# build-fuzz/corpus/<target>/ and are kept between runs; a crash, hang, leak
# or sanitizer report stops the run with a non-zero status and leaves the input
# in build-fuzz/findings/<target>/.
# VELMOR_IMAGE_DECODER=stb decodes images with stb_image instead of DevIL
# (build dir build-fuzz-stb).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
if [ $# -lt 1 ]; then
  sed -n '2,14p' "$0"
  exit 2
fi
target="$1"
runs="${2:-0}"
shift $(( $# >= 2 ? 2 : 1 ))
[ "$runs" = 0 ] && runs=-1
if [ ! -d "fuzz/corpus/$target" ]; then
  echo "unknown fuzz target: $target" >&2
  exit 2
fi
case "${VELMOR_IMAGE_DECODER:-devil}" in
  devil) preset=fuzz ;;
  stb) preset=fuzz-stb ;;
  *) echo "VELMOR_IMAGE_DECODER must be devil or stb" >&2; exit 2 ;;
esac
build="build-$preset"
tools/ensure_packages.sh
cmake --preset "$preset" >/dev/null
cmake --build "$build" -j2 --target "fuzz_$target"
corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
options=()
[ -f "fuzz/$target.dict" ] && options+=("-dict=fuzz/$target.dict")
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build/fuzz/fuzz_$target" -runs="$runs" -timeout=10 -rss_limit_mb=4096 -malloc_limit_mb=2048 \
  -artifact_prefix="$findings/" -print_final_stats=1 "${options[@]}" "$@" "$corpus" "fuzz/corpus/$target"
