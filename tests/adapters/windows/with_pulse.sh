#!/bin/sh
# Runs its arguments (wine and a test) beside a PulseAudio server of their
# own whose default sink is the null sink "testsink". What reaches the sink
# is recorded from its monitor (8 kHz, mono, s16le) into the file named by
# FERNWINK_SINK_RECORDING, which the test reads through wine's Z: drive;
# a silent stream keeps the sink awake so that the recording never stalls.
set -u
dir=$(mktemp -d /tmp/fernwink-pulse.XXXXXX)
mkdir -p "$dir/run/pulse" "$dir/home"
chmod 700 "$dir/run"
export XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" PULSE_RUNTIME_PATH="$dir/run/pulse"
export PULSE_SERVER="unix:$dir/run/pulse/native"
export FERNWINK_SINK_RECORDING="$dir/monitor.raw"

pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null; done
  for pid in $pids; do wait "$pid" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT

pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target="file:$dir/pulse.log" \
  --load="module-null-sink sink_name=testsink" --load=module-native-protocol-unix &
pids="$!"
tries=0
until pactl info >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -gt 150 ]; then
    echo "with_pulse.sh: the PulseAudio server did not answer within 15 s" >&2
    cat "$dir/pulse.log" >&2
    exit 1
  fi
  sleep 0.1
done
pacat --playback --raw --device=testsink --latency-msec=10 </dev/zero &
pids="$! $pids"
parec -d testsink.monitor --raw --format=s16le --channels=1 --rate=8000 --latency-msec=20 >"$FERNWINK_SINK_RECORDING" &
pids="$! $pids"

"$@"
rc=$?
exit "$rc"
