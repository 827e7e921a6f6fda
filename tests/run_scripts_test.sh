#!/usr/bin/env bash
# What run.sh and bench.sh say before they build anything, and how a run ends
# when its program does not stay up (tools/run_program.sh, on a private Xvfb
# of its own).
#   run_scripts_test.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect STATUS OUTPUT-PATTERN... -- COMMAND...: the status and every pattern
# in stdout and stderr together.
expect() {
  local want="$1" patterns=() status
  shift
  while [ "$1" != -- ]; do patterns+=("$1"); shift; done
  shift
  "$@" >"$work/out" 2>&1
  status=$?
  [ "$status" -eq "$want" ] || fail "$* exited with $status, not $want: $(head -c 400 "$work/out")"
  for pattern in "${patterns[@]}"; do
    grep -q -e "$pattern" "$work/out" || fail "$* did not say '$pattern': $(head -c 400 "$work/out")"
  done
}

every_program=(velpe velmor_demo example_blurfont example_animation example_collision_x example_sprites
  example_motionblur example_collision example_particle)

# Help and refusals list the programs; none of them builds anything.
expect 0 "${every_program[@]}" "--windows" -- "$source_dir/run.sh" --help
expect 2 "no program named nosuch" "${every_program[@]}" -- "$source_dir/run.sh" nosuch
# Test binaries and other executables of the build are no programs to run.
expect 2 "no program named example_programs_test" -- "$source_dir/run.sh" example_programs_test
expect 2 "no program named velmor_datagen" -- "$source_dir/run.sh" velmor_datagen
# A Windows refusal lists the Windows programs, velpe among them.
expect 2 "no program named nosuch" "${every_program[@]}" -- "$source_dir/run.sh" --windows nosuch
expect 2 "unknown option --nosuch" -- "$source_dir/run.sh" --nosuch
expect 2 "no benchmark named nosuch" "particles" "sprites" -- "$source_dir/bench.sh" nosuch
[ ! -e "$source_dir/screenshots/nosuch.png" ] || fail "a refused name made a screenshot"

# A program that ends before the screenshot: its status is reported and
# passed on, a clean exit counts as a failure of the run, and no picture is
# left, not even an old one.
runner="$source_dir/tools/run_program.sh"
shot="$work/shot.png"
cases=(
  "3|exit status 3|sh -c 'exit 3'"
  "1|exit status 0|sh -c 'sleep 1; exit 0'"
  "127|exit status 127|$work/nosuch-program"
)
for case in "${cases[@]}"; do
  IFS='|' read -r want said command <<<"$case"
  echo old >"$shot"
  eval "expect $want \"$said\" \"no screenshot\" -- env -u DISPLAY VELMOR_RUN_SECONDS=3 \"$runner\" example /bin/false \"$shot\" \"$work\" $command"
  [ ! -e "$shot" ] || fail "$command left a screenshot"
done
# A screenshot tool that fails fails the run too.
expect 1 "no screenshot of example" -- env -u DISPLAY VELMOR_RUN_SECONDS=1 "$runner" example /bin/false "$shot" "$work" sleep 20

[ "$failures" -eq 0 ] || exit 1
echo "run.sh and bench.sh explain themselves; early ends are reported"
