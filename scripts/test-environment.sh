# The environment of a test run, sourced by ./test.
#
# The programs and services under test write into the home folder and the
# folders for temporary and runtime files as they would on a desktop (Qt's
# settings, KWin's and mutter's configuration and caches, the sound
# server's runtime files, wine's prefixes and shell folders). A run gets
# these three folders of its own inside the build tree, made afresh, so
# that nothing of it reaches the home and /tmp of whoever runs the tests;
# and the home and /tmp are listed before and after the run, so that what
# still reaches them (a path written without regard to the environment)
# fails the run.

# fernwink_list_folders OUT FOLDER...: every path under the folders, each
# file with its size and time of change, sorted; the source tree (which
# holds the build folders) is left out wherever it lies.
fernwink_list_folders() {
  local out=$1
  shift
  find "$@" -xdev -path "$PWD" -prune -o -type d -printf '%p/\n' -o -printf '%p %s %T@\n' 2>/dev/null |
    LC_ALL=C sort >"$out" || true
}

# fernwink_test_environment FOLDER: lists the real home and /tmp into
# FOLDER, then points HOME, TMPDIR and XDG_RUNTIME_DIR at folders inside it.
fernwink_test_environment() {
  local root=$1
  rm -rf "$root"
  mkdir -p "$root/home" "$root/tmp" "$root/runtime"
  chmod 700 "$root/runtime"
  FERNWINK_REAL_HOME=$HOME
  FERNWINK_TEST_ROOT=$root
  fernwink_list_folders "$root/before.txt" "$FERNWINK_REAL_HOME" /tmp
  export HOME="$root/home" TMPDIR="$root/tmp" XDG_RUNTIME_DIR="$root/runtime"
  # What the user's desktop session would lend the tests: its folders and
  # its session bus. Every test starts the services it needs itself.
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME DBUS_SESSION_BUS_ADDRESS
  # Mesa (under KWin and mutter) finds its shader cache through the
  # password database's home, not HOME, unless this names the folder.
  export XDG_CACHE_HOME="$HOME/.cache"
}

# fernwink_check_untouched: fails, naming them, when paths of the real home
# or of /tmp were added or changed since fernwink_test_environment. Other
# programs of a desktop session change them too: FERNWINK_CHECK_UNTOUCHED=0
# leaves the check out.
fernwink_check_untouched() {
  if [ "${FERNWINK_CHECK_UNTOUCHED:-1}" = 0 ]; then
    echo "== the home folder and /tmp were not checked (FERNWINK_CHECK_UNTOUCHED=0)"
    return 0
  fi
  local root=$FERNWINK_TEST_ROOT
  fernwink_list_folders "$root/after.txt" "$FERNWINK_REAL_HOME" /tmp
  # An X server's socket and lock lie in /tmp whatever TMPDIR says, and the
  # next server of that display number takes them over; one killed by a
  # test's time-out leaves them. They are named, not failed.
  LC_ALL=C comm -13 "$root/before.txt" "$root/after.txt" >"$root/all-touched.txt"
  grep -E '^/tmp/(\.X11-unix/X[0-9]+|\.X[0-9]+-lock) ' "$root/all-touched.txt" >"$root/x-servers.txt" || true
  grep -vE '^/tmp/(\.X11-unix/X[0-9]+|\.X[0-9]+-lock) ' "$root/all-touched.txt" >"$root/touched.txt" || true
  if [ -s "$root/x-servers.txt" ]; then
    echo "note: an X server's socket or lock was left in /tmp:" >&2
    cat "$root/x-servers.txt" >&2
  fi
  if [ -s "$root/touched.txt" ]; then
    echo "The tests added or changed $(wc -l <"$root/touched.txt") paths in $FERNWINK_REAL_HOME or /tmp" \
      "(path, size, time of change; all in $root/touched.txt):" >&2
    head -40 "$root/touched.txt" >&2
    return 1
  fi
  echo "== the home folder $FERNWINK_REAL_HOME and /tmp are as the tests found them"
}
