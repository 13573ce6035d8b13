#!/usr/bin/python3
"""Zelmo with the real Orca screen reader: the program on a private X display
with a window manager, its own D-Bus session and AT-SPI bus, and an Orca of
its own (tests/desktop/orca_session.py). Real key events only (XTest through
xdotool). Every step is judged by what Orca said, and each task is read from
that speech alone: the test takes the task from the transcript, asks Solution
and reads the answer from the spoken message box, types it, and checks that
the next task is spoken without a key press. It prints the transcript of
every step it judged.

    orca_test.py <zelmo binary>
"""

import re
import sys
import time

from desktop import MENU, Desktop, english_keys, text_pattern
from orca_session import Orca

errors = []
table = []  # (row, transcript)

TASK = re.compile(text_pattern("TaskOf", r"(\d+)", r"(\d+)") + r"\. (.*)")
SOLUTION = re.compile(text_pattern("SolutionIs", r"(.*?)") + r"\.?$")
GAP = re.compile(text_pattern("GapName", r"(\d+)", r"(\d+)", ""))


def check(ok, message):
    if not ok:
        errors.append(message)
        print("  FAILED:", message)
    return ok


def said(spoken):
    return " | ".join(spoken)


class Run:
    start = "alt+s"  # the keys that press Start
    solution_keys = "alt+u"  # the keys that press Solution in the box one types in
    story_start = "alt+s"  # Start, from the person list

    def __init__(self, d, orca):
        self.d, self.orca = d, orca

    def step(self, keys, until, what, timeout=10.0, row=None, must=True):
        """Presses keys (or types text) and waits for speech that matches
        `until` (a fault if it does not come, unless not `must`)."""
        mark = self.orca.mark()
        if isinstance(keys, str) and keys.startswith("type:"):
            self.d.type_text(keys[5:])
        else:
            self.d.key(*keys.split())
        try:
            spoken = self.orca.wait_for_speech(lambda t: re.search(until, t), timeout, mark, what)
        except AssertionError as e:
            spoken = self.orca.spoken_since(mark)
            check(not must, "%s: %s" % (what, e))
        if row:
            table.append((row, said(spoken)))
        return spoken

    def task(self, spoken, what):
        """The task as Orca said it: (number, of, text)."""
        for u in reversed(spoken):
            m = TASK.search(u)
            if m:
                return int(m.group(1)), int(m.group(2)), m.group(3)
        check(False, "%s: no task spoken in %r" % (what, spoken))
        return None

    def ask_solution(self):
        """Presses Solution (its access key); returns the speech."""
        return self.step(self.solution_keys, text_pattern("SolutionIs", ".*"), "the solution box")

    def solution(self):
        """Asks Solution and reads the answer from the spoken box; closes it."""
        spoken = self.ask_solution()
        answer = None
        for u in spoken:
            m = SOLUTION.search(u)
            if m:
                answer = m.group(1)
        spoken = self.step("Return", r"(Answer|Gap \d+ of \d+)", "back from the box")
        return answer

    def answer_task(self, text, row=None):
        """Types `text` into the focused box and presses Enter; returns the speech."""
        mark = self.orca.mark()
        self.d.type_text(text)
        # Every key has been through Orca (its echo said) before Enter.
        self.orca.quiet(mark, settle=0.8)
        return self.step("Return", r"(Task \d+ of \d+|Gap \d+ of \d+|accomplished|[Ww]rong)",
                         "after the answer", row=row)


CONTROL = r"(push button|text|combo box|entry|menu)"


def find(r, keys, pattern, what, presses=16):
    """Presses keys until the last control Orca names matches `pattern`.
    Speech can come late (a focus the browser reports only at the next key),
    so a match counts once Orca has settled and nothing named another control
    after it."""
    for _ in range(presses):
        mark = r.orca.mark()
        spoken = r.step(keys, CONTROL, what, timeout=4, must=False)
        if not re.search(pattern, said(spoken)):
            continue
        settled = r.orca.quiet(mark)
        named = [u for u in settled if re.search(CONTROL, u)]
        if named and re.search(pattern, named[-1]):
            return settled
    check(False, "%s: never spoken" % what)
    return []


