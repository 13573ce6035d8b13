#!/usr/bin/python3
"""What the window system has of the program's windows, read from the X server:
- On Top off and on again, with openbox and without a window manager: the
  exercise window stays mapped, viewable, focused and above the backdrop, and
  openbox keeps it above other windows only while the option is checked;
- the frame each window asks for, and what openbox offers on it;
- a window destroyed by another client while a message box is up, and a message
  box destroyed by another client: the program goes on without a crash, as after
  OK. Built with the sanitizers, any report on stderr fails the test.

    window_manager_test.py <zelmo binary>
"""

import re
import subprocess
import sys
import tempfile

from Xlib import X, display as xdisplay

from desktop import Desktop, wait_for

ZELMO = sys.argv[1]
failures = []

# The Motif function bits of _MOTIF_WM_HINTS.
FUNC_RESIZE, FUNC_MOVE, FUNC_MINIMIZE, FUNC_MAXIMIZE, FUNC_CLOSE = 2, 4, 8, 16, 32


def check(ok, message):
    print(("ok      " if ok else "FAILED  ") + message)
    if not ok:
        failures.append(message)


class Session:
    """The program on a desktop, watched through an X connection of the test's own."""

    def __init__(self, d):
        self.d = d
        self.stderr = tempfile.TemporaryFile()
        self.zelmo = d.start([ZELMO], stderr=self.stderr)
        self.x = xdisplay.Display(d.env["DISPLAY"])
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.atom = self.x.intern_atom

    def windows(self, name):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                             env=self.d.env, capture_output=True, text=True).stdout
        return [int(w) for w in out.split()]

    def wait_window(self, name, timeout=10):
        return wait_for(name, lambda: self.windows(name), timeout)[0]

    def prop(self, window, name):
        p = self.x.create_resource_object("window", window).get_full_property(
            self.atom(name), X.AnyPropertyType)
        return list(p.value) if p else []

    def atoms(self, window, name):
        return {self.x.get_atom_name(a) for a in self.prop(window, name)}

    def viewable(self, window):
        w = self.x.create_resource_object("window", window)
        return w.get_attributes().map_state == X.IsViewable

    def focused(self, window):
        """The input focus is in the window (or a window inside it)."""
        focus = self.x.get_input_focus().focus
        while focus and focus != X.NONE and focus.id != self.root.id:
            if focus.id == window:
                return True
            focus = focus.query_tree().parent
        return False

    def frame(self, window):
        """The root's child that holds the window (its frame under a window manager)."""
        w = self.x.create_resource_object("window", window)
        while True:
            parent = w.query_tree().parent
            if parent.id == self.root.id:
                return w.id
            w = parent

    def above(self, upper, lower):
        order = [c.id for c in self.root.query_tree().children]  # bottom to top
        return order.index(self.frame(upper)) > order.index(self.frame(lower))

    def new_window(self, name, before, what):
        return wait_for(what, lambda: list(set(self.windows(name)) - before))[0]

    def handled(self, name):
        """Opens How to... in the exercise window in front and closes it again:
        once the box has come and gone, the program has handled every key sent
        before."""
        before = set(self.windows(name))
        self.d.key("alt+h", "Return")
        box = self.new_window(name, before, "the How-to box")
        self.d.key("Return")
        wait_for("the How-to box to close", lambda: box not in self.windows(name))
        return True

    def finish(self):
        if self.zelmo.poll() is None:
            self.zelmo.terminate()
            self.zelmo.wait(10)
        self.stderr.seek(0)
        err = self.stderr.read().decode(errors="replace")
        check("Sanitizer" not in err and "runtime error" not in err,
              "no sanitizer report" + ("" if "Sanitizer" not in err else ":\n" + err[-3000:]))
        # A wrong answer beeps without a sound card here: the terminal stays quiet.
        check(not err.strip(), "nothing on the terminal" + (":\n" + err[-2000:] if err.strip() else ""))
        return err


def on_top(window_manager):
    where = "under openbox" if window_manager else "without a window manager"
    with Desktop(window_manager=window_manager) as d:
        s = Session(d)
        s.wait_window("8. lecke$")
        backdrop = s.wait_window("Z E L M O")
        d.key("alt+1")
        drill = s.wait_window("8. lecke: 1.$")
        wait_for("the drill to take the focus", lambda: s.focused(drill))
        for step, topmost in (("opened", True), ("On Top chosen", False),
                              ("On Top chosen again", True)):
            if step != "opened":
                d.key("alt+o", "Return")
            if window_manager:
                wait_for("_NET_WM_STATE_ABOVE " + ("set" if topmost else "cleared"), lambda:
                         ("_NET_WM_STATE_ABOVE" in s.atoms(drill, "_NET_WM_STATE")) == topmost)
            check(s.handled("8. lecke: 1.$"), "%s, %s: the program takes keys" % (where, step))
            check(s.viewable(drill) and drill in s.windows("8. lecke: 1.$"),
                  "%s, %s: the drill window is mapped and viewable" % (where, step))
            check(wait_for("focus", lambda: s.focused(drill), 3),
                  "%s, %s: the drill window has the focus" % (where, step))
            check(s.above(drill, backdrop), "%s, %s: the drill window is above the backdrop"
                  % (where, step))
        s.finish()


