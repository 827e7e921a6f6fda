#!/usr/bin/env bash
# Builds everything with sanitizers and runs the whole test suite under them,
# like ./test.sh (each test that needs a display on a private Xvfb of its own).
#   ./sanitize.sh                  AddressSanitizer + UndefinedBehaviorSanitizer
#                                  (LeakSanitizer included), build dir build-asan
#   ./sanitize.sh tsan             ThreadSanitizer, build dir build-tsan
#   ./sanitize.sh tsan -R editor   only the editor's tests (ctest options follow)
#   VELMOR_IMAGE_DECODER=stb ./sanitize.sh
#                                  images decoded with stb_image, build dir build-asan-stb
# Any report from a sanitizer fails the test that produced it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
preset=asan
case "${1:-}" in
  asan|tsan) preset="$1"; shift ;;
esac
case "${VELMOR_IMAGE_DECODER:-devil}" in
  devil) ;;
  stb) preset="$preset-stb" ;;
  *) echo "VELMOR_IMAGE_DECODER must be devil or stb" >&2; exit 2 ;;
esac
# The options are set before building: the build runs the instrumented data
# generator.
supp="$PWD/tests/sanitizers"
# allocator_may_return_null: the engine treats a failed allocation as out of
# memory and its tests ask for impossible sizes on purpose.
# verify_asan_link_order=0: the installed-library test runs a host built
# without the sanitizer, which gets the runtime through libvelmor.so.
# intercept_tls_get_addr=0: gcc 12's runtime tracks the thread-local blocks of
# libraries loaded at run time and, with some memory layouts, records a bogus
# one for a library the GL driver loads; the leak check at exit then reads it
# and dies ("Tracer caught signal 11"). The engine keeps no heap pointer only
# in thread-local storage, so the leak check loses nothing without it.
export ASAN_OPTIONS="allocator_may_return_null=1:verify_asan_link_order=0:detect_leaks=1:check_initialization_order=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# ignore_noninstrumented_modules: Qt, GLib and Mesa are not instrumented;
# their own threads' allocations would otherwise show as races.
export TSAN_OPTIONS="suppressions=$supp/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1"
tools/ensure_packages.sh
cmake --preset "$preset" >/dev/null
cmake --build "build-$preset" -j2
ctest --test-dir "build-$preset" --output-on-failure --timeout 600 "$@"
