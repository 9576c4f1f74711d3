#!/bin/sh
# Runs a command on an X server of its own (wine draws its windows there):
# Xvfb picks a free display itself and names it, so that tests started side
# by side never race for one.
set -eu
folder=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$folder"' EXIT
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$folder/display" 2>"$folder/log" &
server=$!
tries=0
while [ ! -s "$folder/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "on-xvfb.sh: Xvfb did not start:" >&2
    cat "$folder/log" >&2
    exit 1
  fi
  sleep 0.1
done
DISPLAY=:$(cat "$folder/display")
export DISPLAY
"$@"
