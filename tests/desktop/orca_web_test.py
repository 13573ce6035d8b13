#!/usr/bin/python3
"""Zelmo's page in Chromium with the real Orca screen reader: the browser on a
private X display with a window manager, its own D-Bus session and AT-SPI bus,
and an Orca of its own (orca_session.py). Real key events only (XTest through
xdotool). The tasks are read from what Orca said, the answers taken from the
spoken Solution box. It prints the transcript of every step it judged.

    orca_web_test.py <built web folder>
"""

import functools
import http.server
import os
import re
import sys
import threading
import time

from desktop import Desktop, texts
from orca_session import Orca
import orca_test
from orca_test import Run, check, drill_run, find, said

SITE = os.path.abspath(sys.argv[1])
STEPS = sys.argv[2:]  # keys to press, for exploring: each prints what Orca said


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
            "--force-renderer-accessibility", "--password-store=basic",
            "--window-position=0,0", "--window-size=1200,980", "--app=" + url]
    if os.getuid() == 0:
        args.append("--no-sandbox")
    return d.start(args)


class PageRun(Run):
    """Start has the focus as a window opens: Enter presses it. Solution by its
    access key, from the answer box in Orca's focus mode."""

    start = "Return"


def wrong_answer(r):
    """A wrong answer: the box is read once, and Enter is back in the answer box."""
    mark = r.orca.mark()
    r.d.type_text("x")
    r.orca.quiet(mark)
    spoken = r.step("Return", r"OK push button", "a wrong answer",
                    row="a message box (a wrong answer): read once")
    check(said(spoken).count(texts()["WrongAnswer"]) == 1, "the box not read once: %r" % spoken)
    r.step("Return", r"Answer entry", "back from the box", row="the box closed: back in the answer box")
    mark = r.orca.mark()
    r.d.key("BackSpace")
    r.orca.quiet(mark)


def explore(d, orca, steps):
    for keys in steps:
        mark = orca.mark()
        if keys.startswith("type:"):
            d.type_text(keys[5:])
        else:
            d.key(*keys.split())
        print("%s: %s" % (keys, said(orca.quiet(mark, settle=1.5, timeout=10))))


def main():
    sys.stdout.reconfigure(line_buffering=True)
    server = serve()
    table = orca_test.table
    start = time.monotonic()
    with Desktop(window_manager=True, screen_reader_bus=True) as d:
        with Orca(d) as orca:
            r = PageRun(d, orca)
            browser = chromium(d, "http://127.0.0.1:%d/" % server.server_address[1])
            spoken = orca.wait_for_speech(lambda t: "Exercise 1: put in" in t, 60, 0, "the main menu")
            table.append(("the page opened: the main menu", said(spoken)))
            if STEPS:
                explore(d, orca, STEPS)
            else:
                r.step("Return", r"8\. lecke: 1\. dialog \| Start push button", "exercise 1 opened",
                       row="opening exercise 1: the window's heading and its first control")
                done = drill_run(r, 5, "exercise 1, Start: the first task",
                                 "exercise 1, a right answer + Enter: the next task", "ex 1",
                                 wrong_answer)
                check(done == 5, "exercise 1: %s of 5 answered" % done)
                first = dict(table).get("exercise 1, Start: the first task", "")
                check(first.count("Task 1 of 19") == 1, "the first task not said once: %r" % first)
                with open(orca.log, encoding="utf-8", errors="replace") as f:
                    languages = set(re.findall(r"voice requested with language='(\w+)'", f.read()))
                table.append(("Hungarian text: the languages Orca found", ", ".join(sorted(languages))))
                check("hu" in languages, "no Hungarian text found by Orca: %r" % languages)
            browser.terminate()
    server.shutdown()
    elapsed = time.monotonic() - start
    print("\nWhat Orca said in Chromium, row by row:")
    for row, spoken in table:
        print("- %s\n    %s" % (row, spoken))
    if orca_test.errors:
        print("%d problems (%.0f s)" % (len(orca_test.errors), elapsed))
        sys.exit(1)
    print("Orca run in Chromium passed in %.0f s" % elapsed)


if __name__ == "__main__":
    main()
