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
import subprocess
import sys
import threading
import time

from desktop import Desktop
from orca_session import Orca
from orca_test import Run, said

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


if __name__ == "__main__":
    sys.stdout.reconfigure(line_buffering=True)
    server = serve()
    with Desktop(window_manager=True, screen_reader_bus=True) as d:
        with Orca(d) as orca:
            r = Run(d, orca)
            browser = chromium(d, "http://127.0.0.1:%d/" % server.server_address[1])
            spoken = orca.wait_for_speech(lambda t: "Exercise 1" in t, 60, 0, "the main menu")
            print("start:", said(spoken))
            for keys in STEPS:
                mark = orca.mark()
                if keys.startswith("type:"):
                    d.type_text(keys[5:])
                else:
                    d.key(*keys.split())
                print("%s: %s" % (keys, said(orca.quiet(mark, settle=1.5, timeout=10))))
            browser.terminate()
    server.shutdown()
