"""The program under test, its X session (server, window manager, speech service) and the checks
every scenario ends with."""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from xdrive import wait_until
import datafiles

# What Qt writes when objects are misused on the way: none may appear in the program's errors.
QT_FAULTS = re.compile(r"QObject::connect|Destroyed while|QThread|No such (signal|slot)|QObject::|"
                       r"QWidget::|QPainter::|QBackingStore|QSocketNotifier|QMetaObject::|"
                       r"(ASSERT|Q_ASSERT)|Segmentation|core dumped")


class Session:
    """Xvfb at 1024 x 768 with a small window manager and the real speech service, all private to
    the suite (own display number, own runtime folder)."""

    def __init__(self, display, work):
        self.display = display
        self.work = work
        # short: a socket's path must stay under 108 characters, wherever the project lies
        self.runtime = tempfile.mkdtemp(prefix="lexi-e2e-")
        self.home = os.path.join(work, "home")
        self.procs = []
        self.speech = None

    def env(self):
        env = dict(os.environ)
        for k in ("QT_QPA_PLATFORM", "SESSION_MANAGER", "WAYLAND_DISPLAY", "XAUTHORITY"):
            env.pop(k, None)
        env.update(DISPLAY=self.display, XDG_RUNTIME_DIR=self.runtime, HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"), LANG="C.UTF-8",
                   # the suite's own service, named: the speech library then starts none itself
                   SPEECHD_ADDRESS="unix_socket:" + self.speech_socket())
        return env

    def speech_socket(self):
        return os.path.join(self.runtime, "speech-dispatcher", "speechd.sock")

    def start(self):
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        os.makedirs(self.home, exist_ok=True)
        number = self.display.lstrip(":")
        sock = "/tmp/.X11-unix/X" + number
        if os.path.exists(sock):
            raise SystemExit("display %s is in use; choose another with LEXI_E2E_DISPLAY" % self.display)
        log = open(os.path.join(self.work, "xvfb.log"), "w")
        self.procs.append(subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                           stdout=log, stderr=log))
        wait_until("Xvfb to start", lambda: os.path.exists(sock), 10)
        log = open(os.path.join(self.work, "openbox.log"), "w")
        self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env(), stdout=log, stderr=log))
        wait_until("the window manager", self._managed, 10)
        # The French letters get keys of their own, as on a French keyboard: without, xdotool
        # lends a key to each such letter for the time of one press and takes it back, sometimes
        # before the program has read it.
        letters = "agrave acircumflex adiaeresis ccedilla eacute egrave ecircumflex ediaeresis " \
                  "icircumflex idiaeresis ocircumflex odiaeresis ugrave ucircumflex udiaeresis oe ae ydiaeresis".split()
        mapping = ["keycode %d = %s %s" % (200 + i, k, k[0].upper() + k[1:] if k not in ("oe", "ae") else k.upper())
                   for i, k in enumerate(letters)]
        subprocess.run(["xmodmap", "-"], input="\n".join(mapping).encode(), env=self.env(), check=True)
        self.start_speech()

    def _managed(self):
        """Whether a window manager has announced itself on the root window."""
        r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env(),
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        return b"window id" in r.stdout

    def start_speech(self):
        """A fresh speech service (the previous one may be stuck)."""
        self.stop_speech()
        log = open(os.path.join(self.work, "speech.log"), "a")
        sock = self.speech_socket()
        self.speech = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", sock],
                                       env=self.env(), stdout=log, stderr=log, start_new_session=True)
        wait_until("the speech service's socket", lambda: os.path.exists(sock), 10)
        wait_until("the speech service to answer", self._speech_answers, 30, step=0.2)

    def _speech_answers(self):
        """Whether the service answers a question that makes it say nothing: it lists its voices'
        modules, then closes the connection on QUIT."""
        import socket
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
                s.settimeout(10)
                s.connect(self.speech_socket())
                s.sendall(b"SET SELF CLIENT_NAME e2e:probe:main\r\nLIST OUTPUT_MODULES\r\nQUIT\r\n")
                reply = b""
                while True:
                    chunk = s.recv(4096)
                    if not chunk:
                        break
                    reply += chunk
                return b"OUTPUT MODULES LISTED" in reply.upper() or b"250" in reply
        except OSError:
            return False

    def stop_speech(self):
        if self.speech:
            try:
                os.killpg(self.speech.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.speech.wait()
            self.speech = None
        # an instance started by the speech library itself, should one be there
        for pid in os.listdir("/proc"):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    cmd = f.read()
            except (OSError, ValueError):
                continue
            if pid.isdigit() and b"speech-dispatcher" in cmd and self.runtime.encode() in cmd:
                try:
                    os.kill(int(pid), signal.SIGKILL)
                except ProcessLookupError:
                    pass
        try:
            os.remove(self.speech_socket())
        except FileNotFoundError:
            pass

    def stop(self):
        self.stop_speech()
        for p in reversed(self.procs):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(self.runtime, ignore_errors=True)


class Program:
    """One run of the program in a data folder."""

    def __init__(self, session, exe, data, out, name="run", extra_env=None, wrapper=None):
        self.session, self.data, self.out = session, data, out
        env = session.env()
        env.update(extra_env or {})
        self.errors_path = os.path.join(out, name + ".stderr")
        self.proc = subprocess.Popen((wrapper or []) + [exe], cwd=data, env=env, stdout=subprocess.DEVNULL,
                                     stderr=open(self.errors_path, "w"))

    @property
    def pid(self):
        return self.proc.pid

    def alive(self):
        return self.proc.poll() is None

    def gone_within(self, seconds, since=None):
        """Seconds the process took to end from `since` (a time.monotonic(); now when None), or None
        when it is still running `seconds` after it."""
        start = time.monotonic() if since is None else since
        try:
            self.proc.wait(max(0.0, seconds - (time.monotonic() - start)))
        except subprocess.TimeoutExpired:
            return None
        return time.monotonic() - start

    def kill(self):
        if self.alive():
            self.proc.kill()
            self.proc.wait()

    def errors(self):
        with open(self.errors_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def qt_faults(self):
        return [line for line in self.errors().splitlines() if QT_FAULTS.search(line)]


def fresh_data(defaults, folder):
    """A data folder holding the bundled files only."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name in os.listdir(defaults):
        shutil.copy(os.path.join(defaults, name), folder)
    return folder


def check_left_clean(program, *folders):
    """What every scenario ends with: no temporary copy, no Qt fault in the errors."""
    faults = program.qt_faults() if program else []
    assert not faults, "Qt warnings in the program's errors:\n" + "\n".join(faults)
    left = datafiles.leftover_temporaries(*folders)
    assert not left, "temporary copies left behind: %s" % left
