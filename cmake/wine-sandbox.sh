#!/bin/sh
# Keeps a wine prefix of the tests off the home folder of whoever runs
# them. Wine's menu builder writes a menu entry, icons and MIME types into
# ~/.local/share and ~/.config/menus for every program installed in a
# prefix, and wineboot links the prefix's Desktop, Documents, Downloads,
# Music, Pictures and Videos to the home folder itself (a file dialog's
# default folder would be the real home). The builder is switched off in
# the prefix's registry, for every program that runs in the prefix later
# (wineboot itself is run with WINEDLLOVERRIDES saying the same), and the
# links become folders inside the prefix. Run it after each wineboot.
#   wine-sandbox.sh WINE PREFIX
set -eu
wine=$1
export WINEPREFIX="$2"
"$wine" reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /d '' /f </dev/null >/dev/null 2>&1
for link in "$WINEPREFIX"/drive_c/users/*/*; do
  if [ -L "$link" ]; then
    rm -f "$link"
    mkdir -p "$link"
  fi
done
