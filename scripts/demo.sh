# The demo of ./run --demo: a simulated phone in this terminal and Fernwink
# linked to it, with a small demo KeyMap (packaging/demo.txt), in a demo
# folder of its own. What both demos share (this one on a pseudo-terminal,
# scripts/demo-bluetooth.sh through a fake BlueZ) is here too. Sourced by
# ./run; the programs are those of build/.

# The keys that stay down until the next key is typed: the KeyMap's
# direction keys, which move the mouse on, faster and faster, while held.
FERNWINK_DEMO_HELD_KEYS="2468"

# config.ini and lastkm.kmap, written only into a new demo folder, so that
# what the user changed in a demo stays for the next one. Line 1 of
# config.ini names the phone, line 2 connects at start, line 3 loads the
# KeyMap.
fernwink_demo_folder() {
  local demo=$1 port=$2 title=$3
  mkdir -p "$demo"
  echo "== demo folder $demo (remove it to start afresh)"
  if [ ! -e "$demo/config.ini" ]; then
    printf '%s\r\n' autostartfalse "$port" autoconnecttrue autolastkmtrue stopsound2000 stopsplash2000 \
      nodisconfalse autotrennfalse noshfalse "$title" >"$demo/config.ini"
  fi
  if [ ! -e "$demo/lastkm.kmap" ]; then
    build/tools/kmap/fernwink-kmap build packaging/demo.txt "$demo/lastkm.kmap"
  fi
  echo "== demo KeyMap (packaging/demo.txt):"
  grep '^#  ' packaging/demo.txt | sed 's/^#/  /'
}

# Fernwink in the background, its messages into the demo folder's
# fernwink-stderr.log, so that this terminal shows the phone alone; it
# starts once the phone is there (test -e or -S on its path), through the
# command given (env and the variables it needs). When it ends, the phone
# ends too, unless another Fernwink of the demo folder already ran (one
# started at login by the demo's autostart entry): that one keeps the
# phone. Sets fernwink_demo_pid.
fernwink_demo_start() {
  local program=$1 demo=$2 ready_test=$3 ready_path=$4; shift 4
  local log="$demo/fernwink-stderr.log"
  rm -f "$demo/fernwink-already-running"
  (
    for _ in $(seq 50); do test "$ready_test" "$ready_path" && break; sleep 0.1; done
    "$@" FERNWINK_HOME="$demo" "$program" >"$log" 2>&1 || true
    if grep -q '^fernwink: already running for the folder' "$log"; then
      : >"$demo/fernwink-already-running"
      echo "== Fernwink already runs for $demo (started at login?): its window is shown;"
      echo "   connect it to the phone there (Verbinden) if it is not linked"
    else
      pkill -TERM -P "$$" -f '^build/tools/phonesim/fernwink-phonesim ' || true
    fi
  ) &
  fernwink_demo_pid=$!
  echo "== starting $program with FERNWINK_HOME=$demo; its messages go to $log"
}

# Whether the demo's Fernwink still runs: the one started here, or the one
# that already ran for the demo folder.
fernwink_demo_running() {
  local demo=$1
  kill -0 "$fernwink_demo_pid" 2>/dev/null || [ -e "$demo/fernwink-already-running" ]
}

# Waits for Enter (true: switch the phone on) or x (false: end the demo);
# false too once Fernwink has ended.
fernwink_demo_wait_key() {
  local demo=$1 key
  while fernwink_demo_running "$demo"; do
    if IFS= read -rsn1 -t 1 key; then
      [ -z "$key" ] && return 0
      [ "$key" = x ] && return 1
    elif [ $? -le 128 ]; then
      return 1  # the terminal is gone
    fi
  done
  return 1
}

# The phone in this terminal, switched off with q and on again with Enter,
# so that Fernwink can be seen to lose it and reach it again. The demo ends
# when Fernwink ends, with x while the phone is off, or with Ctrl-C.
fernwink_demo_phone() {
  local demo=$1; shift
  while :; do
    echo "== the phone: each key typed here is a phone key; $FERNWINK_DEMO_HELD_KEYS stay down until the next key"
    echo "   (a blank lets go); q switches the phone off"
    build/tools/phonesim/fernwink-phonesim --hold "$FERNWINK_DEMO_HELD_KEYS" "$@" || true
    sleep 0.3  # a phone ended by the end of Fernwink: that end is seen
    fernwink_demo_running "$demo" || break
    if [ -e "$demo/fernwink-already-running" ]; then
      echo "== the phone is off"
    else
      echo "== the phone is off: Fernwink has lost it and tries to reach it again"
      echo "   (after 1, 2, 4, 8 and 16 s, then every 30 s; see $demo/fernwink-stderr.log)"
    fi
    echo "== Enter switches the phone on again, x ends the demo"
    fernwink_demo_wait_key "$demo" || break
  done
  rm -f "$demo/fernwink-already-running"
}

# ./run --demo: the phone on a pseudo-terminal, reached by Fernwink through
# a link in the demo folder (build/demo/phone).
fernwink_demo() {
  local program=$1
  local demo="$PWD/build/demo"
  local phone="$demo/phone"
  fernwink_demo_folder "$demo" "$phone" "Demo-Einstellungen von ./run --demo"
  rm -f "$phone"
  fernwink_demo_start "$program" "$demo" -e "$phone" env
  # shellcheck disable=SC2064
  trap "pkill -TERM -P $fernwink_demo_pid 2>/dev/null || true" EXIT
  fernwink_demo_phone "$demo" --link "$phone"
}
