#!/usr/bin/python3
"""The Win32 tray icon under wine, docked in trayer and clicked from the X
side with xdotool.

Arguments: wine and the probe. Run alone on a display of its own
(cmake/wine-display.sh), which names it in DISPLAY and the prefix in
WINEPREFIX: wine's desktop process, which does the docking, starts on that
display, where trayer is the tray."""
import os
import re
import select
import subprocess
import sys
import tempfile
import time

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def until(predicate, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    return predicate()


def x(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=20).stdout


def tree_ids(windows):
    """The windows of wine's desktop process under trayer's windows."""
    found = set()
    for window in windows:
        found |= set(re.findall(r"^\s+(0x[0-9a-f]+) .*\(\"explorer\.exe\"", x("xwininfo", "-tree", "-id", window), re.M))
    return found


def root_children():
    return set(re.findall(r"^\s+(0x[0-9a-f]+) ", x("xwininfo", "-root", "-children"), re.M))


def geometry(window):
    info = x("xwininfo", "-id", window)
    if "Width:" not in info:  # the window is gone
        return (0, 0, 0, 0, False)
    get = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
    return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height"),
            "IsViewable" in info)


def pixel(window, px, py):
    out = subprocess.run(["import", "-window", window, "-format", "%%[pixel:p{%d,%d}]" % (px, py), "info:"],
                         capture_output=True, timeout=20).stdout.decode()
    return out.strip()


class Probe:
    def __init__(self, command, env):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        self.lines = []
        self.rest = b""

    def read(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([self.process.stdout], [], [], 0.1)
            if not ready:
                continue
            data = os.read(self.process.stdout.fileno(), 4096)
            if not data:
                return
            self.rest += data
            while b"\n" in self.rest:
                line, self.rest = self.rest.split(b"\n", 1)
                line = line.decode("utf-8", "replace").rstrip("\r")
                print("probe: " + line, flush=True)
                self.lines.append(line)

    def expect(self, wanted, seconds=10):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if wanted in self.lines:
                self.lines.remove(wanted)
                return True
            self.read(0.2)
        return False

    def send(self, line):
        self.process.stdin.write((line + "\n").encode())
        self.process.stdin.flush()


def main():
    command = sys.argv[1:]
    for needed in ("DISPLAY", "WINEPREFIX"):
        if not check(bool(os.environ.get(needed)), "%s is given by the display's script" % needed):
            return
    env = dict(os.environ)
    work = tempfile.mkdtemp(prefix="fernwink-tray.")
    # trayer's settings and caches stay out of the user's home.
    env["HOME"] = work
    children = []
    try:
        trayer = subprocess.Popen(["trayer", "--edge", "top", "--align", "left", "--widthtype", "request",
                                   "--height", "32", "--SetDockType", "false"], env=env)
        children.append(trayer)
        panel = until(lambda: x("xdotool", "search", "--class", "trayer").split(), 10)
        if not check(bool(panel), "trayer shows its panel"):
            return
        before = tree_ids(panel)

        probe = Probe(command, env)
        children.append(probe.process)
        if not check(probe.expect("ready available", 60), "the probe added its icon"):
            return
        docked = until(lambda: tree_ids(panel) - before, 15)
        if not check(bool(docked), "the icon is docked in trayer's panel"):
            print(x("xwininfo", "-root", "-tree"), flush=True)
            return
        # The icon is the viewable docked window with a size of its own.
        # Wine maps and paints it some time after trayer takes it in (seconds
        # on a loaded machine), and trayer may size it anew meanwhile: the
        # window and its geometry are looked up until the icon shows.
        def shows(window, names):
            gx, gy, w, h, viewable = geometry(window)
            if not (viewable and w > 4 and h > 4):
                return False
            colour = pixel(window, w // 2, h // 2)
            return any(name in colour for name in names)

        def blue(window):
            return shows(window, ("blue", "(0,0,255)"))

        def find_icon(exclude=frozenset()):
            return [window for window in sorted(tree_ids(panel) - before - exclude) if blue(window)]

        # On a loaded machine wine's docked window has been seen to miss its
        # first paint for good: after a while every window is asked to draw
        # itself again (an expose, as a desktop sends one), which shows what
        # the icon holds.
        shown = until(find_icon, 15)
        for _ in range(3):
            if shown:
                break
            x("xrefresh")
            shown = until(find_icon, 10)
        viewable = [window for window in sorted(docked) if geometry(window)[4]]
        if not check(bool(shown), "the icon starts blue: " +
                     ", ".join(pixel(w, geometry(w)[2] // 2, geometry(w)[3] // 2) for w in viewable)):
            return
        icon = shown[0]
        docked = tree_ids(panel) - before
        gx, gy, w, h, _ = geometry(icon)
        centre = (w // 2, h // 2)

        x("xdotool", "mousemove", str(gx + centre[0]), str(gy + centre[1]), "click", "1")
        check(probe.expect("click"), "a left click reaches the click handler")

        x("xdotool", "mousemove", str(gx + centre[0]), str(gy + centre[1]), "click", "--repeat", "2", "1")
        # Two button releases and the double click between them.
        check(all(probe.expect("click", 5) for _ in range(3)), "a double click restores as well")

        probe.send("icon green")
        check(probe.expect("icon green"), "the picture is changed")
        check(until(lambda: "(0,255,0)" in pixel(icon, *centre) or "lime" in pixel(icon, *centre), 5),
              "the docked icon shows green: " + pixel(icon, *centre))

        top = root_children()
        x("xdotool", "mousemove", str(gx + centre[0]), str(gy + centre[1]), "click", "3")
        menu = until(lambda: [m for m in root_children() - top if geometry(m)[4]], 10)
        if check(bool(menu), "a right click opens the tray menu"):
            mx, my, mw, mh, _ = geometry(menu[0])
            check(mh > 40, "the menu holds its items: %dx%d" % (mw, mh))
            # The first item, "Развернуть", a few pixels into the menu.
            x("xdotool", "mousemove", str(mx + mw // 2), str(my + 8), "click", "1")
            check(probe.expect("menu Maximieren1"), "choosing the first item performs Maximieren1")
            check(until(lambda: not geometry(menu[0])[4], 5), "the menu closes after the choice")

        probe.send("taskbar hide")
        check(probe.expect("taskbar 1 0"), "hiding the taskbar button makes the main window a tool window")
        probe.send("taskbar show")
        check(probe.expect("taskbar 0 1"), "showing it makes the window an application window again")

        # A shell that starts again holds no icon and tells every top-level
        # window; the icon comes back with the picture it had.
        old = tree_ids(panel) - before
        probe.send("shell restart")
        check(probe.expect("shell restarted"), "the shell's restart is played")
        back = until(lambda: [w for w in sorted(tree_ids(panel) - before - old)
                              if shows(w, ("(0,255,0)", "lime"))], 20)
        check(bool(back), "after the shell's restart the icon is back, green")
        docked = tree_ids(panel) - before

        probe.send("quit")
        check(probe.expect("gone"), "the probe ends")
        check(until(lambda: not (tree_ids(panel) & docked), 10), "the icon leaves the panel at the end")
        reports = [line for line in probe.lines if line.startswith("report")]
        check(not reports, "no failure reported: %s" % reports)
        probe.process.wait(timeout=30)
    finally:
        for child in reversed(children):
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    child.kill()
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # a failing step of the test, not a skip
        check(False, repr(error))
    sys.exit(1 if failures else 0)