def keypad(r):
    """Char shows the keys, told by name; Tab from the answer box reaches the
    first letter; Enter types it into the box, and the focus is back there."""
    find(r, "Tab", r"Char: show or hide", "Tab to Char")
    r.step("space", r"á, key apostrophe; é, key semicolon", "Char pressed",
           row="Char pressed: the keys told")
    find(r, "shift+Tab", r"Answer text", "Shift+Tab back to the answer box")
    r.step("Tab", r"á, key apostrophe push button", "Tab after the box",
           row="Tab after the answer box: the first letter, a button")
    r.step("Tab", r"é, key semicolon push button", "Tab to the next letter")
    spoken = r.step("Return", r"Answer text", "Enter on a letter",
                    row="Enter on a letter: the focus back in the box, the letter in it")
    check(re.search(r"Answer text.*é", said(spoken)), "the letter not in the box: %r" % spoken)
    r.step("BackSpace", r"backspace", "the letter deleted")


def drill_run(r, count, first_row, next_row, label, extra=None, start=None):
    """Presses Start (`start`, or the run's keys for it) and answers `count`
    tasks of the drill from speech alone; returns how many were answered."""
    spoken = r.step(start or r.start, r"Task 1 of \d+\. .*…", label + ": Start", row=first_row)
    if extra:
        extra(r)
    answered = 0
    for n in range(count):
        task = r.task(spoken, label)
        if not task:
            return spoken
        number, total, text = task
        check(number == n + 1, "%s: task %d spoken as %d" % (label, n + 1, number))
        answer = r.solution()
        if not check(answer, "%s: no solution spoken" % label):
            return spoken
        print("  %-6s %2d/%d  %-70s -> %s" % (label, number, total, text[:70], answer))
        last = number == total
        spoken = r.answer_task(answer, row=next_row if n == 0 else None)
        answered += 1
        if last:
            check("accomplished" in said(spoken), "%s: no end-of-run box: %r" % (label, spoken))
            r.step("Return", r"(Restart|Start|frame|Answer)", label + ": box closed")
            break
        check(re.search(r"Task %d of" % (number + 1), said(spoken)),
              "%s: the next task was not spoken after a right answer: %r" % (label, spoken))
    return answered


def story(r, key, title, gaps, label):
    """Opens the story (keys, or a function that does), then the person list,
    Start, Tab and Shift+Tab between gaps and the first `gaps` gaps."""
    if callable(key):
        key(r)
    else:
        r.step(key, re.escape(title), label + ": opened")
    # The person list: Tab to it, its name and value; Down speaks the next person.
    found = None
    for _ in range(40):
        spoken = r.step("Tab", r".", label + ": Tab", timeout=4)
        if "Ki?" in said(spoken):
            found = said(spoken)
            break
    table.append(("%s: the person list \"Ki?\"" % label, found or ""))
    check(found and re.search(r"Ki\?.*combo box.*\S", found) and
          ("Kati és Péter" in found or "Nagy János" in found),
          "%s: the person list without its value: %r" % (label, found))
    spoken = r.step("Down", r"(én|\(Én\)|Mi|mi)", label + ": Down in the list",
                    row="%s: Down in the person list" % label)
    person = re.sub(r"\W+$", "", spoken[-1]) if spoken else ""
    check(person and sum(u.startswith(person) for u in spoken) == 1,
          "%s: the new person not said once: %r" % (label, spoken))
    r.step("Up", r"(Kati és Péter|Nagy János)", label + ": Up in the list")
    spoken = r.step(r.story_start, r"Gap 1 of \d+, .*\. .*…", label + ": Start",
                    row="%s: Start, the first gap with its words" % label)
    # Tab from the first gap to the next one and Shift+Tab back: every press
    # speaks the control that took the focus, every gap with its words.
    tabs = []
    for keys in ("Tab", "shift+Tab"):
        for _ in range(12):
            s = r.step(keys, r"(push button|combo box|Gap \d+ of)", "%s: %s" % (label, keys),
                       timeout=5)
            tabs.append("%s: %s" % (keys, said(s)))
            m = re.search(r"Gap (\d+) of \d+, .*\| ([^|]*…[^|]*)", said(s))
            if "Gap " in said(s):
                check(m, "%s: a gap spoken without its words: %r" % (label, s))
                break
        spoken = s
    table.append(("%s: Tab and Shift+Tab between gaps" % label, " || ".join(tabs)))
    check(re.search(r"Gap 1 of", said(spoken)), "%s: Shift+Tab did not come back to gap 1" % label)
    for n in range(gaps):
        m = None
        for u in reversed(spoken):
            m = GAP.search(u)
            if m:
                break
        if not check(m, "%s: no gap spoken: %r" % (label, spoken)):
            return
        words = next((u for u in spoken if "…" in u), "")
        answer = r.solution()
        if not check(answer, "%s: no solution spoken" % label):
            return
        print("  %-8s gap %2s: %-60s -> %s" % (label, m.group(1), words[:60], answer))
        r.d.key("ctrl+a")
        spoken = r.answer_task(answer, row="%s: a right answer, the next gap" % label
                               if n == 0 else None)
        check(re.search(r"Gap %d of" % (int(m.group(1)) + 1), said(spoken)),
              "%s: the next gap was not spoken: %r" % (label, spoken))


