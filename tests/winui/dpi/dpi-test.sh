#!/bin/sh
# The Win32 view's DPI checks at 96, 120, 144 and 192 dpi: one run of the
# test program per DPI, in a wine prefix of their own on an Xvfb of their
# own (cmake/wine-display.sh alone), so that no other test sees the DPI,
# as large as a 4K screen, which Windows scales to 200 % (the wide main
# window is wider than a smaller screen at 192 dpi).
# Wine 8 reads the screen's DPI, as Windows keeps it per user, from
# HKCU\Control Panel\Desktop LogPixels when a process starts; the prefix's
# processes are ended before each change so that its desktop takes it too.
#   dpi-test.sh WINE-DISPLAY... -- PROGRAM
# WINE-DISPLAY is the wine-display.sh command line up to its command;
# every DPI is run, and the run fails if one of them did.
set -eu
if [ "${1:-}" != "--each" ]; then
  display=
  while [ "$1" != "--" ]; do display="$display $1"; shift; done
  shift
  # shellcheck disable=SC2086
  exec $display alone 3840x2160 /bin/sh "$0" --each "$@"
fi
shift
program=$1
: "${FERNWINK_WINE:?}" "${FERNWINK_WINESERVER:?}"
failed=
for dpi in 96 120 144 192; do
  "$FERNWINK_WINESERVER" -k 2>/dev/null || true
  "$FERNWINK_WINESERVER" -w 2>/dev/null || true
  "$FERNWINK_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
  echo "== $dpi dpi"
  if ! FERNWINK_TEST_DPI=$dpi "$FERNWINK_WINE" "$program" --gtest_brief=1 </dev/null; then
    failed="$failed $dpi"
  fi
done
"$FERNWINK_WINESERVER" -k 2>/dev/null || true
if [ -n "$failed" ]; then
  echo "dpi-test: failed at$failed dpi" >&2
  exit 1
fi
echo "dpi-test: passed at 96, 120, 144 and 192 dpi"
