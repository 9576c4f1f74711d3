#!/usr/bin/env bash
# Runs every fuzz target for a while under AddressSanitizer and
# UndefinedBehaviorSanitizer, then merges what it found into the corpus kept
# under tests/fuzz/corpus. Findings (crash-*, leak-*, timeout-*) are left in
# build-fuzz/findings/ with the command that reproduces each.
#   bench/fuzz-long.sh [MINUTES]      (default 5 minutes a target)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-5}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFERNWINK_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz
mkdir -p build-fuzz/findings
status=0
for target in config:fuzz_config parser:fuzz_receive_parser kmap:fuzz_kmap_reader \
              description:fuzz_description; do
  corpus=tests/fuzz/corpus/${target%%:*}
  binary=build-fuzz/tests/fuzz/${target#*:}
  work=build-fuzz/findings/${target#*:}-corpus
  mkdir -p "$work"
  # The parser's inputs may be long, so that a chunk can be long.
  extra=()
  [ "${target#*:}" = fuzz_receive_parser ] && extra=(-max_len=70000)
  echo "== ${target#*:}: $minutes min"
  if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$binary" -max_total_time=$((minutes * 60)) \
      -timeout=10 -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 "${extra[@]}" "$work" "$corpus" \
      2>&1 | tail -n 12; then
    status=1
  fi
  # Keep the corpus small: only inputs that add coverage go back.
  "$binary" -merge=1 "$corpus" "$work" >/dev/null 2>&1 || true
done
ls build-fuzz/findings/ | grep -E '^(crash|leak|timeout|oom)-' && status=1
for f in build-fuzz/findings/crash-* build-fuzz/findings/leak-* build-fuzz/findings/timeout-*; do
  [ -e "$f" ] && echo "reproduce: build-fuzz/tests/fuzz/<target> $f"
done
exit $status
