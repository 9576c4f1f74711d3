#!/usr/bin/env python3
"""Runs a Windows program under wine on an Xvfb of its own, in a wine
prefix of its own, beside the simulated phone on a COM port of that
prefix.

The Xvfb and the prefix's wine server live only for this run: a wine
server keeps the display of the program that started it, so the server
of an earlier run (another display) is ended first and this one's at the
end. The phone is the Linux-built fernwink-phonesim with its pseudo-
terminal linked as dosdevices/comN (tests/adapters/windows/with_phone.py
does the linking and the phone's script lines: "phone< ACTION" on the
program's standard output).

  with_display_and_phone.py --phonesim BIN --wine WINE --prefix DIR
      --port COM21 [--mode M] -- COMMAND...
"""
import argparse
import fcntl
import os
import subprocess
import time
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "adapters", "windows"))
import with_phone  # noqa: E402


def fail(message):
    print("with_display_and_phone: " + message, file=sys.stderr)
    sys.exit(1)


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=[write], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, preexec_fn=with_phone.end_with_this_script)
    os.close(write)
    number = os.read(read, 64).decode().strip()
    os.close(read)
    if not number:
        xvfb.kill()
        fail("Xvfb gave no display: " + xvfb.stderr.read().decode(errors="replace"))
    return xvfb, ":" + number


def wineserver(wine):
    server = os.path.join(os.path.dirname(wine), "wineserver")
    return server if os.access(server, os.X_OK) else "wineserver"


def make_prefix(wine, prefix, env):
    # Made once, by runs one after the other; with no window manager on the
    # display, wine would wait for one at every window hidden, so its
    # windows go unmanaged.
    os.makedirs(prefix, exist_ok=True)
    with open(os.path.abspath(prefix) + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(os.path.join(prefix, ".fernwink-program-ready")):
            return
        for step in (["wineboot", "-i"],
                     ["reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N", "/f"]):
            done = subprocess.run([wine] + step, env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True)
            if done.returncode != 0:
                fail("%s failed: %s" % (" ".join(step), done.stderr))
        subprocess.run([wineserver(wine), "-w"], env=env)
        sandbox = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "wine-sandbox.sh")
        if subprocess.run([sandbox, wine, env["WINEPREFIX"]], env=env).returncode != 0:
            fail("could not keep the prefix off the home folder")
        open(os.path.join(prefix, ".fernwink-program-ready"), "w").close()


def name_port(wine, env, port, device):
    # The system knows a COM port by the name its mount manager gives it
    # when the prefix's services start, from the machine's serial devices
    # and the prefix's Ports key; a link in dosdevices alone opens, but the
    # port is not there for QueryDosDevice. So the phone's device goes into
    # the Ports key and the services start afresh, kept running by a server
    # that stays until the end of the run. Their output goes nowhere: kept
    # open, it would hold up the test's runner until they end.
    quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    added = subprocess.run([wine, "reg", "add", "HKLM\\Software\\Wine\\Ports", "/v", port, "/d", device, "/f"],
                           env=env, **quiet)
    if added.returncode != 0:
        fail("could not name %s as %s in the prefix" % (device, port))
    subprocess.run([wineserver(wine), "-k"], env=env, **quiet)
    subprocess.run([wineserver(wine), "-w"], env=env, **quiet)
    subprocess.run([wineserver(wine), "-p"], env=env, **quiet)
    if subprocess.run([wine, "reg", "query", "HKCU\\Software\\Wine"], env=env, **quiet).returncode != 0:
        fail("wine did not start in " + env["WINEPREFIX"])
    # The mount manager names the port a while after the services start
    # (seconds on a loaded machine); the program must find it at its start.
    end = time.monotonic() + 60
    while time.monotonic() < end:
        listed = subprocess.run([wine, "reg", "query", "HKLM\\HARDWARE\\DEVICEMAP\\SERIALCOMM"], env=env,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if port.upper() in listed.stdout.upper():
            return
        time.sleep(0.5)
    fail("the prefix's services did not name %s" % port)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--phonesim", required=True)
    parser.add_argument("--wine", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--port", default="COM21")
    parser.add_argument("--mode", default="ok")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not os.access(args.phonesim, os.X_OK):
        fail("no fernwink-phonesim at %s: configure the Windows build with "
             "-DFERNWINK_HOST_BUILD=<the Linux build folder>" % args.phonesim)
    env = dict(os.environ, WINEPREFIX=os.path.abspath(args.prefix), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d", LANG="en_US.UTF-8")
    env.pop("LC_ALL", None)
    env.pop("LC_CTYPE", None)
    subprocess.run([wineserver(args.wine), "-k"], env=env, stderr=subprocess.DEVNULL)
    xvfb, display = start_xvfb()
    env["DISPLAY"] = display
    try:
        make_prefix(args.wine, args.prefix, env)
        link = os.path.join(args.prefix, "dosdevices", args.port.lower())
        phone_args = argparse.Namespace(phonesim=args.phonesim, mode=args.mode, script=None, stay=True)
        phone, device = with_phone.start_phone(phone_args, link)
        holder = with_phone.hold_terminal(device)
        name_port(args.wine, env, args.port, device)
        env["FERNWINK_TEST_PORT"] = args.port
        try:
            status = with_phone.run_test([args.wine] + command, env, phone)
        finally:
            phone.terminate()
            phone.wait()
            if os.path.islink(link):
                os.remove(link)
            holder.stdin.close()
            holder.wait()
        subprocess.run([wineserver(args.wine), "-k"], env=env, stderr=subprocess.DEVNULL)
    finally:
        xvfb.terminate()
        xvfb.wait()
    sys.exit(status)


if __name__ == "__main__":
    main()
