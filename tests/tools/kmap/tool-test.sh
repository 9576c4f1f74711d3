#!/bin/sh
# fernwink-kmap end to end: dump then build gives back each seed file byte
# for byte; bad input is refused naming its line and writes nothing; a file
# whose counts and lengths do not fit its size is no KeyMap, is not dumped,
# and the tool says what is wrong.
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

# The program's own check, with its reason in the tool's words.
printf 'config.ini, not a KeyMap\r\n' >"$work/text.kmap"
: >"$work/zero.kmap"
printf '\001' >"$work/one.kmap"
while IFS='|' read -r file reason; do
  case $file in /*) ;; *) file=$work/$file ;; esac
  "$@" dump "$file" </dev/null >"$work/out" 2>"$work/err" && fail "$file dumped as a KeyMap"
  grep -qxF "fernwink-kmap: $file is not a KeyMap file: $reason" "$work/err" || fail "message for $file: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "$file gave a dump: $(cat "$work/out")"
done <<CASES
$corpus/truncated.kmap|it ends after 119 bytes, inside entry 3 of 3
$corpus/trailing.kmap|5 bytes follow its last entry, which ends after 24 bytes
text.kmap|it ends after 26 bytes, inside entry 1 of 28515
zero.kmap|it is empty
one.kmap|it ends after 1 byte, inside its entry count
CASES

# A text with a zero byte is read up to it, as the program reads it, and
# the dump says that building it back gives other bytes.
printf '\001\000\001\000\000\000\000\000\003\000  5\004\000/ \000x' >"$work/text-with-zero.kmap"
"$@" dump "$work/text-with-zero.kmap" >"$work/out" 2>"$work/err" || fail "a text with a zero byte refused: $(cat "$work/err")"
grep -qF '"  5" "/ "' "$work/out" || fail "dump of a text with a zero byte: $(cat "$work/out")"
grep -qF "warning: $work/text-with-zero.kmap holds a key or text with a zero byte" "$work/err" || fail "no warning for a zero byte"

"$@" dump "$work/missing.kmap" >/dev/null 2>"$work/err" && fail "a missing file dumped"
grep -Eq "cannot read .*missing.kmap: ($missing)$" "$work/err" || fail "missing file message"
"$@" frobnicate >/dev/null 2>&1
[ $? -eq 2 ] || fail "usage error exit status"
exit $status
