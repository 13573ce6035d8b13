#!/usr/bin/python3
"""Zelmo through a screen reader's eyes: the real program on a private X
display with the AT-SPI bus. Reading nothing but the accessibility tree (and
typing on the keyboard as a learner does), it answers a whole run of
exercise 2a and a stretch of story 3, and checks the names and descriptions
of every control of every window. It prints what it read.

    screen_reader_test.py <zelmo binary> [number of story gaps to answer]
"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from desktop import MENU, Desktop, fill, texts, wait_for

ZELMO = sys.argv[1]
STORY_GAPS = int(sys.argv[2]) if len(sys.argv) > 2 else 36

# Names that tell a learner nothing.
PLACEHOLDER = re.compile(r"(sketch\d|person\d|sign\d|logo\d|icon\d|arrow(left|right)|exercisebook|"
                         r"pointinghand|piece \d|^(Text|Label|Image|Command|Combo)\d)")

# What some controls of each window must say: (role, name, description);
# None matches anything.
EXPECTED = {
    "menu": [
        ("push button", "Exercise 1: put in the right verb form", None),
        ("push button", "Exercise 2a: answer the questions", None),
        ("label", "Choose an exercise and click the icon", None),
        ("label", "Put in the right verb form.", None),
        ("push button", "End the program", None),
    ],
    "2a": [
        ("label", "2a. Answer the question according to the sign.", "exercise"),
        ("push button", "Start", None),
        ("push button", "Solution", None),
        ("push button", "Exercise 1", None),
        ("push button", "Exercise 3", None),
        ("text", "Answer", None),
        ("text", "Solved sentences", None),
        ("label", "Go to exercise:", "heading of the exercise buttons"),
    ],
    "story3": [
        ("label", "Ki?", None),
        ("label", "Kati és Péter", "story text"),
        ("push button", "Next", None),
        ("push button", "Exercise 2a", None),
        ("push button", "Char: show or hide the Hungarian keys", None),
        ("push button", "á, key apostrophe", "types the letter into the box last focused"),
        ("push button", "ű, key backslash", "types the letter into the box last focused"),
        (None, "previous pictures", "arrow"),
        (None, "next pictures", "arrow"),
        (None, "the couple stepping out of the door; a clock at nine o'clock", "current picture of the story"),
    ],
    "about": [
        ("label", "Z E L M O !", None),
        ("label", "For more information click here:", None),
        (None, "a notepad: more information", "click for more information"),
        ("push button", "OK", None),
    ],
}

errors = []
SCREEN = (1280, 1024)
BACKDROP = texts()["BackdropCaption"]
ABOUT = texts()["AboutCaption"]
SOLUTION_PREFIX = fill("SolutionIs", "")


def check(ok, message):
    if not ok:
        errors.append(message)
        print("  FAILED:", message)


def showing(a):
    try:
        return a.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(a):
    yield a
    for i in range(a.childCount):
        child = a.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "zelmo":
            return app
    return None


def windows(role=None):
    app = application()
    if app is None:
        return []
    found = []
    for i in range(app.childCount):
        # A window that closes while it is read is simply no longer there.
        try:
            w = app.getChildAtIndex(i)
            if w is not None and showing(w) and (role is None or w.getRoleName() == role):
                found.append(w)
        except GLib.GError:
            continue
    return found


def titled(w, title):
    try:
        return w.name == title and w.getRoleName() in ("frame", "dialog")
    except GLib.GError:  # closed meanwhile
        return False


def window(title):
    return wait_for("window " + repr(title), lambda: next(
        (w for w in windows() if titled(w, title)), None))


def find(root, role=None, name=None, description=None, timeout=5.0):
    def look():
        for a in walk(root):
            if not showing(a):
                continue
            if role and a.getRoleName() != role:
                continue
            if name is not None and a.name != name:
                continue
            if description is not None and a.description != description:
                continue
            return a
        return None
    return wait_for("%s %r %r" % (role, name, description), look, timeout)


def press(a):
    action = a.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def focused(root):
    for a in walk(root):
        if showing(a) and a.getState().contains(pyatspi.STATE_FOCUSED):
            return a
    return None


def alert():
    return wait_for("a message box", lambda: next(iter(windows("alert")), None))


def alert_text(box):
    texts = [a.name for a in walk(box) if a.getRoleName() == "label" and a.name]
    return max(texts, key=len) if texts else ""


def close_alert(box):
    press(find(box, "push button", "OK"))
    wait_for("the box to close", lambda: not windows("alert"))


def managed_windows():
    """Title and frame rectangle of every window the window manager shows."""
    ids = re.findall(r"0x[0-9a-f]+", d.xprop("-root", "_NET_CLIENT_LIST"))
    shown = []
    for wid in ids:
        props = d.xprop("-id", wid, "_NET_WM_NAME", "_NET_FRAME_EXTENTS", "WM_STATE")
        name = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"', props)
        if not name or "Normal" not in props:
            continue
        info = subprocess.run(["xwininfo", "-id", wid], env=d.env, capture_output=True, text=True).stdout
        x, y = (int(re.search(r"Absolute upper-left %s:\s+(-?\d+)" % a, info).group(1)) for a in "XY")
        w, h = (int(re.search(r"%s:\s+(\d+)" % a, info).group(1)) for a in ("Width", "Height"))
        ext = [int(v) for v in re.findall(r"\d+", props.split("_NET_FRAME_EXTENTS", 1)[1].split("\n")[0])][:4]
        left, right, top, bottom = ext if len(ext) == 4 else (0, 0, 0, 0)
        shown.append((name.group(1).replace('\\"', '"'), (x - left, y - top, w + left + right, h + top + bottom)))
    return sorted(shown)


def check_captions(expected, centred=()):
    """The titles the window manager shows are exactly the captions, and the
    frames of the windows named are centred on the screen."""
    try:
        shown = wait_for("the windows %r" % (expected,), lambda: (lambda s: s if [t for t, _ in s] ==
                                                                  sorted(expected) else None)(managed_windows()), 5)
    except AssertionError:
        check(False, "title bars %r, not %r" % ([t for t, _ in managed_windows()], sorted(expected)))
        return
    print("  title bars: %s" % " | ".join(t for t, _ in shown))
    for title in centred:
        x, y, w, h = dict(shown)[title]
        centre = (x + w / 2, y + h / 2)
        check(abs(centre[0] - SCREEN[0] / 2) <= 1.5 and abs(centre[1] - SCREEN[1] / 2) <= 1.5,
              "%r: frame %r is not centred" % (title, (x, y, w, h)))


def survey(title, key, root):
    """Every showing control of a window: no placeholder names; the table."""
    print("%s (%s)" % (title.strip(), root.getRoleName()))
    seen = []
    for a in walk(root):
        if a is root or not showing(a):
            continue
        role, name, desc = a.getRoleName(), a.name, a.description
        seen.append((role, name, desc))
        check(not PLACEHOLDER.search(name), "%s: %s named %r" % (key, role, name))
        check(not PLACEHOLDER.search(desc), "%s: %s described %r" % (key, role, desc))
        if role in ("push button", "text", "combo box", "check box") and not name:
            if not (role == "combo box" and a.getRelationSet()):
                check(False, "%s: unnamed %s" % (key, role))
    for role, name, desc in EXPECTED.get(key, []):
        match = [s for s in seen if (role is None or s[0] == role) and s[1] == name and
                 (desc is None or s[2] == desc)]
        check(match, "%s: no %s %r %r" % (key, role, name, desc))
    for role, name, desc in seen:
        if name and role in ("label", "push button", "image", "icon"):
            print("   %-12s %-60s %s" % (role, name[:60], desc))


def exercise_2a():
    menu = window(MENU)
    check_captions([BACKDROP, MENU], centred=[MENU])
    survey(MENU, "menu", menu)
    press(find(menu, "push button", "Exercise 2a: answer the questions"))
    drill = window(MENU + ": 2a.")
    check_captions([BACKDROP, MENU + ": 2a."], centred=[MENU + ": 2a."])
    press(find(drill, "push button", "Start"))
    survey(drill.name, "2a", drill)
    answered = 0
    for n in range(31):
        question = find(drill, "label", description="question")
        wait_for("a question", lambda: question.name.endswith("?"))
        sign = find(drill, description="person or sign")
        check(sign.name in ("yes sign", "no sign"), "the sign is %r" % sign.name)
        answer = find(drill, "text", "Answer")
        wait_for("the answer box to have the focus", lambda: focused(drill) is not None and
                 focused(drill).name == "Answer")
        press(find(drill, "push button", "Solution"))
        box = alert()
        if n == 0:
            check_captions([BACKDROP, MENU + ": 2a.", MENU + ": 2a."])
        solution = alert_text(box).replace(SOLUTION_PREFIX, "")
        close_alert(box)
        # The sign decides the opener before the gap and where the prefix goes.
        before_gap = find(drill, "text", "Text before the gap").queryText()
        opener = before_gap.getText(0, before_gap.characterCount).strip()
        check(opener == ("Igen," if sign.name == "yes sign" else "Nem,"),
              "%r before the gap under the %s" % (opener, sign.name))
        check(solution.startswith("nem ") == (sign.name == "no sign"),
              "%r under the %s" % (solution, sign.name))
        print("  %2d  %-45s %-8s -> %s %s" % (n + 1, question.name, sign.name, opener, solution))
        wait_for("the focus back in the answer box", lambda: focused(drill) is not None and
                 focused(drill).name == "Answer")
        before = question.name
        d.type_text(solution)
        d.key("Return")
        answered += 1
        if n < 30:
            wait_for("the next question", lambda: question.name != before or windows("alert"))
            check(not windows("alert"), "a box after the right answer to %r" % before)
    box = alert()
    done = alert_text(box)
    print("  done:", done)
    check(done.startswith("This exercise has been accomplished."), "no done box: %r" % done)
    close_alert(box)
    check(answered == 31, "answered %d questions" % answered)
    return drill


def neighbours(root, gap):
    """The fixed story pieces on the gap's line, left and right of it."""
    g = gap.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    left, right = None, None
    for a in walk(root):
        if a.description != "story text" or not showing(a):
            continue
        e = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if abs((e.y + e.height / 2) - (g.y + g.height / 2)) > g.height / 2:
            continue
        shown = a.name
        if a.getRoleName() == "text":  # the one piece that is a text box
            t = a.queryText()
            shown = t.getText(0, t.characterCount)
        if e.x + e.width <= g.x + 2 and (left is None or e.x > left[0]):
            left = (e.x, shown)
        if e.x >= g.x + g.width - 2 and (right is None or e.x < right[0]):
            right = (e.x, shown)
    return (left[1] if left else ""), (right[1] if right else "")


