#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there:
# the three programs, the menu entry (valid by desktop-file-validate) and
# the icon.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for f in bin/fernwink bin/fernwink-phonesim bin/fernwink-kmap; do
  [ -x "$prefix/$f" ] || { echo "missing or not executable: $f"; status=1; }
done
for f in share/applications/fernwink.desktop share/icons/hicolor/scalable/apps/fernwink.svg; do
  [ -s "$prefix/$f" ] || { echo "missing: $f"; status=1; }
done
desktop-file-validate "$prefix/share/applications/fernwink.desktop" || status=1
grep -qx 'Exec=fernwink' "$prefix/share/applications/fernwink.desktop" || { echo "Exec is not fernwink"; status=1; }
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/fernwink.svg" || { echo "the icon is no SVG"; status=1; }
"$prefix/bin/fernwink" --version | grep -qx 'fernwink 2.1' || { echo "fernwink --version"; status=1; }
exit $status
