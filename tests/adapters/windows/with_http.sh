#!/bin/sh
# Runs its arguments (wine and a test) beside the loopback HTTP server of
# http_peer.py, whose port is handed on in FERNWINK_HTTP_PORT.
set -u
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d /tmp/fernwink-http.XXXXXX)
/usr/bin/python3 "$here/http_peer.py" "$dir/port" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
tries=0
until [ -s "$dir/port" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "with_http.sh: the HTTP server did not start" >&2
    exit 1
  fi
  sleep 0.1
done
FERNWINK_HTTP_PORT=$(cat "$dir/port")
export FERNWINK_HTTP_PORT
"$@"
rc=$?
exit "$rc"