def jump(source, button, title, key):
    """Presses a jump button; the new window has its caption, centred, and
    every control is surveyed."""
    press(find(source, "push button", button))
    target = window(title)
    check_captions([BACKDROP, title], centred=[title])
    survey(title, key, target)
    return target


def story_3(drill):
    story = jump(drill, "Exercise 3", MENU + ": 3.", "story3-start")
    press(find(story, "push button", "Char: show or hide the Hungarian keys"))
    press(find(story, "push button", "Start"))
    survey(story.name, "story3", story)
    for n in range(STORY_GAPS):
        gap = wait_for("a focused gap", lambda: (lambda f: f if f is not None and f.name.startswith("Gap ")
                                                 else None)(focused(story)))
        before, after = neighbours(story, gap)
        press(find(story, "push button", "Solution"))
        box = alert()
        solution = alert_text(box).replace(SOLUTION_PREFIX, "")
        close_alert(box)
        print("  %-24s ...%s [%s] %s..." % (gap.name, before[-30:], solution, after[:30]))
        wait_for("the focus back in the gap", lambda: focused(story) is not None and
                 focused(story).name == gap.name)
        d.key("ctrl+a")
        d.type_text(solution)
        d.key("Return")
        if n + 1 < 36:
            wait_for("the next gap", lambda: windows("alert") or (focused(story) is not None and
                                                                   focused(story).name != gap.name))
            check(not windows("alert"), "a box after the right answer in %s" % gap.name)
    if STORY_GAPS >= 36:
        box = alert()
        done = alert_text(box)
        print("  done:", done)
        check(done.startswith("This exercise has been accomplished."), "no done box: %r" % done)
        close_alert(box)
    return story