def main():
    sys.stdout.reconfigure(line_buffering=True)
    zelmo_binary = sys.argv[1]
    # The parts to run (all by default): ex1, plus, 2a, story3, story4.
    parts = set(sys.argv[2].split(",")) if len(sys.argv) > 2 else {"ex1", "plus", "2a", "story3", "story4"}
    start = time.monotonic()
    with Desktop(window_manager=True, screen_reader_bus=True) as d:
        with Orca(d) as orca:
            r = Run(d, orca)
            zelmo = d.start([zelmo_binary], stderr=None)
            orca.wait_for_speech(lambda t: "Exercise 1" in t, 30, 0, "the main menu")
            r.step("Return", r"Start push button", "exercise 1 opened",
                   row="opening exercise 1: the window and its first control")
            def where_am_i_and_keypad(r):
                r.step("KP_Enter", r"Task 1 of 19", "where am I",
                       row="exercise 1, where am I: the task again")
                keypad(r)
            if "ex1" in parts:
                done = drill_run(r, 19, "exercise 1, Start: the first task",
                                 "exercise 1, a right answer + Enter: the next task", "ex 1",
                                 where_am_i_and_keypad)
                check(done == 19, "exercise 1: %s of 19 answered" % done)
            if "plus" in parts:
                r.step("alt+p", r".", "Plus")
                drill_run(r, 5, "Plus, Start: person and task number",
                          "Plus, a right answer: the next task with its number", "Plus")
            if "2a" in parts:
                r.step("alt+2", r"2a\. Answer the questions", "exercise 2a",
                       row="exercise 2a chosen: its heading")
                drill_run(r, 5, "exercise 2a, Start: the question and the sign",
                          "exercise 2a, a right answer: the next question", "2a")
            if "story3" in parts:
                story(r, "alt+3", MENU + ": 3.", 10, "story 3")
            if "story4" in parts:
                story(r, "alt+4", MENU + ": 4.", 10, "story 4")
            zelmo.terminate()
    elapsed = time.monotonic() - start

    print("\nWhat Orca said, row by row:")
    for row, spoken in table:
        print("- %s\n    %s" % (row, spoken))
    for row, must in (("exercise 1, Start: the first task", r"Task 1 of 19\. .+, \S+\. \.\.\.\S+\.\.\. .*…"),
                      ("exercise 1, a right answer + Enter: the next task", r"Task 2 of 19\. .*…"),
                      ("Plus, Start: person and task number", r"Task 1 of 50\. .+ person .*…"),
                      ("exercise 2a, Start: the question and the sign", r"Task 1 of 31\. .*\? (yes|no) sign\. (Igen|Nem), …")):
        if row in dict(table) or len(parts) == 5:
            check(re.search(must, dict(table).get(row, "")), "%s: %r" % (row, dict(table).get(row, "")))
    if errors:
        print("%d problems (%.0f s)" % (len(errors), elapsed))
        sys.exit(1)
    done = {"ex1": "exercise 1 (19 tasks)", "plus": "Plus (5)", "2a": "2a (5)",
            "story3": "10 gaps of story 3", "story4": "10 gaps of story 4"}
    print("Orca run passed in %.0f s: %s, answered from what Orca said" %
          (elapsed, ", ".join(v for k, v in done.items() if k in parts)))


if __name__ == "__main__":
    main()
