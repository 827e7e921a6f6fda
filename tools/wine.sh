#!/usr/bin/env bash
# Runs the Windows build's programs under Wine, each build folder with a Wine
# prefix of its own, created once (a fresh prefix takes about 12 s).
#   tools/wine.sh prefix DIR                  creates the prefix DIR unless it exists
#   tools/wine.sh run DIR PROGRAM [ARGS...]   runs PROGRAM in the prefix DIR (created
#                                             first when missing); the status is the program's
#   tools/wine.sh stop DIR                    ends the prefix's wineserver and what it runs
# The cross build's toolchain file makes "run" the CTest emulator, so every test
# and every build-time run of a Windows program goes through it. Programs that
# open windows need an X display: the test command starts a private Xvfb
# (tools/xvfb.sh) first. Wine's own messages are silenced (WINEDEBUG=-all).
set -euo pipefail

# Debian's wine64 package keeps its loader off PATH; the wine package adds `wine`.
wine_loader() {
  local candidate
  for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      echo "$candidate"
      return 0
    fi
  done
  echo "wine.sh: no Wine loader (install wine64 and wine)" >&2
  return 1
}

wine_server() {
  local candidate
  for candidate in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver "$(command -v wineserver || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      echo "$candidate"
      return 0
    fi
  done
  echo "wine.sh: no wineserver" >&2
  return 1
}

absolute() {
  case "$1" in
    /*) echo "$1" ;;
    *) echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" ;;
  esac
}

# Wine looks for Mono and Gecko installers when a prefix is made and asks for
# them in a dialog; neither is needed.
wine_environment() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
  export WINEARCH=win64
}

make_prefix() {
  local prefix
  prefix="$(absolute "$1")"
  mkdir -p "$(dirname "$prefix")"
  # Tests may start together under ctest -j: one of them makes the prefix,
  # the others wait for it.
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    wine_environment "$prefix"
    "$(wine_loader)" wineboot --init >/dev/null 2>&1 || true
    "$(wine_server)" -w
    if [ ! -f "$prefix/system.reg" ]; then
      echo "wine.sh: could not create the Wine prefix $prefix" >&2
      return 1
    fi
  fi
  flock -u 9
  exec 9>&-
}

command="${1:-}"
case "$command" in
  prefix)
    [ $# -eq 2 ] || { sed -n '2,12p' "$0"; exit 2; }
    make_prefix "$2"
    ;;
  run)
    [ $# -ge 3 ] || { sed -n '2,12p' "$0"; exit 2; }
    prefix="$(absolute "$2")"
    program="$(absolute "$3")"
    shift 3
    make_prefix "$prefix"
    wine_environment "$prefix"
    # By absolute path: Wine fails to start a relative ./program.exe (c0000135).
    exec "$(wine_loader)" "$program" "$@"
    ;;
  stop)
    [ $# -eq 2 ] || { sed -n '2,12p' "$0"; exit 2; }
    prefix="$(absolute "$2")"
    [ -d "$prefix" ] || exit 0
    wine_environment "$prefix"
    "$(wine_server)" -k 2>/dev/null || true
    ;;
  *)
    sed -n '2,12p' "$0"
    exit 2
    ;;
esac
