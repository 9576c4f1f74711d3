#!/bin/sh
# The X display of the Windows tests that open windows: one Xvfb for the
# whole run and one wine prefix for all of them, kept from the first such
# test to the last (ctest fixture `wine_display`), since a wine start on a
# fresh server costs seconds.
#   wine-display.sh WINE WINESERVER PREFIX STATE start SIZE
#   wine-display.sh WINE WINESERVER PREFIX STATE run COMMAND...
#   wine-display.sh WINE WINESERVER PREFIX STATE stop
#   wine-display.sh WINE WINESERVER PREFIX STATE alone SIZE COMMAND...
# A prefix's server and its desktop process (explorer.exe, which docks the
# tray icons and tells every program the screen's size) keep the display of
# the program that started them, so every program in PREFIX runs on the
# run's display. A test that needs a display of its own (trayer as the
# tray, a screen of a given size) runs `alone`, with no other test beside it
# (RUN_SERIAL): the prefix's processes end, the test runs on an Xvfb of its
# own, and they end again so that the next test's start on the run's display.
set -eu
wine=$1 wineserver=$2 prefix=$3 state=$4 command=$5
shift 5

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The locale of every wine test (cmake/WindowsTests.cmake): code page 1252.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# start_xvfb FOLDER SIZE: an Xvfb whose number is in FOLDER/display.
start_xvfb() {
  mkdir -p "$1"
  rm -f "$1/display"
  Xvfb -displayfd 3 -screen 0 "${2}x24" -nolisten tcp </dev/null >"$1/xvfb.log" 2>&1 3>"$1/display" &
  echo $! >"$1/xvfb.pid"
  tries=0
  while [ ! -s "$1/display" ]; do
    if ! kill -0 "$(cat "$1/xvfb.pid")" 2>/dev/null; then
      echo "wine-display: Xvfb did not start:" >&2; cat "$1/xvfb.log" >&2; exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "wine-display: Xvfb gave no display in 10 s" >&2; exit 1; fi
    sleep 0.1
  done
}

stop_xvfb() {
  if [ -s "$1/xvfb.pid" ]; then kill "$(cat "$1/xvfb.pid")" 2>/dev/null || true; fi
  rm -f "$1/xvfb.pid" "$1/display"
}

# Starts the prefix's processes on DISPLAY, its windows unmanaged: with no
# window manager on the display, wine would wait 2 s for one at every
# window hidden.
boot_prefix() {
  "$wine" wineboot -i </dev/null >"$1/wineboot.log" 2>&1 || { cat "$1/wineboot.log" >&2; exit 1; }
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >>"$1/wineboot.log" 2>&1 ||
    { cat "$1/wineboot.log" >&2; exit 1; }
  "$(dirname "$0")/wine-sandbox.sh" "$wine" "$WINEPREFIX"
}

case "$command" in
start)
  # A server from the tests' listing (without a display) or an earlier run.
  "$wineserver" -k 2>/dev/null || true
  stop_xvfb "$state"
  start_xvfb "$state" "$1"
  export DISPLAY=":$(cat "$state/display")"
  boot_prefix "$state"
  echo "wine-display: DISPLAY=$DISPLAY, WINEPREFIX=$prefix"
  ;;
run)
  if [ -s "$state/display" ]; then
    export DISPLAY=":$(cat "$state/display")"
  else
    # Only the listing of a test program's cases, before the fixture has
    # run, goes without a display.
    case " $* " in
    *" --gtest_list_tests "*) unset DISPLAY ;;
    *) echo "wine-display: no display in $state: the fixture wine_display did not start it" >&2; exit 1 ;;
    esac
  fi
  exec "$@"
  ;;
stop)
  "$wineserver" -k 2>/dev/null || true
  stop_xvfb "$state"
  ;;
alone)
  size=$1
  shift
  own="$state/alone"
  "$wineserver" -k 2>/dev/null || true
  start_xvfb "$own" "$size"
  export DISPLAY=":$(cat "$own/display")"
  set +e
  (set -e; boot_prefix "$own"; "$@")
  status=$?
  set -e
  "$wineserver" -k 2>/dev/null || true
  stop_xvfb "$own"
  exit $status
  ;;
*)
  echo "wine-display: unknown command $command" >&2
  exit 2
  ;;
esac
