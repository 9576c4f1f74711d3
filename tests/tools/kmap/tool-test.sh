#!/bin/sh
# fernwink-kmap end to end: dump then build gives back each seed file byte
# for byte; bad input is refused naming its line and writes nothing; a file
# that does not end where its entries end is no KeyMap and is not dumped.
#   tool-test.sh CORPUS MISSING-REASON TOOL...
# TOOL... is the command that runs fernwink-kmap (with wine before it for
# the Windows build), MISSING-REASON the system's text for a missing file
# (an extended regular expression).
set -u
corpus=$1
missing=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAILED: $*"; status=1; }

for name in empty example24 multi umlauts eight-segments no-texts; do
  if ! "$@" dump "$corpus/$name.kmap" >"$work/$name.txt" 2>"$work/err"; then
    fail "dump $name"; continue
  fi
  [ -s "$work/err" ] && fail "dump $name warned: $(cat "$work/err")"
  if ! "$@" build "$work/$name.txt" "$work/$name.kmap"; then fail "build $name"; continue; fi
  cmp -s "$corpus/$name.kmap" "$work/$name.kmap" || fail "$name does not come back byte for byte"
done

printf '# two entries\n"  1" "/ A: Play "\n\n"  2" "/ A: \\q "\n' >"$work/bad.txt"
if "$@" build "$work/bad.txt" "$work/bad.kmap" 2>"$work/err"; then fail "bad input accepted"; fi
grep -q "bad.txt:4: unknown escape \\\\q" "$work/err" || fail "bad input message: $(cat "$work/err")"
[ -e "$work/bad.kmap" ] && fail "bad input wrote a file"

printf 'config.ini, not a KeyMap\r\n' >"$work/text.kmap"
for file in "$corpus/truncated.kmap" "$corpus/trailing.kmap" "$work/text.kmap"; do
  "$@" dump "$file" >"$work/out" 2>"$work/err" && fail "$file dumped as a KeyMap"
  grep -q "is not a KeyMap file: it does not end where its entries end" "$work/err" || fail "message for $file: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "$file gave a dump: $(cat "$work/out")"
done

"$@" dump "$work/missing.kmap" >/dev/null 2>"$work/err" && fail "a missing file dumped"
grep -Eq "cannot read .*missing.kmap: ($missing)$" "$work/err" || fail "missing file message"
"$@" frobnicate >/dev/null 2>&1
[ $? -eq 2 ] || fail "usage error exit status"
exit $status
