#!/usr/bin/env bash
# What a host and the scripts write to stderr when something fails: one line
# with the cause next to the unchanged message, and for loads only when
# VELMOR_DEBUG=1. Also that tools/xvfb.sh passes on Xvfb's own error.
#
#   tests/check_diagnostics.sh <diagnostics_host> <tools/xvfb.sh> [velpe]
set -uo pipefail
host="$1"
xvfb="$2"
velpe="${3:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A display number no server answers on.
number=999
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done

printf 'this is not a picture\n' >"$work/garbage.png"
printf 'not an emitter file either\n' >"$work/garbage.pmf"

# name | environment (env arguments) | host arguments | status | expected line ("" = stderr stays empty)
cases=(
  "no display|DISPLAY=:$number|window|1|velmor: cannot open the display \":$number\""
  "DISPLAY unset|-u DISPLAY|window|1|velmor: cannot open the display: DISPLAY is not set"
  "missing image, debug|VELMOR_DEBUG=1|image $work/missing.png|1|velmor: image \"$work/missing.png\" not loaded: not found"
  "garbage image, debug|VELMOR_DEBUG=1|image $work/garbage.png|1|velmor: image \"$work/garbage.png\" not loaded: refused by the image screening"
  "missing image, no debug|-u VELMOR_DEBUG|image $work/missing.png|1|"
  "missing image, debug 0|VELMOR_DEBUG=0|image $work/missing.png|1|"
  "missing material, debug|VELMOR_DEBUG=1|material $work/missing.mat|0|velmor: material file \"$work/missing.mat\" not loaded: No such file or directory"
  "missing material, no debug|-u VELMOR_DEBUG|material $work/missing.mat|0|"
  "not a pmf, debug|VELMOR_DEBUG=1|emitter $work/garbage.pmf|1|velmor: emitter file \"$work/garbage.pmf\" not loaded: not a .pmf emitter file"
  "missing pmf, debug|VELMOR_DEBUG=1|emitter $work/missing.pmf|1|velmor: emitter file \"$work/missing.pmf\" not loaded: cannot be opened"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name environment arguments status expected <<<"$entry"
  # shellcheck disable=SC2086  # both are word lists
  env $environment "$host" $arguments 2>"$work/stderr" >/dev/null
  got=$?
  [ "$got" = "$status" ] || fail "$name: status $got, expected $status"
  if [ -z "$expected" ]; then
    [ -s "$work/stderr" ] && fail "$name: stderr should stay empty, got: $(cat "$work/stderr")"
  else
    grep -qF -- "$expected" "$work/stderr" || fail "$name: no line \"$expected\" in: $(cat "$work/stderr")"
    lines=$(grep -c '^velmor: ' "$work/stderr")
    [ "$lines" = 1 ] || fail "$name: $lines lines start with \"velmor: \", expected one"
  fi
done

# The window's message box keeps its text; the cause is the one line more.
env DISPLAY=":$number" "$host" window 2>"$work/stderr" >/dev/null
grep -qF 'Engine error!' "$work/stderr" || fail "no display: the message \"Engine error!\" is gone: $(cat "$work/stderr")"
[ "$(wc -l <"$work/stderr")" = 2 ] || fail "no display: expected the message and one line, got: $(cat "$work/stderr")"

# The editor without a display: one line naming it, status 1, no abort.
if [ -n "$velpe" ]; then
  for environment in "DISPLAY=:$number" "-u DISPLAY"; do
    # shellcheck disable=SC2086
    env $environment "$velpe" 2>"$work/stderr" >/dev/null
    got=$?
    [ "$got" = 1 ] || fail "velpe, $environment: status $got, expected 1"
    [ "$(wc -l <"$work/stderr")" = 1 ] || fail "velpe, $environment: expected one line, got: $(cat "$work/stderr")"
    grep -q '^velpe: cannot open the display' "$work/stderr" || fail "velpe, $environment: got: $(cat "$work/stderr")"
  done
  grep -qF "velpe: cannot open the display: DISPLAY is not set" "$work/stderr" || fail "velpe without DISPLAY: got: $(cat "$work/stderr")"
  env DISPLAY=":$number" "$velpe" 2>"$work/stderr" >/dev/null
  grep -qF "velpe: cannot open the display \":$number\"" "$work/stderr" || fail "velpe, :$number not named: $(cat "$work/stderr")"
fi

# An Xvfb that cannot start: its own error reaches the user.
mkdir "$work/bin"
printf '#!/bin/sh\necho "(EE) no screens found for this test" >&2\nexit 1\n' >"$work/bin/Xvfb"
chmod +x "$work/bin/Xvfb"
PATH="$work/bin:$PATH" bash "$xvfb" true 2>"$work/stderr"
got=$?
[ "$got" = 1 ] || fail "Xvfb failing: status $got, expected 1"
grep -qF 'could not start Xvfb' "$work/stderr" || fail "Xvfb failing: no \"could not start Xvfb\" in: $(cat "$work/stderr")"
grep -qF '(EE) no screens found for this test' "$work/stderr" || fail "Xvfb failing: its own error is not shown: $(cat "$work/stderr")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all diagnostics checks passed"
