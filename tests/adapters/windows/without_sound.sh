#!/bin/sh
# Runs wine (its arguments: cmake -E env ... wine test) with every sound
# driver of wine switched off and no PulseAudio server to be found, as on a
# PC without a sound card.
set -u
first=1
for arg in "$@"; do
  if [ "$first" = 1 ]; then set --; first=0; fi
  case "$arg" in
    WINEDLLOVERRIDES=*) arg="$arg;winepulse.drv,winealsa.drv,wineoss.drv=d" ;;
  esac
  set -- "$@" "$arg"
done
export PULSE_SERVER=unix:/nonexistent/fernwink-no-sound-server
exec "$@"
