#!/bin/sh
# Makes the build's wine prefix once and waits until wine has settled in it:
# a wine started in a prefix that is still being made races with its making,
# and tests started in parallel on a fresh prefix fail at random.
#   make-wine-prefix.sh WINE WINESERVER PREFIX
set -eu
wine=$1
wineserver=$2
export WINEPREFIX="$3"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The locale the tests run with (cmake/WindowsTests.cmake).
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Headless: the prefix is made without a window on the user's display.
unset DISPLAY WAYLAND_DISPLAY
ready="$WINEPREFIX/.fernwink-ready"
if [ ! -f "$ready" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot -i
  "$wineserver" -w
  "$(dirname "$0")/wine-sandbox.sh" "$wine" "$WINEPREFIX"
  # Checked, not assumed: a prefix without its registry is no prefix.
  for hive in system.reg user.reg; do
    if [ ! -s "$WINEPREFIX/$hive" ]; then
      echo "make-wine-prefix: wineboot left no $hive in $WINEPREFIX" >&2
      exit 1
    fi
  done
  touch "$ready"
fi
# Whatever still runs in the prefix (a wineserver lingering after the last
# program) is waited for, so that the tests start on a quiet prefix.
"$wineserver" -w
echo "wine prefix ready: $WINEPREFIX"