def about(story):
    menu_bar = find(story, "menu bar")
    help_menu = find(menu_bar, None, "Help")
    press(help_menu)
    press(find(help_menu, "menu item", "About", timeout=5))
    dialog = wait_for("the About window", lambda: next(
        (w for w in windows("dialog") if w.name == ABOUT), None))
    check_captions([BACKDROP, MENU + ": 3.", ABOUT], centred=[ABOUT])
    survey(dialog.name, "about", dialog)
    press(find(dialog, "push button", "OK"))


def the_other_windows(story):
    """Story 4, exercise 1 and back to the menu: each caption exact."""
    story4 = jump(story, "Exercise 4", MENU + ": 4.", "story4")
    drill = jump(story4, "Exercise 1", MENU + ": 1.", "exercise1")
    press(find(drill, "push button", "Close: back to the main menu"))
    window(MENU)
    check_captions([BACKDROP, MENU], centred=[MENU])


with Desktop(window_manager=True, screen_reader_bus=True) as d:
    zelmo = d.start([ZELMO], stderr=None)
    wait_for("the program on the accessibility bus", application, 20)
    splash = wait_for("the start-up window", lambda: next(iter(windows("dialog")), None))
    check_captions([ABOUT], centred=[ABOUT])
    survey(splash.name, "startup", splash)
    drill = exercise_2a()
    story = story_3(drill)
    about(story)
    the_other_windows(story)
    zelmo.terminate()

if errors:
    print("%d problems" % len(errors))
    sys.exit(1)
print("screen reader run: exercise 2a (31 questions) and %d gaps of story 3 answered from the tree" % STORY_GAPS)
