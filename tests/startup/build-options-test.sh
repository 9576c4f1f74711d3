#!/usr/bin/env bash
# Configures a core build with -DFERNWINK_WEBSITE= and -DFERNWINK_UPDATE_HOST=
# and finds both in the header the programs read them from; a value with a
# quote stops the configure with a message. Usage: build-options-test.sh SOURCE WORK
set -u
source=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
status=0
cmake -S "$source" -B "$work/set" -G Ninja -DFERNWINK_CORE_ONLY=ON \
  -DFERNWINK_WEBSITE=https://fernwink.example.net/ -DFERNWINK_UPDATE_HOST=updates.example.net:8080 >"$work/configure.log" 2>&1 ||
  { echo "the configure failed:"; cat "$work/configure.log"; exit 1; }
header="$work/set/src/startup/BuiltAddresses.h"
grep -qF 'kWebsite = "https://fernwink.example.net/";' "$header" || { echo "the web site is not in $header"; status=1; }
grep -qF 'kUpdateHost = "updates.example.net:8080";' "$header" || { echo "the update host is not in $header"; status=1; }
# Without the options: none configured.
cmake -S "$source" -B "$work/unset" -G Ninja -DFERNWINK_CORE_ONLY=ON >/dev/null 2>&1 || { echo "the plain configure failed"; status=1; }
grep -qF 'kWebsite = "";' "$work/unset/src/startup/BuiltAddresses.h" || { echo "a build without the option names a site"; status=1; }
if cmake -S "$source" -B "$work/bad" -G Ninja -DFERNWINK_CORE_ONLY=ON '-DFERNWINK_WEBSITE=http://a"b/' >"$work/configure.log" 2>&1; then
  echo "a web site with a quote was taken"; status=1
elif ! grep -q 'FERNWINK_WEBSITE must hold no quote' "$work/configure.log"; then
  echo "the refusal does not say why:"; cat "$work/configure.log"; status=1
fi
exit $status
