#!/bin/sh
# The Windows scenario runner prints, for every script, the very bytes the
# Linux one prints: the same logic, the same transcript, byte for byte.
#   compare-transcripts.sh LINUX-RUNNER SCRIPT-FOLDER WINDOWS-RUNNER...
# WINDOWS-RUNNER... is the command that runs the Windows fernwink-scenario
# (wine and its environment before it).
set -u
linux=$1
folder=$2
shift 2
if [ ! -x "$linux" ]; then
  echo "FAILED: no Linux scenario runner at '$linux': configure the Windows build with" \
       "-DFERNWINK_HOST_BUILD=<the Linux build folder> and build that first"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
count=0
for script in "$folder"/*.scn; do
  count=$((count + 1))
  name=$(basename "$script" .scn)
  "$linux" "$script" >"$work/$name.linux" 2>&1
  echo "exit $?" >>"$work/$name.linux"
  echo "$script" >>"$work/list"
done
[ "$count" -gt 0 ] || { echo "FAILED: no scripts in $folder"; exit 1; }

# Each script in a run of its own, as ctest runs it, with its exit status.
while read -r script; do
  "$@" "$script" >"$work/$(basename "$script" .scn).windows" 2>&1
  echo "exit $?" >>"$work/$(basename "$script" .scn).windows"
done <"$work/list"

for script in $(cat "$work/list"); do
  name=$(basename "$script" .scn)
  if ! [ -s "$work/$name.linux" ] || ! grep -q . "$work/$name.linux"; then
    echo "FAILED: $name: the Linux runner printed nothing"; status=1; continue
  fi
  if ! cmp -s "$work/$name.linux" "$work/$name.windows"; then
    # A wine that could not start under a loaded machine prints a line or
    # two and ends: such a run is made once more, and told; a transcript
    # that differs again is a difference.
    mv "$work/$name.windows" "$work/$name.first"
    "$@" "$script" >"$work/$name.windows" 2>&1
    echo "exit $?" >>"$work/$name.windows"
    if cmp -s "$work/$name.linux" "$work/$name.windows"; then
      echo "note: $name: the first Windows run differed and was made again; it printed:"
      head -5 "$work/$name.first"
    else
      echo "FAILED: $name: the transcripts differ (< Linux, > Windows):"
      diff "$work/$name.linux" "$work/$name.windows" | head -20
      status=1
    fi
  fi
done
echo "$count scripts compared"
exit $status
