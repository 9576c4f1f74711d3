# The demo of a phone paired through Bluetooth, without Bluetooth: a
# private system bus with a fake BlueZ on it (tests/support/fake_bluez.py)
# that knows one paired phone, "Fernwink Demo Phone", and connects its
# serial service to the simulated phone listening on a Unix socket.
# Fernwink runs on that bus, its config.ini naming the phone by address.
# Sourced by ./run for `./run --demo --bluetooth`.

FERNWINK_DEMO_PHONE_ADDRESS="00:1A:7D:DA:71:13"
FERNWINK_DEMO_SERIAL_UUID="00001101-0000-1000-8000-00805f9b34fb"

# A call of the fake BlueZ's controls (org.bluez.Mock on /).
fernwink_demo_mock() {
  local method=$1; shift
  dbus-send --bus="$FERNWINK_DEMO_BUS" --print-reply --dest=org.bluez / "org.bluez.Mock.$method" "$@" >/dev/null
}

fernwink_demo_bluez_up() {
  for _ in $(seq 100); do
    dbus-send --bus="$FERNWINK_DEMO_BUS" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.bluez 2>/dev/null | grep -q 'boolean true' && return 0
    sleep 0.1
  done
  echo "the fake BlueZ did not start (python3-dbusmock)" >&2
  return 1
}

fernwink_demo_bluetooth() {
  local program=$1
  local demo="$PWD/build/demo-bluetooth"
  local socket="$demo/phone.sock"
  mkdir -p "$demo"
  echo "== demo folder $demo (remove it to start afresh)"
  if [ ! -e "$demo/config.ini" ]; then
    printf '%s\r\n' autostartfalse "bluetooth:$FERNWINK_DEMO_PHONE_ADDRESS" autoconnecttrue autolastkmtrue \
      stopsound2000 stopsplash2000 nodisconfalse autotrennfalse noshfalse \
      "Demo-Einstellungen von ./run --demo --bluetooth" >"$demo/config.ini"
  fi
  if [ ! -e "$demo/lastkm.kmap" ]; then
    build/tools/kmap/fernwink-kmap build packaging/demo.txt "$demo/lastkm.kmap"
    echo "== demo KeyMap (packaging/demo.txt):"
    grep '^#  ' packaging/demo.txt | sed 's/^#/  /'
  fi

  echo "== starting a private system bus and the fake BlueZ"
  rm -f "$demo/system_bus_socket"
  dbus-daemon --config-file=/usr/share/dbus-1/session.conf --address="unix:path=$demo/system_bus_socket" \
    --nofork --print-address >"$demo/bus-address" &
  local bus_pid=$!
  local mock_pid=""
  # shellcheck disable=SC2064
  trap "kill $bus_pid 2>/dev/null || true" EXIT
  for _ in $(seq 50); do [ -s "$demo/bus-address" ] && break; sleep 0.1; done
  FERNWINK_DEMO_BUS=$(head -n1 "$demo/bus-address")
  DBUS_SYSTEM_BUS_ADDRESS="$FERNWINK_DEMO_BUS" /usr/bin/python3 -m dbusmock --system \
    --template tests/support/fake_bluez.py >"$demo/fake-bluez.log" 2>&1 &
  mock_pid=$!
  # shellcheck disable=SC2064
  trap "kill $mock_pid $bus_pid 2>/dev/null || true" EXIT
  fernwink_demo_bluez_up
  fernwink_demo_mock AddAdapter string:hci0
  fernwink_demo_mock AddPhone string:hci0 "string:$FERNWINK_DEMO_PHONE_ADDRESS" "string:Fernwink Demo Phone" \
    "array:string:$FERNWINK_DEMO_SERIAL_UUID" boolean:true
  fernwink_demo_mock SetPhoneSocket "string:$socket"
  rm -f "$socket"

  # Fernwink starts once the phone listens, in the background; the phone
  # takes this terminal's keys, and ends when Fernwink ends.
  (
    for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
    echo "== starting $program with FERNWINK_HOME=$demo on the private system bus"
    DBUS_SYSTEM_BUS_ADDRESS="$FERNWINK_DEMO_BUS" FERNWINK_HOME="$demo" "$program" || true
    pkill -TERM -P "$$" -f '^build/tools/phonesim/fernwink-phonesim ' || true
  ) &
  local fernwink_pid=$!
  # shellcheck disable=SC2064
  trap "pkill -TERM -P $fernwink_pid 2>/dev/null || true; kill $mock_pid $bus_pid 2>/dev/null || true" EXIT

  echo "== the phone \"Fernwink Demo Phone\" ($FERNWINK_DEMO_PHONE_ADDRESS) is paired on the fake BlueZ"
  echo "== starting the simulated phone: each key typed here is a phone key, q quits"
  build/tools/phonesim/fernwink-phonesim --socket "$socket" || true
}
