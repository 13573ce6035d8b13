"""A private X desktop for tests of the real program: Xvfb, optionally a
window manager (openbox), optionally a D-Bus session with the AT-SPI bus that
screen readers use. Everything is started here and stopped on exit."""

import functools
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time


@functools.cache
def texts():
    """The program's own texts: the catalogue it was built with."""
    path = os.environ.get("ZELMO_TEXT_CATALOGUE") or os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "core", "texts", "en.json")
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def fill(text_id, *args):
    """A catalogue text with {1}, {2}, ... filled in."""
    return re.sub(r"\{([1-9])\}", lambda m: args[int(m.group(1)) - 1], texts()[text_id])


def text_pattern(text_id, *groups):
    """A regular expression of a catalogue text, its {1}, {2}, ... matched by `groups`."""
    parts = re.split(r"\{([1-9])\}", texts()[text_id])
    return "".join(re.escape(p) if i % 2 == 0 else groups[int(p) - 1] for i, p in enumerate(parts))


# The lesson's part of the window captions.
LESSON = "8. lecke"
MENU = fill("LessonCaption", texts()["ProductTitle"], LESSON)

# The keys of an English keyboard that type each Hungarian letter.
KEYS = {
    "á": "'", "é": ";", "í": "`", "ó": "=", "ö": "0", "ő": "[", "ú": "]", "ü": "-", "ű": "\\",
    "Á": '"', "É": ":", "Í": "~", "Ó": "+", "Ö": ")", "Ő": "{", "Ú": "}", "Ü": "_", "Ű": "|",
}


def english_keys(text):
    """What a learner types on an English keyboard to get `text`."""
    return "".join(KEYS.get(c, c) for c in text)


def wait_for(what, predicate, timeout=10.0, step=0.05):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(step)


def stop(processes):
    """Ends the processes a test started (by their ids), the last started first."""
    for p in reversed(processes):
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


class Desktop:
    def __init__(self, window_manager=False, screen_reader_bus=False, size="1280x1024"):
        self.window_manager = window_manager
        self.screen_reader_bus = screen_reader_bus
        self.size = size
        self.processes = []
        self.env = dict(os.environ)

    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix="zelmo-desktop-")
        read, write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", self.size + "x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        self.processes.append(xvfb)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        self.env.update(DISPLAY=":" + number.decode().strip(), XDG_RUNTIME_DIR=self.tmp,
                        QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        if self.screen_reader_bus:
            out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                                  "--print-pid=1"], env=self.env, capture_output=True, text=True,
                                 check=True).stdout.split()
            self.env["DBUS_SESSION_BUS_ADDRESS"] = out[0]
            self.dbus_pid = int(out[1])
            self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
            self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
            time.sleep(0.5)
        if self.window_manager:
            self.start(["openbox", "--sm-disable"])
            wait_for("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                     self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"))
        return self

    def __exit__(self, *exc):
        stop(self.processes)
        if getattr(self, "dbus_pid", None):
            try:
                os.kill(self.dbus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.tmp, ignore_errors=True)

    def start(self, argv, **kwargs):
        p = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL,
                             stderr=kwargs.pop("stderr", subprocess.DEVNULL), **kwargs)
        self.processes.append(p)
        return p

    def xprop(self, *args):
        return subprocess.run(["xprop", *args], env=self.env, capture_output=True, text=True).stdout

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True)

    def type_text(self, text):
        """Types text as a learner does: Hungarian letters on their English keys."""
        if text:
            self.xdotool("type", "--delay", "8", "--", english_keys(text))

    def key(self, *keys):
        self.xdotool("key", "--delay", "20", *keys)
