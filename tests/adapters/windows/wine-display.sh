#!/bin/sh
# A display for the Windows tests that need wine's X11 driver: an Xvfb of
# their own and a wine prefix of their own, kept from the first such test
# to the last (ctest fixtures), since a wine start in a fresh server costs
# seconds.
#   wine-display.sh start STATE PREFIX WINE WINESERVER
#   wine-display.sh run   STATE PREFIX WINE PROGRAM [ARGUMENTS...]
#   wine-display.sh stop  STATE PREFIX WINESERVER
# A prefix's server and its desktop process keep the display of the process
# that started them, so no process without this display may run in PREFIX;
# and runs must not overlap, since the keyboard focus and the pointer are
# the whole desktop's (ctest: RESOURCE_LOCK).
set -eu
command=$1 state=$2 prefix=$3
shift 3

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its ANSI code page from the locale: 1252 for the tests.
export LANG=en_US.UTF-8
unset LC_ALL LC_CTYPE

case "$command" in
start)
  wine=$1 wineserver=$2
  sh "$0" stop "$state" "$prefix" "$wineserver"
  mkdir -p "$state" "$prefix"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp </dev/null >"$state/xvfb.log" 2>&1 3>"$state/display" &
  echo $! >"$state/xvfb.pid"
  tries=0
  while [ ! -s "$state/display" ]; do
    if ! kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
      echo "wine-display: Xvfb did not start:" >&2; cat "$state/xvfb.log" >&2; exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "wine-display: Xvfb gave no display in 10 s" >&2; exit 1; fi
    sleep 0.1
  done
  export DISPLAY=":$(cat "$state/display")"
  # Kept a few seconds past each test, so that the next one finds it.
  "$wineserver" -p5 </dev/null >/dev/null 2>&1
  "$wine" wineboot -i </dev/null >"$state/wineboot.log" 2>&1 || { cat "$state/wineboot.log" >&2; exit 1; }
  # With no window manager on the display, wine would wait 2 s for one at
  # every window hidden: its windows go unmanaged.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >>"$state/wineboot.log" 2>&1 ||
    { cat "$state/wineboot.log" >&2; exit 1; }
  echo "wine-display: DISPLAY=$DISPLAY, WINEPREFIX=$prefix"
  ;;
run)
  wine=$1
  shift
  if [ ! -s "$state/display" ]; then
    echo "wine-display: no display in $state: the fixture that starts it did not run" >&2
    exit 1
  fi
  export DISPLAY=":$(cat "$state/display")"
  exec "$wine" "$@"
  ;;
stop)
  wineserver=$1
  if [ -s "$state/xvfb.pid" ]; then
    pid=$(cat "$state/xvfb.pid")
    # A server of this prefix ends on its own after its last program.
    "$wineserver" -w || true
    kill "$pid" 2>/dev/null || true
    rm -f "$state/xvfb.pid" "$state/display"
  else
    "$wineserver" -w || true
  fi
  ;;
*)
  echo "wine-display: unknown command $command" >&2
  exit 2
  ;;
esac
