#!/bin/sh
# Runs a test under a session bus of its own, as dbus-run-session does, but
# with the bus's socket in TMPDIR. The system's session configuration puts
# it in /tmp itself, and a bus that a test's time-out or kill ends leaves
# its socket there.
#   dbus-session.sh PROGRAM [ARGUMENT...]
set -eu
dir=${TMPDIR:-/tmp}
config=$(mktemp "$dir/dbus-session.XXXXXX")
trap 'rm -f "$config"' EXIT
cat >"$config" <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=$dir</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
# The bus has read its configuration once the command starts: the command
# removes it first, so that a run killed later leaves nothing behind.
status=0
dbus-run-session --config-file="$config" -- sh -c 'rm -f "$0" && exec "$@"' "$config" "$@" || status=$?
exit "$status"
