#!/usr/bin/env bash
# Without a display the program says what is missing and exits 2, before the
# toolkit could end it: no DISPLAY at all, and a DISPLAY with no X server.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAILED: $*"; status=1; }

expect_exit2() {  # NAME PATTERN ENV...
  local name=$1 pattern=$2; shift 2
  env -u WAYLAND_DISPLAY -u DISPLAY -u QT_QPA_PLATFORM FERNWINK_HOME="$work" "$@" "$program" >"$work/out" 2>"$work/err"
  local code=$?
  [ "$code" -eq 2 ] || fail "$name: exit status $code, not 2: $(cat "$work/err")"
  grep -q "$pattern" "$work/err" || fail "$name: message: $(cat "$work/err")"
  grep -qi "reinstall" "$work/err" && fail "$name: the toolkit's own message came through"
}

expect_exit2 "no display" "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt"
# No X server answers on display 187 of this machine (no socket, no lock).
[ -e /tmp/.X11-unix/X187 ] && fail "display :187 is in use here; the test needs it free"
expect_exit2 "no X server" "keine Verbindung zum X-Server von DISPLAY=:187" DISPLAY=:187
expect_exit2 "the X platform named" "keine Verbindung zum X-Server von DISPLAY=:187" DISPLAY=:187 QT_QPA_PLATFORM=xcb
[ -e "$work/config.ini" ] && fail "a program that did not start wrote config.ini"
exit $status
