#!/bin/bash
# The Windows installer, run silently under wine in a prefix of this
# test's own: it puts the program, its tools and a Start-menu entry in
# place and registers its uninstaller; the uninstaller takes them away
# again with the program's start-at-logon value, and leaves the user's
# files. Usage: installer-test.sh SETUP.EXE WINE WORKDIR PICTURES SYMBOLS
# PROGRAM KMAP SCENARIO, where PICTURES is the Linux build whose
# screenshots/ the installer took, SYMBOLS the folder of the symbols the
# build keeps for the stripped executables ("-" when it packs them as
# built), and the last three the executables as built. FERNWINK_OBJDUMP,
# FERNWINK_OBJCOPY (mingw's) and FERNWINK_GDB name the tools that read them;
# FERNWINK_PUBLISHER is the publisher the build gave the installer.
set -u
setup=$1 wine=$2 work=$3 pictures=$4 symbols=$5
shift 5
built=("$@")
rm -rf "$work" && mkdir -p "$work"
# A home of the test's own shows whether wine wrote anything into a home.
export HOME=$work/home
mkdir -p "$HOME"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
fail() { echo "FAIL: $*"; exit 1; }
reg() { "$wine" reg "$@" 2>/dev/null | tr -d '\r'; }

"$wine" wineboot -i >/dev/null 2>&1
"$(dirname "$0")/../../cmake/wine-sandbox.sh" "$wine" "$WINEPREFIX"
"$wine" "$setup" /S /CurrentUser || fail "the installer exited with $?"
wineserver -w

user=$(ls "$WINEPREFIX/drive_c/users" | grep -v -x Public | head -1)
dir="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Fernwink"
menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Fernwink.lnk"
for f in fernwink.exe fernwink-kmap.exe fernwink-scenario.exe uninstall.exe; do
  [ -s "$dir/$f" ] || fail "$f is not installed in $dir"
done
[ -f "$menu" ] || fail "no Start-menu entry"
# The user's guide beside the program, where "Помощь" opens it, with the
# pictures it shows that the Linux build's tests made.
[ -s "$dir/guide.html" ] || fail "guide.html is not installed beside fernwink.exe"
grep -q "Fernwink: user's guide</h1>" "$dir/guide.html" || fail "guide.html is not the HTML of docs/guide.md"
for picture in $(grep -o 'src="screenshots/[^"]*"' "$dir/guide.html" | sed 's/^src="//; s/"$//' | sort -u); do
  if [ -f "$pictures/$picture" ]; then
    [ -s "$dir/$picture" ] || fail "the guide's picture $picture is not installed"
  fi
done
# The entry stays inside the prefix: wine's menu builder is off, and the
# prefix's shell folders are folders of its own, not links to the home.
[ -z "$(ls -A "$HOME")" ] || fail "wine wrote into the home folder: $(cd "$HOME" && find . -mindepth 1 | head -5 | tr "\n" " ")"
for folder in Desktop Documents Downloads Music Pictures Videos; do
  [ ! -L "$WINEPREFIX/drive_c/users/$user/$folder" ] || fail "the prefix's $folder is a link out of the prefix"
done
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Fernwink'
reg query "$key" /v UninstallString | grep -q 'uninstall.exe' || fail "no uninstall entry"

# Each installed executable is the built one's code without its debug
# information; the build keeps that in a file of its own, which the
# executable names with its checksum, and a debugger reads it from beside
# the installed program.
sections() { "$FERNWINK_OBJDUMP" -h "$1" | awk '$2 ~ /^\./ {print $2}'; }
# A section's bytes into a file (objcopy writes a copy of the executable too).
section_bytes() { "$FERNWINK_OBJCOPY" --dump-section "$2=$3" "$1" "$work/copy.exe"; }
for exe in "${built[@]}"; do
  name=$(basename "$exe")
  installed="$dir/$name"
  if [ "$symbols" = - ]; then
    cmp -s "$exe" "$installed" || fail "$name is not installed as built"
    continue
  fi
  sections "$installed" | grep -q '^\.debug' && fail "the installed $name carries debug information: $(sections "$installed" | grep '^\.debug' | tr '\n' ' ')"
  section_bytes "$exe" .text "$work/built.text" && section_bytes "$installed" .text "$work/installed.text" ||
    fail "the code of $name cannot be read"
  cmp -s "$work/built.text" "$work/installed.text" || fail "the installed $name holds other code than the build's"
  debug="$symbols/$name.debug"
  sections "$debug" | grep -q '^\.debug_info$' || fail "the build keeps no symbols of $name in $debug"
  section_bytes "$installed" .gnu_debuglink "$work/link" || fail "the installed $name names no symbols file"
  /usr/bin/python3 - "$work/link" "$debug" <<'PY' || fail "the installed $name does not name the build's $debug"
