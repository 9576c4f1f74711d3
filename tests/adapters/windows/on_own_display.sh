#!/bin/sh
# Runs a Windows test under wine on an Xvfb of its own, of the given size,
# in a prefix of its own: a wine server keeps the display it started with,
# so no server of another test (or of another display) may serve it.
#   on_own_display.sh WINE PREFIX WIDTHxHEIGHT COMMAND...
set -u
wine=$1 prefix=$2 size=$3
shift 3
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver="$(dirname "$wine")/wineserver"
[ -x "$wineserver" ] || wineserver=wineserver
# A server left from an earlier run of this prefix ends first.
"$wineserver" -w
FERNWINK_TEST_SCREEN="$size" xvfb-run -a -s "-screen 0 ${size}x24" "$wine" "$@"
status=$?
"$wineserver" -w
exit $status
