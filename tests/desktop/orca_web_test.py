#!/usr/bin/python3
"""Zelmo's page in Chromium (or Firefox ESR, ZELMO_BROWSER=firefox) with the
real Orca screen reader: the browser on a
private X display with a window manager, its own D-Bus session and AT-SPI bus,
and an Orca of its own (orca_session.py). Real key events only (XTest through
xdotool). The tasks are read from what Orca said, the answers taken from the
spoken Solution box. It prints the transcript of every step it judged.

    orca_web_test.py <built web folder>
"""

import functools
import json
import http.server
import os
import re
import sys
import threading
import time

from desktop import Desktop, text_pattern, texts
from orca_session import Orca
import orca_test
from orca_test import Run, check, drill_run, find, said, story

SITE = os.path.abspath(sys.argv[1])
# The parts to run (ZELMO_ORCA_PARTS, all by default); keys given after the
# folder are pressed instead, for exploring: each prints what Orca said.
STEPS = sys.argv[2:]
PARTS = os.environ.get("ZELMO_ORCA_PARTS", "ex1,plus,2a,story3,story4")
TASKS = 3  # tasks of Plus and of 2a
FIREFOX = os.environ.get("ZELMO_BROWSER") == "firefox"
BROWSER = "Firefox" if FIREFOX else "Chromium"
EX1_TASKS = int(os.environ.get("ZELMO_ORCA_EX1_TASKS", "19"))  # the whole run by default


