#!/usr/bin/python3
"""Screenshots of the Win32 windows as the X server shows them: runs the
window program under wine, grabs each window it shows from the screen
with ImageMagick's import, and checks that the window is there with its
caption and the size the model asks for, and that it is not blank.
The PNGs stay in the folder given, to be looked at."""
import os
import subprocess
import sys


def x_windows(display):
    out = subprocess.run(["xwininfo", "-root", "-tree"], env={**os.environ, "DISPLAY": display},
                         capture_output=True, text=True, check=True).stdout
    return out


def x_window_fits(row, caption, widths, height):
    """A row of xwininfo's tree: 0x... "NAME": (...)  WxH+X+Y  +X+Y"""
    named = f'"{caption}":' in row if caption else "(has no name)" in row
    if not named:
        return False
    for word in row.split():
        if "x" in word and "+" in word and word[0].isdigit():
            w, rest = word.split("x", 1)
            h = rest.split("+", 1)[0]
            return int(w) in widths and int(h) >= height
    return False


def colours(path):
    return int(subprocess.run(["identify", "-format", "%k", path], capture_output=True, text=True,
                              check=True).stdout.strip())


def main():
    folder, command = sys.argv[1], sys.argv[2:]
    os.makedirs(folder, exist_ok=True)
    display = os.environ["DISPLAY"]
    program = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    failures = []
    seen = 0
    while True:
        line = program.stdout.readline()
        if not line or line.strip() == "done":
            break
        if not line.startswith("window "):
            continue
        _, name, left, top, width, height = line.split()
        _, client_width, client_height = program.stdout.readline().split()
        caption = program.stdout.readline().rstrip("\n")[len("caption "):]
        left, top, width, height = int(left), int(top), int(width), int(height)
        path = os.path.join(folder, name + ".png")
        # Without a window manager wine's X window is the client area with
        # the menu bar (the main window), or the whole frame it draws itself
        # (tool windows): as wide as one of them, at least as high as the
        # model's client area.
        tree = x_windows(display)
        widths = (int(client_width), width)
        fitting = [row.split()[0] for row in tree.splitlines() if x_window_fits(row, caption, widths, int(client_height))]
        if not fitting:
            failures.append(f"{name}: no X window \"{caption}\" with a client area of {client_width}x{client_height}")
            fitting = ["root"]
        subprocess.run(["import", "-window", fitting[0], path], env={**os.environ, "DISPLAY": display}, check=True)
        found = colours(path)
        if found <= 3:
            failures.append(f"{name}: {found} colours, blank")
        print(f"{name}: {width}x{height} at {left},{top} \"{caption}\", {found} colours -> {path}")
        seen += 1
        program.stdin.write("next\n")
        program.stdin.flush()
    program.stdin.close()
    code = program.wait(timeout=30)
    if seen != 8:
        failures.append(f"{seen} windows shown of 8")
    if code != 0:
        failures.append(f"the window program ended with {code}")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
