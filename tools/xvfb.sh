# Sourced by run.sh and test.sh: starts a private Xvfb on a free display and
# stops it (by PID) when the calling script exits.
start_private_xvfb() {
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
      Xvfb ":${n}" -screen 0 1280x1024x24 +extension GLX +extension RANDR -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      local i
      for i in $(seq 1 100); do
        [ -e "/tmp/.X11-unix/X${n}" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
      done
      if kill -0 "$XVFB_PID" 2>/dev/null && [ -e "/tmp/.X11-unix/X${n}" ]; then
        export DISPLAY=":${n}"
        trap stop_private_xvfb EXIT
        return 0
      fi
    fi
  done
  echo "could not start Xvfb" >&2
  return 1
}

stop_private_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
