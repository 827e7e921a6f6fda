#!/usr/bin/env bash
# Runs one program the way ./run.sh shows it:
#   tools/run_program.sh NAME SCREENSHOT_TOOL SHOT.png WORKDIR COMMAND [ARGS...]
# NAME is what the messages call the program. COMMAND starts in WORKDIR. With a display it simply runs there and its exit
# status is passed on. Without one a private Xvfb is started, the program runs
# for VELMOR_RUN_SECONDS (default 4), SCREENSHOT_TOOL saves its window to
# SHOT.png and the program is ended. A program that ends before the screenshot
# is reported with its exit status, no screenshot is taken, and the status
# (1 when the program itself returned 0) is this script's. VELMOR_RUN_CLEANUP,
# when set, is a shell command run after the program is ended and before the
# X server stops.
set -euo pipefail
[ $# -ge 5 ] || { sed -n '2,12p' "$0" >&2; exit 2; }
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="$1"
screenshot_tool="$2"
shot="$3"
workdir="$4"
shift 4
if [ -n "${DISPLAY:-}" ]; then
  cd "$workdir"
  exec "$@"
fi
. "$root/tools/xvfb.sh"
start_private_xvfb
export LIBGL_ALWAYS_SOFTWARE=1
rm -f "$shot"
mkdir -p "$(dirname "$shot")"
(cd "$workdir" && exec "$@") &
pid=$!
seconds="${VELMOR_RUN_SECONDS:-4}"
# Waits in small steps so an early end is seen at once.
end=$((SECONDS + ${seconds%.*}))
while [ $SECONDS -lt $end ] && kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
if ! kill -0 "$pid" 2>/dev/null; then
  status=0
  wait "$pid" || status=$?
  echo "run.sh: $name ended within $seconds s with exit status $status; no screenshot" >&2
  [ "$status" -ne 0 ] || status=1
  exit "$status"
fi
shot_status=0
"$screenshot_tool" "$shot" || shot_status=$?
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
# What must end while the X server is still up (Wine's server and the
# processes it keeps), named by the caller.
if [ -n "${VELMOR_RUN_CLEANUP:-}" ]; then bash -c "$VELMOR_RUN_CLEANUP" || true; fi
if [ "$shot_status" -ne 0 ]; then
  echo "run.sh: no screenshot of $name (the screenshot tool failed with status $shot_status)" >&2
  exit 1
fi
echo "screenshot: $shot"
