#!/usr/bin/python3
"""./run --demo as a user sees it, in a pseudo-terminal, on an Xvfb server
of its own: the terminal shows the phone and not Fernwink's log lines, a
held direction key moves the pointer until the next key, q switches the
phone off, Enter on again and Fernwink reaches it again, x ends the demo
and Fernwink with it.

The demo runs in a tree of its own (scripts/demo.sh, the demo KeyMap and
links to the built programs), so that its demo folder is the test's."""
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import time

SOURCE, BUILD = sys.argv[1], sys.argv[2]
PROGRAMS = ["src/fernwink", "tools/phonesim/fernwink-phonesim", "tools/kmap/fernwink-kmap"]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def make_tree(root):
    for folder in ["scripts", "packaging"]:
        os.makedirs(os.path.join(root, folder))
    shutil.copy(os.path.join(SOURCE, "scripts/demo.sh"), os.path.join(root, "scripts"))
    shutil.copy(os.path.join(SOURCE, "packaging/demo.txt"), os.path.join(root, "packaging"))
    for program in PROGRAMS:
        os.makedirs(os.path.dirname(os.path.join(root, "build", program)), exist_ok=True)
        os.symlink(os.path.join(BUILD, program), os.path.join(root, "build", program))


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


class Terminal:
    """The demo in a pseudo-terminal, as a user's terminal runs it."""

    def __init__(self, root, env):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(root)
            os.execve("/bin/bash", ["bash", "-c", ". scripts/demo.sh && fernwink_demo build/src/fernwink"], env)
        self.text = ""
        self.status = None

    def pump(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if ready:
                try:
                    self.text += os.read(self.fd, 4096).decode(errors="replace")
                except OSError:
                    return

    def wait_for(self, part, seconds, count=1):
        end = time.time() + seconds
        while self.text.count(part) < count and time.time() < end:
            self.pump(0.1)
        return self.text.count(part) >= count

    def type(self, keys):
        os.write(self.fd, keys.encode())

    def ended(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.pump(0.1)
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.status = status
                return True
        return False


def pointer(env):
    out = subprocess.run(["xdotool", "getmouselocation"], env=env, capture_output=True, text=True).stdout
    fields = dict(part.split(":") for part in out.split() if ":" in part)
    return int(fields["x"]), int(fields["y"])


def demo_fernwinks(root):
    """The demo's Fernwink processes, by the program folder they were started with."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if f"FERNWINK_HOME={root}/build/demo".encode() in f.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            pass
    return found


def fernwink_runs(root):
    return bool(demo_fernwinks(root))


def main():
    root = tempfile.mkdtemp(prefix="fernwink-demo-test-")
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, TERM="dumb")
    env.pop("WAYLAND_DISPLAY", None)
    terminal = None
    try:
        make_tree(root)
        subprocess.run(["xdotool", "mousemove", "512", "384"], env=env, check=True)
        terminal = Terminal(root, env)
        check(terminal.wait_for("key reporting on", 30), "Fernwink switches the phone's key reporting on")

        terminal.type("6")
        check(terminal.wait_for("6 held down: +CKEV: 6,1", 5), "the terminal shows the key held down")
        time.sleep(1.5)
        moved = pointer(env)
        check(moved[0] > 512 + 5 and moved[1] == 384, f"a held 6 moves the pointer right: {moved}")
        terminal.type(" ")
        check(terminal.wait_for("6 let go: +CKEV: 6,0", 5), "the terminal shows the key let go")
        # A move already on its way may land after the release: the pointer
        # must come to rest, two readings a second apart the same, soon.
        readings = [pointer(env)]
        for _ in range(10):
            time.sleep(1.0)
            readings.append(pointer(env))
            if readings[-1] == readings[-2]:
                break
        check(readings[-1] == readings[-2], f"the pointer stops once the key is let go: {readings}")

        terminal.type("q")
        check(terminal.wait_for("Enter switches the phone on again, x ends the demo", 5), "q switches the phone off")
        time.sleep(1.5)
        check(fernwink_runs(root), "Fernwink goes on without its phone")
        terminal.type("\r")
        check(terminal.wait_for("key reporting on", 30, count=2), "Fernwink reaches the phone again")

        terminal.type("q")
        check(terminal.wait_for("Enter switches the phone on again", 5, count=2), "q switches the phone off again")
        terminal.type("x")
        check(terminal.ended(15), "x ends the demo")
        check(terminal.status == 0, f"the demo's exit status: {terminal.status}")
        end = time.time() + 10
        while fernwink_runs(root) and time.time() < end:
            time.sleep(0.1)
        check(not fernwink_runs(root), "Fernwink ends with the demo")

        log_path = os.path.join(root, "build/demo/fernwink-stderr.log")
        check("fernwink-stderr.log" in terminal.text, "the terminal names Fernwink's log file")
        log = open(log_path, errors="replace").read() if os.path.exists(log_path) else ""
        check("fernwink: program folder " + root + "/build/demo" in log, "Fernwink's messages are in its log file")
        lines = terminal.text.replace("\r", "").split("\n")
        check(not [line for line in lines if line.startswith("fernwink:")],
              "no log line of Fernwink in the phone's terminal")
    finally:
        if terminal and terminal.status is None:
            os.kill(terminal.pid, 9)
            os.waitpid(terminal.pid, 0)
        for pid in demo_fernwinks(root):
            os.kill(pid, 9)
        server.terminate()
        server.wait()
        shutil.rmtree(root, ignore_errors=True)
    if failures:
        print("--- the terminal:\n" + (terminal.text if terminal else ""))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
