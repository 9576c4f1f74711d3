#!/bin/sh
# One X server for the wine programs of a whole test run. Wine ties the
# prefix's desktop process (explorer.exe) to the display of the first
# program that opens a window; a server per test would take it down with
# the first test that ends, and the programs started meanwhile with it.
#   wine-display.sh start FILE [CMD]  starts Xvfb, its display number in
#                                     FILE, after CMD (the prefix's processes ended)
#   wine-display.sh stop FILE [CMD]   ends it, then runs CMD
#   wine-display.sh run FILE CMD   runs CMD on it (without one: as it is)
set -eu
what=$1
file=$2
shift 2
case "$what" in
start)
  if [ "$#" -gt 0 ]; then "$@" || true; fi
  if [ -s "$file.pid" ]; then kill "$(cat "$file.pid")" 2>/dev/null || true; fi
  rm -f "$file" "$file.pid"
  setsid Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$file.new" >"$file.log" 2>&1 </dev/null &
  echo $! >"$file.pid"
  tries=0
  while [ ! -s "$file.new" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$(cat "$file.pid")" 2>/dev/null; then
      echo "wine-display.sh: Xvfb did not start:" >&2
      cat "$file.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  mv "$file.new" "$file"
  echo "wine-display.sh: display :$(cat "$file")"
  ;;
stop)
  if [ -s "$file.pid" ]; then kill "$(cat "$file.pid")" 2>/dev/null || true; fi
  rm -f "$file" "$file.pid" "$file.log"
  if [ "$#" -gt 0 ]; then "$@" || true; fi
  ;;
run)
  if [ -s "$file" ]; then
    DISPLAY=:$(cat "$file")
    export DISPLAY
  fi
  exec "$@"
  ;;
*)
  echo "usage: wine-display.sh start|stop|run FILE [COMMAND...]" >&2
  exit 2
  ;;
esac
