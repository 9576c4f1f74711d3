#!/usr/bin/env python3
"""Runs a Windows test under wine against the simulated phone.

Starts the Linux-built fernwink-phonesim with its pseudo-terminal linked as
a COM port of the wine prefix (dosdevices/comN), optionally sets the line
to other settings first and checks after the test what the Windows side
set it to (as the pty's termios show them), then ends the phone.

Without --script the phone plays what the test tells it: a line
"phone< ACTION" on the test's standard output goes to the phone's script
input, "phone<end" ends that input (the phone ends then, unless --stay).

  with_phone.py --phonesim BIN --prefix DIR --port COM5 [--mode M]
      [--script FILE] [--stay] [--line-before ARGS] [--expect-line WORDS]
      -- COMMAND...
"""
import argparse
import ctypes
import fcntl
import os
import signal
import subprocess
import sys

PR_SET_PDEATHSIG = 1


def end_with_this_script():
    # A phone left behind by a wrapper that was killed (a test's time-out)
    # would stay for good.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def fail(message):
    print("with_phone: " + message, file=sys.stderr)
    sys.exit(1)


def stty_words(device):
    out = subprocess.run(["stty", "-F", device, "-a"], capture_output=True, text=True)
    if out.returncode != 0:
        fail("stty -F %s: %s" % (device, out.stderr.strip()))
    return out.stdout.replace(";", " ").split()


# Holds the phone's terminal as the controlling terminal of a session of
# its own. Otherwise the first session leader without one that opens it
# takes it: the wine server, which opens the COM port for its clients, and
# which the end of the phone would then hang up (SIGHUP), for every test
# that shares it.
HOLDER = """
import os, sys
fd = os.open(sys.argv[1], os.O_RDWR)
print("held", flush=True)
sys.stdin.read()
"""


def hold_terminal(device):
    holder = subprocess.Popen([sys.executable, "-c", HOLDER, device], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True, start_new_session=True,
                              preexec_fn=end_with_this_script)
    if holder.stdout.readline().strip() != "held":
        fail("could not hold %s as a controlling terminal" % device)
    return holder


def make_prefix(command, prefix):
    # A fresh prefix is made by the first wine start; the phone's link
    # needs its dosdevices folder before that.
    # Tests started side by side make it once, one after the other.
    os.makedirs(os.path.dirname(os.path.abspath(prefix)), exist_ok=True)
    with open(os.path.abspath(prefix) + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(os.path.join(prefix, "system.reg")):
            subprocess.run(command + ["--gtest_list_tests"], stdout=subprocess.DEVNULL)


def start_phone(args, link):
    if os.path.lexists(link):
        os.remove(link)
    phone_args = [args.phonesim, "--link", link, "--mode", args.mode]
    if args.script:
        phone_args += ["--script", args.script]
    if args.stay:
        phone_args.append("--stay")
    stdin = subprocess.DEVNULL if args.script else subprocess.PIPE
    phone = subprocess.Popen(phone_args, stdin=stdin, stdout=subprocess.PIPE, text=True,
                             preexec_fn=end_with_this_script)
    first = phone.stdout.readline().split()
    if len(first) != 3 or first[1] != "device":
        phone.kill()
        fail("fernwink-phonesim named no device: %r" % first)
    return phone, first[2]


def run_test(command, env, phone):
    test = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, text=True, errors="replace")
    for line in test.stdout:
        sys.stdout.write(line)
        sys.stdout.flush()
        said = line.rstrip("\r\n")
        if phone.stdin and said.startswith("phone< "):
            phone.stdin.write(said[len("phone< "):] + "\n")
            phone.stdin.flush()
        elif phone.stdin and said == "phone<end":
            phone.stdin.close()
            phone.stdin = None
    return test.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--phonesim", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--port", default="COM5")
    parser.add_argument("--mode", default="ok")
    parser.add_argument("--script")
    parser.add_argument("--stay", action="store_true")
    parser.add_argument("--line-before", default="")
    parser.add_argument("--expect-line", default="")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not os.access(args.phonesim, os.X_OK):
        fail("no fernwink-phonesim at %s: configure the Windows build with "
             "-DFERNWINK_HOST_BUILD=<the Linux build folder>" % args.phonesim)
    make_prefix(command, args.prefix)
    link = os.path.join(args.prefix, "dosdevices", args.port.lower())
    phone, device = start_phone(args, link)
    holder = hold_terminal(device)
    try:
        if args.line_before:
            subprocess.run(["stty", "-F", device] + args.line_before.split(), check=True)
        env = dict(os.environ, FERNWINK_TEST_PORT=args.port)
        status = run_test(command, env, phone)
        if args.expect_line:
            words = stty_words(device)
            missing = [w for w in args.expect_line.split() if w not in words]
            if missing:
                print("with_phone: the line is not set as expected, missing %s in: %s"
                      % (missing, " ".join(words)), file=sys.stderr)
                status = status or 1
    finally:
        if phone.poll() is None:
            phone.send_signal(signal.SIGTERM)
        try:
            phone.wait(timeout=5)
        except subprocess.TimeoutExpired:
            phone.kill()
            phone.wait()
        if os.path.islink(link):
            os.remove(link)
        if holder.poll() is None:
            holder.stdin.close()
        holder.wait()
    sys.exit(status)


if __name__ == "__main__":
    main()
