"""The Orca screen reader, private to one test: its own home and XDG folders,
its own speech server (speech-dispatcher with the dummy module, which speaks
nothing) and the test desktop's own D-Bus session and AT-SPI bus. Orca's debug
log is the transcript: every `SPEECH OUTPUT` line is what a learner would hear.

Orca refuses to start when `pgrep -u <uid> -x orca` finds another process
named "orca", and `orca --replace` kills every such process. The launcher
below runs Orca's own start-up under the process name "zelmo-orca": it never
sees, and is never seen by, an Orca of the learner's or another test's, and
it is stopped by its process id only."""

import os
import re
import shutil
import subprocess
import time

from desktop import stop

HERE = os.path.dirname(os.path.abspath(__file__))

# Runs /usr/bin/orca's main() with its own process name, without the check for
# other Orcas (there are none on this private bus).
LAUNCHER = r'''
import ctypes, runpy, sys
name = b"zelmo-orca"
ctypes.CDLL("libc.so.6").prctl(15, ctypes.c_char_p(name), 0, 0, 0)
orca = runpy.run_path("/usr/bin/orca", run_name="zelmo_orca")
orca["main"].__globals__["setProcessName"] = lambda name: True
orca["main"].__globals__["otherOrcas"] = lambda: []
# The debug log line by line, so that the test reads speech as it is made.
orca["main"].__globals__["open"] = lambda path, mode="r": open(path, mode, buffering=1)
sys.argv[0] = "zelmo-orca"
sys.exit(orca["main"]())
'''

SPEECHD_CONF = '''AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
LanguageDefaultModule "en" "dummy"
LanguageDefaultModule "hu" "dummy"
AudioOutputMethod "libao"
LogLevel 2
'''

# Orca's settings: speech on, the defaults otherwise (key echo and the
# descriptions of objects are on by default, as for a new user), but for the
# reading of a page as it loads. The dummy module ends each line at once and
# Orca schedules the next line after each end, so that reading runs through
# the page at machine speed: it moves Orca's place past the controls before the
# page's own focus reaches them (the focus is then not spoken) and a key pressed
# between two lines does not stop it (the focus that key moves is spoken without
# its window). A speaking synthesizer is stopped by the key.
USER_SETTINGS = '''{
    "general": {"enableSpeech": true, "speechServerFactory": "orca.speechdispatcherfactory",
                "speechServerInfo": ["Default Synthesizer", "default"],
                "firstStart": false, "enableTutorialMessages": false, "sayAllOnLoad": false},
    "keybindings": {}, "pronunciations": {}, "profiles": {
        "default": {"profile": ["Default", "default"]}}
}
'''

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:voice=\S+\s*)?\{")


class Orca:
    """Start with `with Orca(desktop) as orca:`; `orca.mark()` and
    `orca.spoken_since(mark)` give the transcript of one step."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.processes = []
        self._read = 0
        self._said = []

    def __enter__(self):
        d = self.desktop
        home = os.path.join(d.tmp, "orca-home")
        for sub in ("config/speech-dispatcher", "data/orca", "cache", "runtime/speech-dispatcher"):
            os.makedirs(os.path.join(home, sub), exist_ok=True)
        os.chmod(os.path.join(home, "runtime"), 0o700)
        with open(os.path.join(home, "config/speech-dispatcher/speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF)
        # libao's null driver: the dummy module opens a sound device and plays nothing.
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        with open(os.path.join(home, "data/orca/user-settings.conf"), "w") as f:
            f.write(USER_SETTINGS)
        self.log = os.path.join(d.tmp, "orca-debug.log")
        socket = os.path.join(home, "runtime/speech-dispatcher/speechd.sock")
        self.env = dict(d.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                        XDG_DATA_HOME=os.path.join(home, "data"),
                        XDG_CACHE_HOME=os.path.join(home, "cache"),
                        XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
                        SPEECHD_ADDRESS="unix_socket:" + socket,
                        GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1", LANG="C.UTF-8")
        speechd = subprocess.Popen(
            ["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", socket,
             "-C", os.path.join(home, "config/speech-dispatcher"),
             "-P", os.path.join(home, "runtime/speechd.pid"), "-L", os.path.join(home, "cache")],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(speechd)
        end = time.monotonic() + 10
        while not os.path.exists(socket):
            if time.monotonic() > end or speechd.poll() is not None:
                raise RuntimeError("speech-dispatcher did not start")
            time.sleep(0.05)
        self.orca = subprocess.Popen(
            ["/usr/bin/python3", "-c", LAUNCHER, "--debug-file", self.log,
             "-u", os.path.join(home, "data/orca")],
            env=self.env, cwd=home, stdout=subprocess.DEVNULL,
            stderr=open(self.log + ".stderr", "w"))
        self.processes.append(self.orca)
        self.wait_for_speech(lambda t: "Screen reader on" in t, 30, 0, "Orca to start")
        return self

    def __exit__(self, *exc):
        keep = os.environ.get("ZELMO_ORCA_LOG")  # a copy of Orca's debug log, to read after
        if keep:
            shutil.copyfile(self.log, keep)
        stop(self.processes)

    def utterances(self):
        """Everything Orca has said so far, one string an utterance."""
        try:
            with open(self.log, "rb") as f:
                f.seek(self._read)
                chunk = f.read()
        except FileNotFoundError:
            return self._said
        end = chunk.rfind(b"\n") + 1
        self._read += end
        for line in chunk[:end].decode("utf-8", "replace").splitlines():
            m = SPEECH.search(line)
            if m and m.group(1).strip():
                self._said.append(m.group(1))
        return self._said

    def mark(self):
        return len(self.utterances())

    def spoken_since(self, mark):
        return list(self.utterances()[mark:])

    def wait_for_speech(self, predicate, timeout=8.0, mark=None, what="speech", settle=0.6):
        """Waits until the speech since `mark` satisfies `predicate` and
        nothing more was said for `settle` seconds; returns that speech."""
        mark = self.mark() if mark is None else mark
        end = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while True:
            spoken = self.spoken_since(mark)
            if spoken != last:
                last, since = spoken, time.monotonic()
            if predicate(" | ".join(spoken)) and time.monotonic() - since >= settle:
                return spoken
            if time.monotonic() > end:
                if predicate(" | ".join(spoken)):
                    return spoken
                raise AssertionError("timed out waiting for %s; Orca said: %r" % (what, spoken))
            if self.orca.poll() is not None:
                raise AssertionError("Orca ended (%s)" % self.orca.returncode)
            time.sleep(0.05)

    def quiet(self, mark, settle=0.8, timeout=6.0):
        """Waits until Orca has said nothing new for `settle` seconds."""
        return self.wait_for_speech(lambda t: True, timeout, mark, "quiet", settle)