def frames():
    """What each window asks of the window manager, and what openbox offers."""
    with Desktop(window_manager=True) as d:
        s = Session(d)

        def offers(window, name, close, expect_motif_close):
            actions = wait_for("openbox's actions on " + name,
                               lambda: s.atoms(window, "_NET_WM_ALLOWED_ACTIONS"))
            motif = s.prop(window, "_MOTIF_WM_HINTS")
            functions = motif[1] if len(motif) > 1 and motif[0] & 1 else None
            check(("_NET_WM_ACTION_CLOSE" in actions) == close,
                  "%s: openbox %s a close button" % (name, "offers" if close else "offers no"))
            check(not actions & {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                 "_NET_WM_ACTION_RESIZE"},
                  "%s: no maximise, no resizing (%s)" % (name, ", ".join(sorted(actions))))
            check(functions is not None and not functions & (FUNC_MINIMIZE | FUNC_MAXIMIZE |
                                                             FUNC_RESIZE)
                  and bool(functions & FUNC_CLOSE) == expect_motif_close,
                  "%s: the window asks for %s, no minimise or maximise" %
                  (name, "a close button" if expect_motif_close else "no close button"))
            return actions

        splash = s.wait_window("About Zelmo!$")
        actions = offers(splash, "start-up window", close=False, expect_motif_close=False)
        check("_NET_WM_ACTION_MINIMIZE" not in actions, "start-up window: no minimise")
        check("_NET_WM_WINDOW_TYPE_SPLASH" in s.atoms(splash, "_NET_WM_WINDOW_TYPE"),
              "start-up window: a splash")
        menu = s.wait_window("8. lecke$")
        offers(menu, "main menu", close=True, expect_motif_close=True)
        backdrop = s.wait_window("Z E L M O")
        check({"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"} <=
              s.atoms(backdrop, "_NET_WM_STATE"), "backdrop: maximised")
        d.key("alt+h", "Return")  # About...
        about = s.wait_window("About Zelmo!$")
        # Openbox lets no hint take a normal window's close button away.
        offers(about, "About window", close=True, expect_motif_close=False)
        d.key("Return")  # OK
        wait_for("About to close", lambda: not s.windows("About Zelmo!$"))
        for key, title, name in (("alt+1", "8. lecke: 1.$", "exercise 1"),
                                 ("alt+e", "8. lecke$", None),
                                 ("alt+3", "8. lecke: 3.$", "exercise 3"),
                                 ("alt+4", "8. lecke: 4.$", "exercise 4")):
            d.key(key)
            window = s.wait_window(title)
            if name:
                offers(window, name, close=True, expect_motif_close=True)
        before = set(s.windows("lecke"))
        d.key("alt+h", "Return")  # How to...
        box = wait_for("the How-to box", lambda: list(set(s.windows("lecke")) - before))[0]
        offers(box, "message box", close=True, expect_motif_close=True)
        d.key("Return")
        s.finish()


def destroyed_under_a_box():
    """A wrong answer's box is up; another client destroys first the exercise
    window, then (in a second round) the box itself."""
    with Desktop() as d:
        s = Session(d)
        s.wait_window("8. lecke$")
        backdrop = s.wait_window("Z E L M O")

        def wrong_answer_box():
            wait_for("the drill to take the focus", lambda: s.focused(drill))
            d.key("alt+s")
            # Keys typed while the drill is still settling may miss the box: try again.
            for attempt in range(3):
                before = set(s.windows("8. lecke"))
                d.type_text("x")
                d.key("Return")
                try:
                    return wait_for("the wrong-answer box",
                                    lambda: list(set(s.windows("8. lecke")) - before), 3)[0]
                except AssertionError:
                    if attempt == 2:
                        raise

        d.key("alt+1")
        drill = s.wait_window("8. lecke: 1.$")
        box = wrong_answer_box()
        d.xdotool("windowclose", str(drill))
        wait_for("the exercise window to go", lambda: drill not in s.windows("8. lecke"))
        check(s.viewable(box), "the box is still shown after its window is destroyed")
        d.key("Return")
        wait_for("the box to close on OK", lambda: box not in s.windows("8. lecke"))
        check(s.zelmo.poll() is None and s.viewable(backdrop),
              "the program goes on with the backdrop after OK")
        check(not s.windows("8. lecke: 1.$"), "the destroyed exercise window stays closed")
        d.xdotool("windowclose", str(backdrop))
        s.zelmo.wait(10)
        check(s.zelmo.returncode == 0, "the program ends with its last window (exit %s)"
              % s.zelmo.returncode)
        s.finish()

    with Desktop() as d:
        s = Session(d)
        s.wait_window("8. lecke$")
        d.key("alt+1")
        drill = s.wait_window("8. lecke: 1.$")
        box = wrong_answer_box()
        d.xdotool("windowclose", str(box))
        wait_for("the box to go", lambda: box not in s.windows("8. lecke"))
        before = set(s.windows("8. lecke"))
        d.key("alt+u")  # Solution: the drill takes input again
        solution = wait_for("the solution box", lambda: list(set(s.windows("8. lecke")) - before),
                            5)
        check(bool(solution), "the drill takes input again, as after OK")
        d.key("Return")
        wait_for("the solution box to close", lambda: solution[0] not in s.windows("8. lecke"))
        d.key("alt+e")
        check(bool(s.wait_window("8. lecke$")), "Close brings the main menu back")
        s.finish()


on_top(window_manager=False)
on_top(window_manager=True)
frames()
destroyed_under_a_box()
sys.exit(1 if failures else 0)
