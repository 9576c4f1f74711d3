# The demo of a phone paired through Bluetooth, without Bluetooth: a
# private system bus with a fake BlueZ on it (tests/support/fake_bluez.py)
# that knows one paired phone, "Fernwink Demo Phone", and connects its
# serial service to the simulated phone listening on a Unix socket.
# Fernwink runs on that bus, its config.ini naming the phone by address.
# Sourced by ./run for `./run --demo --bluetooth`, after scripts/demo.sh.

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
  fernwink_demo_folder "$demo" "bluetooth:$FERNWINK_DEMO_PHONE_ADDRESS" "Demo-Einstellungen von ./run --demo --bluetooth"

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

  fernwink_demo_start "$program" "$demo" -S "$socket" env DBUS_SYSTEM_BUS_ADDRESS="$FERNWINK_DEMO_BUS"
  # shellcheck disable=SC2064
  trap "pkill -TERM -P $fernwink_demo_pid 2>/dev/null || true; kill $mock_pid $bus_pid 2>/dev/null || true" EXIT

  echo "== the phone \"Fernwink Demo Phone\" ($FERNWINK_DEMO_PHONE_ADDRESS) is paired on the fake BlueZ"
  fernwink_demo_phone "$demo" --socket "$socket"
}
