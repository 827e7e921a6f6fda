#!/usr/bin/env bash
# Private X servers (Xvfb, 1280 x 1024 x 24, GLX and RandR on).
#
# Sourced (run.sh, bench.sh): start_private_xvfb starts one, exports DISPLAY
# and stops it by its PID when the calling script exits.
#
# Run as a command, it runs one program on an X server of its own, with Mesa's
# software renderer, and passes on the program's exit status:
#   tools/xvfb.sh <program> [arguments]
# Every test that needs a display runs this way (tests/CMakeLists.txt). No two
# tests share a server, so whatever one does to the pointer, the keys, the
# focus, the screen size or the stack of windows never reaches another, and
# ctest -j may run any of them side by side.
#
# The server chooses its own free display number and reports it once it
# accepts connections (-displayfd), so servers started at the same moment
# never race for a number. It is started under a parent-death signal: it ends
# with the shell that started it, even when that shell is killed outright (as
# ctest does to a test past its time limit).

start_private_xvfb() {
  local ready number="" log
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "could not start Xvfb: no Xvfb program on PATH (Debian package xvfb)" >&2
    return 1
  fi
  ready=$(mktemp -u "${TMPDIR:-/tmp}/velmor_xvfb.XXXXXX")
  mkfifo "$ready" || { echo "could not start Xvfb: no fifo" >&2; return 1; }
  # The server's own messages are kept, to be shown when it does not start.
  log=$(mktemp "${TMPDIR:-/tmp}/velmor_xvfb_log.XXXXXX") || { rm -f "$ready"; echo "could not start Xvfb: no temporary file" >&2; return 1; }
  local guard=()
  if command -v setpriv >/dev/null 2>&1; then guard=(setpriv --pdeathsig KILL); fi
  "${guard[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 +extension GLX +extension RANDR -nolisten tcp \
    3>"$ready" >/dev/null 2>"$log" &
  XVFB_PID=$!
  # Opening the fifo waits for the server's end of it; the read ends with the
  # display number, or empty when the server exits first.
  read -r -t 60 number <"$ready" || true
  rm -f "$ready"
  if [ -n "$number" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
    rm -f "$log"
    export DISPLAY=":${number}"
    trap stop_private_xvfb EXIT
    return 0
  fi
  stop_private_xvfb
  echo "could not start Xvfb; its messages:" >&2
  if [ -s "$log" ]; then sed 's/^/  Xvfb: /' "$log" >&2; else echo "  Xvfb: (none)" >&2; fi
  rm -f "$log"
  return 1
}

stop_private_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  if [ $# -eq 0 ]; then
    echo "usage: $0 <program> [arguments]" >&2
    exit 2
  fi
  start_private_xvfb || exit 1
  export LIBGL_ALWAYS_SOFTWARE=1
  # The program ends with this shell too, so that a killed test leaves
  # nothing running.
  if command -v setpriv >/dev/null 2>&1; then
    setpriv --pdeathsig KILL "$@"
  else
    "$@"
  fi
  exit $?
fi
