#!/usr/bin/env bash
# The desktop program's start-up time, memory and idle cost, on an Xvfb of
# this script's own:
#   start-up   exec to the main window mapped (xdotool search polled), median of RUNS
#   RSS        VmRSS one second after the window came, with an empty KeyMap
#              and with a 65535-entry lastkm.kmap loaded at start
#   idle       CPU time (utime+stime) and context switches of every thread
#              while linked to the simulated phone and nothing happens, 30 s
# Usage: bench/resources/resources.sh [BUILD_DIR] [RUNS]   (build, 5)
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-5}
idle_seconds=${IDLE_SECONDS:-30}
program=$build/src/fernwink
work=$(mktemp -d /tmp/fernwink-resources-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb

# config.ini: PORT, autoconnect (true/false), autolastkm (true/false)
config() {
  printf '%s\r\n' autostartfalse "$2" "autoconnect$3" "autolastkm$4" stopsound2000 stopsplash2000 \
    nodisconfalse autotrenntrue noshfalse bench >"$1/config.ini"
}

ms_now() { echo $(($(date +%s%N) / 1000000)); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# Starts the program on FOLDER; prints "PID MS" once its window is mapped.
start_shown() {
  local t0 pid
  t0=$(ms_now)
  FERNWINK_HOME=$1 "$program" 2>>"$1/log" &
  pid=$!
  # xdotool's own --sync looks only every half second.
  until xdotool search --onlyvisible --name '^Fernwink' >/dev/null 2>&1; do sleep 0.005; done
  echo "$pid $(($(ms_now) - t0))"
}

# Not this shell's child (started in a process substitution): waited for by
# polling.
close_program() {
  kill -TERM "$1"
  while [ -e "/proc/$1" ]; do sleep 0.01; done
}

measure_start() {  # FOLDER LABEL
  local times=() pid ms rss=0
  for _ in $(seq "$runs"); do
    read -r pid ms < <(start_shown "$1")
    times+=("$ms")
    sleep 1
    rss=$(rss_kb "$pid")
    close_program "$pid"
  done
  echo "$2: start-up to window shown, median of $runs: $(printf '%s\n' "${times[@]}" | median) ms" \
    "(runs: ${times[*]}); VmRSS after start: $((rss / 1024)) MiB ($rss kB)"
}

mkdir -p "$work/empty" "$work/big"
config "$work/empty" /dev/null false false
measure_start "$work/empty" "empty KeyMap"

awk 'BEGIN { for (i = 0; i < 65535; i++) printf "\"%05d\" \"/ A: Taste: 65 - A \"\n", i }' >"$work/big.txt"
"$build/tools/kmap/fernwink-kmap" build "$work/big.txt" "$work/big/lastkm.kmap"
config "$work/big" /dev/null false true
measure_start "$work/big" "65535-entry KeyMap ($(stat -c %s "$work/big/lastkm.kmap") bytes)"

# Idle and linked.
mkdir -p "$work/idle"
config "$work/idle" "$work/idle/phone" true false
"$build/tools/phonesim/fernwink-phonesim" --stay --link "$work/idle/phone" </dev/null >/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -e "$work/idle/phone" ] && break; sleep 0.1; done
read -r pid _ < <(start_shown "$work/idle")
pids+=("$pid")
for _ in $(seq 100); do grep -q "status ok" "$work/idle/log" && break; sleep 0.1; done
grep -q "status ok" "$work/idle/log" || { echo "the program did not link" >&2; exit 1; }
sleep 2

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() {  # per thread: "TID:NAME SWITCHES"
  for task in /proc/"$1"/task/*; do
    echo "${task##*/}:$(tr ' ' '_' <"$task/comm") $(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status")"
  done | sort
}
ticks0=$(cpu_ticks "$pid")
switches "$pid" >"$work/sw0"
sleep "$idle_seconds"
ticks1=$(cpu_ticks "$pid")
switches "$pid" >"$work/sw1"
hz=$(getconf CLK_TCK)
echo "idle and linked for $idle_seconds s: CPU $(((ticks1 - ticks0) * 1000 / hz)) ms"
join "$work/sw0" "$work/sw1" | awk -v s="$idle_seconds" \
  '{d = $3 - $2; total += d; printf "  thread %-16s %6d context switches (%.1f/s)\n", $1, d, d / s}
   END {printf "  all threads        %6d context switches (%.1f/s)\n", total, total / s}'
