#!/usr/bin/env bash
# ./run builds only what it starts: the desktop program and the demo's
# tools, not the tests and benchmarks, which ./test builds. ./run is run in
# a copy of its scripts with a cmake that writes down its calls; then the
# real build says that those targets make every program ./run starts.
set -euo pipefail
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "$*"; status=1; }

tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/build/src" "$work/bin"
cp "$source/run" "$tree/"
cp "$source/scripts/packages.sh" "$tree/scripts/"
cat >"$work/bin/cmake" <<'FAKE'
#!/bin/sh
echo "$*" >>"$FAKE_LOG"
FAKE
# Every package counts as installed: the test installs nothing.
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
printf 'install ok installed'
FAKE
cat >"$tree/build/src/fernwink" <<'FAKE'
#!/bin/sh
echo "started with: $*" >>"$FAKE_LOG"
FAKE
chmod +x "$work/bin/cmake" "$work/bin/dpkg-query" "$tree/build/src/fernwink"

export FAKE_LOG="$work/calls"
PATH="$work/bin:$PATH" DISPLAY=:99 "$tree/run" --help "two words" >"$work/run.out" 2>&1 ||
  fail "./run failed: $(cat "$work/run.out")"
expected="-S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
--build build --target fernwink fernwink-phonesim fernwink-kmap
started with: --help two words"
[ "$(cat "$work/calls")" = "$expected" ] || fail "./run's calls:
$(cat "$work/calls")
expected:
$expected"

# ./test's build stays the whole build.
rm -f "$FAKE_LOG"
(cd "$tree" && . scripts/packages.sh && PATH="$work/bin:$PATH" fernwink_build build-x -DA=B)
[ "$(cat "$work/calls")" = "-S . -B build-x -G Ninja -DA=B
--build build-x" ] || fail "fernwink_build's calls: $(cat "$work/calls")"

# Each program that ./run and its demos start is made by one of the targets.
# shellcheck disable=SC1091
targets=$(. "$source/scripts/packages.sh" && echo "$FERNWINK_RUN_TARGETS")
made=""
for target in $targets; do
  made+=$(ninja -C "$build" -t query "$target" | sed -n '/input: phony/,/outputs:/p' | grep -v ':$' | sed 's/^ *//')
  made+=$'\n'
done
started=$(grep -ohE '\bbuild/(src|tools)/[A-Za-z0-9/_.-]+' "$source/run" "$source"/scripts/demo*.sh | sort -u)
[ -n "$started" ] || fail "no program found in ./run"
for program in $started; do
  grep -qx "${program#build/}" <<<"$made" || fail "$program is made by none of: $targets"
done
exit $status
