#!/usr/bin/python3
"""The program against its window system, on an X display of its own without
a window manager (where nothing else keeps order):
- a message box opened during the start-up stays in front of the main menu and
  the backdrop that open while it is shown;
- windows destroyed by another client are unloaded like closed ones, and the
  program ends with its last window;
- `zelmo --lesson FILE` opens that lesson (its number in the captions);
- the backdrop shows its colour wherever it is uncovered, also where a window
  was destroyed over it.

    window_system_test.py <zelmo binary>
"""

import os
import re
import subprocess
import sys

from Xlib import X
from Xlib import display as xdisplay

from desktop import Desktop, wait_for

ZELMO = sys.argv[1]
failures = []


def check(ok, message):
    print(("ok      " if ok else "FAILED  ") + message)
    if not ok:
        failures.append(message)


def windows(d, name):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=d.env,
                         capture_output=True, text=True).stdout
    return out.split()


def stacking(d):
    """The root's children, topmost first."""
    out = subprocess.run(["xwininfo", "-root", "-children"], env=d.env, capture_output=True,
                         text=True).stdout
    return [str(int(w, 16)) for w in re.findall(r"^\s+(0x[0-9a-f]+)", out, re.M)]


BACKDROP = 0xE0E0E0


def pixel(d, x, y):
    """The screen's colour at (x, y), as 0xRRGGBB."""
    dpy = xdisplay.Display(d.env["DISPLAY"])
    try:
        raw = dpy.screen().root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    finally:
        dpy.close()
    return raw[2] << 16 | raw[1] << 8 | raw[0]


def shows_backdrop(d, x, y):
    """Whether (x, y) takes the backdrop's colour within a few seconds."""
    try:
        return wait_for("the backdrop's colour", lambda: pixel(d, x, y) == BACKDROP, 5)
    except AssertionError:
        return False


def position(d, window):
    info = subprocess.run(["xwininfo", "-id", window], env=d.env, capture_output=True, text=True).stdout
    return tuple(int(re.search(r"Absolute upper-left %s:\s+(-?\d+)" % a, info).group(1)) for a in "XY")


with Desktop() as d:
    zelmo = d.start([ZELMO])
    splash = wait_for("the start-up window", lambda: windows(d, "About Zelmo"), 10)[0]
    x, y = position(d, splash)
    d.xdotool("mousemove", str(x + 332), str(y + 196), "click", "1")  # the notepad
    box = wait_for("the information box", lambda: windows(d, "^About Zelmo!$"), 5)[0]
    menu = wait_for("the main menu", lambda: windows(d, "8. lecke"), 5)[0]
    backdrop = wait_for("the backdrop", lambda: windows(d, "Z E L M O"), 5)[0]
    order = stacking(d)
    check(order.index(box) < order.index(menu) and order.index(box) < order.index(backdrop),
          "the box opened during the start-up is in front of the menu and the backdrop")
    d.key("Return")
    wait_for("the box to close", lambda: not windows(d, "^About Zelmo!$"), 5)

    check(shows_backdrop(d, 2, 2) and shows_backdrop(d, 1277, 1021),
          "the backdrop shows its colour in the screen's corners")
    mx, my = position(d, menu)
    d.xdotool("windowclose", menu)  # XDestroyWindow, from another client
    # The backdrop is the last window: the program ends only once it is gone too.
    check(zelmo.poll() is None and backdrop in windows(d, "Z E L M O"),
          "the program goes on with the backdrop after the menu is destroyed")
    check(shows_backdrop(d, mx + 40, my + 40),
          "the backdrop shows its colour where the menu was (0x%06X)" % pixel(d, mx + 40, my + 40))
    d.xdotool("windowclose", backdrop)
    try:
        zelmo.wait(5)
    except subprocess.TimeoutExpired:
        zelmo.kill()
    check(zelmo.returncode == 0, "the program ends when its last window is destroyed (exit %s)"
          % zelmo.returncode)

# Another lesson: the example lesson's menu, captioned with its number.
LESSON9 = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "examples",
                       "lesson09.toml")
with Desktop() as d:
    zelmo = d.start([ZELMO, "--lesson", LESSON9])
    menu = wait_for("the main menu of lesson 9", lambda: windows(d, "   ---   9[.] lecke$"), 20)[0]
    backdrop = wait_for("the backdrop", lambda: windows(d, "Z E L M O"), 5)[0]
    check(not windows(d, "8[.] lecke"), "no window of lesson 8 with --lesson")
    d.xdotool("windowclose", menu)
    d.xdotool("windowclose", backdrop)
    try:
        zelmo.wait(5)
    except subprocess.TimeoutExpired:
        zelmo.kill()
    check(zelmo.returncode == 0, "zelmo --lesson ends with its last window (exit %s)" % zelmo.returncode)

sys.exit(1 if failures else 0)