class Site(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def serve():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def chromium(d, url):
    args = ["/usr/bin/chromium", "--user-data-dir=" + os.path.join(d.tmp, "chromium"),
            "--no-first-run", "--no-default-browser-check", "--disable-gpu",
            "--disable-background-networking", "--disable-features=Translate,MediaRouter",
            "--force-renderer-accessibility", "--password-store=basic", "--test-type",
            "--window-position=0,0", "--window-size=1200,980", "--app=" + url]
    if os.getuid() == 0:
        args.append("--no-sandbox")
    return d.start(args)


FIREFOX_PREFS = {
    "browser.shell.checkDefaultBrowser": False, "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.startup.homepage_override.mstone": "ignore", "app.update.auto": False,
    "browser.tabs.warnOnClose": False, "accessibility.force_disabled": 0,
    "browser.sessionstore.resume_from_crash": False, "network.captive-portal-service.enabled": False,
    "datareporting.policy.firstRunURL": "", "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "", "browser.startup.page": 0,
    "trailhead.firstrun.didSeeAboutWelcome": True, "browser.newtabpage.enabled": False,
}


def firefox(d, url):
    profile = os.path.join(d.tmp, "firefox")
    os.makedirs(profile, exist_ok=True)
    with open(os.path.join(profile, "user.js"), "w") as f:
        for k, v in FIREFOX_PREFS.items():
            f.write("user_pref(%s, %s);\n" % (json.dumps(k), json.dumps(v)))
    d.env["GNOME_ACCESSIBILITY"] = "1"
    return d.start(["/usr/bin/firefox-esr", "--profile", profile, "--no-remote", "--new-instance",
                    "--kiosk", url])


class PageRun(Run):
    """Start has the focus as a window opens: Enter presses it. Solution by its
    access key, from the answer box in Orca's focus mode."""

    start = "Return"


def wrong_answer(r):
    """A wrong answer: the box is read once, and Enter is back in the answer box."""
    mark = r.orca.mark()
    r.d.type_text("x")
    r.orca.quiet(mark)
    spoken = r.step("Return", re.escape(texts()["WrongAnswer"][:12]), "a wrong answer",
                    row="a message box (a wrong answer): read once")
    check(said(spoken).count(texts()["WrongAnswer"]) == 1, "the box not read once: %r" % spoken)
    r.step("Return", r"Answer entry", "back from the box", row="the box closed: back in the answer box")
    mark = r.orca.mark()
    r.d.key("BackSpace")
    r.orca.quiet(mark)


def to_button(r, name, what, keys="Tab"):
    """Tabs (in Orca's browse mode as a learner would) to the button `name`."""
    return find(r, keys, re.escape(name) + r" push button", what, presses=24)


def solution_from_browse_mode(r):
    """Solution reached by Tab and pressed by Enter in browse mode: its box
    is read, and Enter closes it back into the answer box."""
    to_button(r, "Solution", "Tab to Solution")
    spoken = r.step("Return", text_pattern("SolutionIs", ".+"), "Solution by Tab + Enter",
                    row="Solution by Tab + Enter in browse mode: the box read")
    check(len(re.findall(text_pattern("SolutionIs", ""), said(spoken))) == 1,
          "the box not read once: %r" % spoken)
    r.step("Return", r"Answer entry", "back from the box")


def first_tasks(r):
    wrong_answer(r)
    solution_from_browse_mode(r)


def open_story(number):
    """The story's button, back from where the focus is (the gaps come after it)."""
    def opener(r):
        to_button(r, "Exercise %d" % number, "to Exercise %d" % number, keys="shift+Tab")
        r.step("Return", r"Gap \d+ of \d+, .*…", "story %d opened" % number,
               row="opening story %d: the first gap with its words" % number)
    return opener


def explore(d, orca, steps):
    for keys in steps:
        mark = orca.mark()
        if keys.startswith("type:"):
            d.type_text(keys[5:])
        elif keys.startswith("find:"):  # Tab to a button
            for _ in range(20):
                mark = orca.mark()
                d.key("Tab")
                if keys[5:] + " push button" in said(orca.quiet(mark, settle=0.8)):
                    break
        else:
            d.key(*keys.split())
        print("%s: %s" % (keys, said(orca.quiet(mark, settle=1.5, timeout=10))))


def run_parts(r, parts):
    table = orca_test.table
    r.step("Return", r"8\. lecke: 1\. dialog \| Start push button", "exercise 1 opened",
           row="opening exercise 1: the window's heading and its first control")
    if "ex1" in parts:
        done = drill_run(r, EX1_TASKS, "exercise 1, Start: the first task",
                         "exercise 1, a right answer + Enter: the next task", "ex 1", first_tasks)
        check(done == EX1_TASKS, "exercise 1: %s of %d answered" % (done, EX1_TASKS))
        first = dict(table).get("exercise 1, Start: the first task", "")
        check(first.count("Task 1 of 19") == 1, "the first task not said once: %r" % first)
        nxt = dict(table).get("exercise 1, a right answer + Enter: the next task", "")
        check(nxt.count("Task 2 of 19") == 1, "the next task not said once: %r" % nxt)
    if "plus" in parts:
        to_button(r, "Plus", "Tab to Plus")
        r.step("Return", r".", "Plus")
        drill_run(r, TASKS, "Plus, Start: person and task number",
                  "Plus, a right answer: the next task with its number", "Plus", start="alt+s")
    if "2a" in parts:
        to_button(r, "Exercise 2a", "Tab to Exercise 2a")
        r.step("Return", r"2a\. Answer the questions", "exercise 2a",
               row="exercise 2a chosen: its heading")
        drill_run(r, TASKS, "exercise 2a, Start: the question and the sign",
                  "exercise 2a, a right answer: the next question", "2a", start="alt+s")
    if "story3" in parts:
        story(r, open_story(3), "", 10, "story 3")
    if "story4" in parts:
        story(r, open_story(4), "", 10, "story 4")
    with open(r.orca.log, encoding="utf-8", errors="replace") as f:
        languages = set(re.findall(r"voice requested with language='(\w+)'", f.read()))
    table.append(("Hungarian text: the languages Orca found", ", ".join(sorted(languages))))
    check("hu" in languages, "no Hungarian text found by Orca: %r" % languages)


def main():
    sys.stdout.reconfigure(line_buffering=True)
    parts = set(PARTS.split(","))
    server = serve()
    table = orca_test.table
    start = time.monotonic()
    with Desktop(window_manager=True, screen_reader_bus=True) as d:
        with Orca(d) as orca:
            r = PageRun(d, orca)
            browser = (firefox if FIREFOX else chromium)(d, "http://127.0.0.1:%d/" % server.server_address[1])
            menu = lambda t: "Exercise 1: put in" in t
            spoken = orca.wait_for_speech(lambda t: menu(t) or ((STEPS or FIREFOX) and "Page has" in t),
                                          60, 0, "the main menu")
            if FIREFOX and not STEPS and not menu(said(spoken)):
                # Orca's Gecko script at times sets its place at the page's top
                # as the load completes and does not say the focus the page
                # moved there first (seen under load): Tab to the menu's button.
                try:
                    spoken = orca.wait_for_speech(menu, 10, 0, "the main menu")
                except AssertionError:
                    spoken = orca.spoken_since(0)
                    to_button(r, "Exercise 1: put in the right verb form", "Tab to exercise 1")
            table.append(("the page opened: the main menu", said(spoken)))
            if STEPS:
                explore(d, orca, STEPS)
            else:
                run_parts(r, parts)
            browser.terminate()
    server.shutdown()
    elapsed = time.monotonic() - start
    print("\nWhat Orca said in %s, row by row:" % BROWSER)
    for row, spoken in table:
        print("- %s\n    %s" % (row, spoken))
    if orca_test.errors:
        print("%d problems (%.0f s)" % (len(orca_test.errors), elapsed))
        sys.exit(1)
    print("Orca run in %s passed in %.0f s" % (BROWSER, elapsed))


if __name__ == "__main__":
    main()
