#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there:
# the three programs, stripped, while the build keeps its debug information;
# the menu entry (valid by desktop-file-validate), the icon, the user's guide
# with the screenshots it shows; and that the
# installed program keeps its files in the user's config folder, although
# the prefix's bin/ may be written.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for f in bin/fernwink bin/fernwink-phonesim bin/fernwink-kmap; do
  [ -x "$prefix/$f" ] || { echo "missing or not executable: $f"; status=1; }
done
for f in bin/fernwink bin/fernwink-phonesim bin/fernwink-kmap; do
  file -b "$prefix/$f" | grep -q ', stripped$' || { echo "not stripped: $f: $(file -b "$prefix/$f")"; status=1; }
done
file -b "$build/src/fernwink" | grep -q 'with debug_info' ||
  { echo "the build lost its debug information: $(file -b "$build/src/fernwink")"; status=1; }
for f in share/applications/fernwink.desktop share/icons/hicolor/scalable/apps/fernwink.svg; do
  [ -s "$prefix/$f" ] || { echo "missing: $f"; status=1; }
done
desktop-file-validate "$prefix/share/applications/fernwink.desktop" || status=1
# The user's guide, and every picture it shows beside it.
guide="$prefix/share/doc/fernwink/guide.html"
if [ -s "$guide" ]; then
  grep -q '<h1[^>]*>Fernwink: user.s guide</h1>' "$guide" || { echo "the guide is not the HTML of docs/guide.md"; status=1; }
  pictures=$(grep -o 'src="screenshots/[^"]*"' "$guide" | sed 's/^src="//; s/"$//' | sort -u)
  [ -n "$pictures" ] || { echo "the guide shows no screenshots"; status=1; }
  for picture in $pictures; do
    kind=$(file -b "$prefix/share/doc/fernwink/$picture" 2>/dev/null || true)
    [[ $kind == "PNG image"* ]] || { echo "the guide's picture is not installed: $picture"; status=1; }
  done
else
  echo "missing: share/doc/fernwink/guide.html"; status=1
fi
# KWin grants fake input to the exact path named here, and only when asked.
grep -qx "Exec=$prefix/bin/fernwink" "$prefix/share/applications/fernwink.desktop" ||
  { echo "Exec is not $prefix/bin/fernwink"; status=1; }
grep -qx 'X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input' "$prefix/share/applications/fernwink.desktop" ||
  { echo "the entry does not ask KWin for fake input"; status=1; }
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/fernwink.svg" || { echo "the icon is no SVG"; status=1; }
"$prefix/bin/fernwink" --version | grep -qx 'fernwink 2.1' || { echo "fernwink --version"; status=1; }
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
# The program names its folder at start; the first start then waits in its
# welcome box, which the time-out ends.
env -u FERNWINK_HOME HOME="$home" XDG_CONFIG_HOME="$home/cfg" QT_QPA_PLATFORM=offscreen DISPLAY=:0 \
  timeout 5 "$prefix/bin/fernwink" >/dev/null 2>"$home/err" || true
grep -qx "fernwink: program folder $home/cfg/fernwink" "$home/err" ||
  { echo "the installed program's folder: $(cat "$home/err")"; status=1; }
[ -d "$home/cfg/fernwink" ] || { echo "the config folder was not made"; status=1; }
ls "$prefix/bin" | grep -qv '^fernwink' && { echo "files in the prefix's bin/: $(ls "$prefix/bin")"; status=1; }
exit $status