import sys, zlib
link = open(sys.argv[1], "rb").read()
name = link.split(b"\0", 1)[0]
crc = int.from_bytes(link[-4:], "little")
symbols = open(sys.argv[2], "rb").read()
sys.exit(0 if name.decode() == sys.argv[2].rsplit("/", 1)[1] and crc == zlib.crc32(symbols) else 1)
PY
done
if [ "$symbols" != - ]; then
  mkdir -p "$work/debugger"
  cp "$dir/fernwink.exe" "$symbols/fernwink.exe.debug" "$work/debugger/"
  "$FERNWINK_GDB" -nx -batch -ex 'info line main' "$work/debugger/fernwink.exe" >"$work/gdb.txt" 2>&1
  grep -q 'of ".*windesktop/main.cpp" starts at address' "$work/gdb.txt" ||
    fail "a debugger finds no source line for the installed fernwink.exe with its symbols beside it: $(head -3 "$work/gdb.txt")"
fi

# The installed tool runs from where it was put.
"$wine" "$dir/fernwink-kmap.exe" --help >"$work/kmap-help.txt" 2>&1
grep -qi 'usage' "$work/kmap-help.txt" || fail "the installed fernwink-kmap.exe does not run: $(head -3 "$work/kmap-help.txt")"

# The installed program runs from where it was put, and is this build's.
"$wine" "$dir/fernwink.exe" --version 2>&1 | tr -d '\r' >"$work/version.txt"
grep -qx 'fernwink [0-9.]*' "$work/version.txt" || fail "the installed fernwink.exe does not run: $(head -3 "$work/version.txt")"

# The uninstall entry tells what "Apps & features" shows: the version the
# program itself says, the build's publisher, and what the installed files
# take in KB (each file's size rounded down on its own, so within a KB a file).
value() { reg query "$key" /v "$1" | awk -v name="$1" '$1 == name {$1 = $2 = ""; sub(/^ +/, ""); print}'; }
version=$(sed 's/^fernwink //' "$work/version.txt")
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(value DisplayVersion)', the program says $version"
[ "$(value Publisher)" = "$FERNWINK_PUBLISHER" ] || fail "Publisher is '$(value Publisher)', the build's is '$FERNWINK_PUBLISHER'"
estimated=$(($(value EstimatedSize)))
bytes=$(find "$dir" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
files=$(find "$dir" -type f | wc -l)
[ "$estimated" -le $((bytes / 1024)) ] && [ "$estimated" -ge $((bytes / 1024 - files)) ] ||
  fail "EstimatedSize is $estimated KB, the installed files take $((bytes / 1024)) KB"

# What the user made stays; the logon value of a removed program goes.
echo "autostarttrue" >"$dir/config.ini"
reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Fernwink /d '"C:\x\fernwink.exe" am' /f >/dev/null
# As Windows runs it: the registered command line, silent, waiting.
mode=$(reg query "$key" /v UninstallString | sed -n 's/.*uninstall.exe" *//p')
"$wine" "$dir/uninstall.exe" $mode /S "_?=$("$wine" winepath -w "$dir" 2>/dev/null | tr -d '\r')"
wineserver -w
for f in fernwink.exe fernwink-kmap.exe fernwink-scenario.exe guide.html screenshots; do
  [ ! -e "$dir/$f" ] || fail "$f is left after the uninstall"
done
[ ! -e "$menu" ] || fail "the Start-menu entry is left"
[ -f "$dir/config.ini" ] || fail "the uninstaller removed the user's config.ini"
reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Fernwink | grep -q Fernwink && fail "the Run value is left"
reg query "$key" >/dev/null 2>&1 && reg query "$key" | grep -q UninstallString && fail "the uninstall entry is left"
echo "installer: installed, ran and uninstalled"
