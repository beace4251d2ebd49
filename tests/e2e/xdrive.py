"""Driving the program through the X server only: keys, clicks, window titles and screenshots.

Everything here waits on what it expects (a window title, a picture on the screen, a file, a
process ending) and gives up after a time limit; nothing sleeps for a fixed long time.
"""
import ctypes
import ctypes.util
import hashlib
import os
import re
import subprocess
import time


class Timeout(Exception):
    pass


def run(*args, check=True, **kw):
    return subprocess.run(list(args), check=check, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def wait_until(what, predicate, limit=10.0, step=0.05):
    """Calls predicate until it gives a true value, which is returned; Timeout after limit s."""
    end = time.monotonic() + limit
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise Timeout(what)
        time.sleep(step)


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class _Grabber:
    """Reads the root window's pixels straight from the X server (a screenshot tool takes a
    quarter of a second; this takes a few milliseconds, so waits on the screen stay close)."""

    def __init__(self, display):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        self.root = x11.XDefaultRootWindow(self.dpy)

    def grab(self, width, height):
        image = self.x11.XGetImage(self.dpy, self.root, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        try:
            im = image.contents
            assert im.bits_per_pixel == 32 and im.bytes_per_line == width * 4
            raw = ctypes.string_at(im.data, width * height * 4)
        finally:
            self.x11.XFree(image.contents.data)
            self.x11.XFree(ctypes.cast(image, ctypes.c_void_p))
        rgb = bytearray(width * height * 3)
        rgb[0::3] = raw[2::4]
        rgb[1::3] = raw[1::4]
        rgb[2::3] = raw[0::4]
        return bytes(rgb)


class Screen:
    """The X display at 1024 x 768: its pixels and its input."""

    WIDTH, HEIGHT = 1024, 768

    def __init__(self, display, shots):
        self.display = display
        self.shots = shots  # folder of the screenshots kept for the running scenario
        self.env = dict(os.environ, DISPLAY=display)
        self._count = 0
        self._grabber = None

    # ---- input -------------------------------------------------------------------------------
    def xdotool(self, *args, check=True):
        return run("xdotool", *args, env=self.env, check=check).stdout.decode("utf-8", "replace")

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text, rate=12.0):
        """Types text at `rate` keys a second, each key on its own, as a person does."""
        delay = 1.0 / rate
        for ch in text:
            start = time.monotonic()
            self.xdotool("type", "--delay", "0", ch)
            rest = delay - (time.monotonic() - start)
            if rest > 0:
                time.sleep(rest)

    def click(self, x, y, button=1):
        # no --sync: it waits for a motion event, and there is none when the pointer is already
        # there; the server takes the move and the click in order anyway
        self.xdotool("mousemove", str(x), str(y), "click", str(button))

    def move(self, x, y):
        self.xdotool("mousemove", str(x), str(y))

    # ---- windows -----------------------------------------------------------------------------
    def active_title(self):
        r = run("xdotool", "getactivewindow", "getwindowname", env=self.env, check=False)
        return r.stdout.decode("utf-8", "replace").strip() if r.returncode == 0 else ""

    def active_window(self):
        r = run("xdotool", "getactivewindow", env=self.env, check=False)
        return r.stdout.decode().strip() if r.returncode == 0 else ""

    def windows(self, pattern):
        r = run("xdotool", "search", "--onlyvisible", "--name", pattern, env=self.env, check=False)
        return [w for w in r.stdout.decode().split() if w]

    def window_titles(self):
        out = []
        for w in self.windows("."):
            r = run("xdotool", "getwindowname", w, env=self.env, check=False)
            out.append(r.stdout.decode("utf-8", "replace").strip())
        return out

    def wait_title(self, pattern, limit=15.0):
        """Waits for a window of that title and makes sure it has the keyboard: when the window
        manager left it without, a click on its title bar gives it, as a person would do."""
        rx = re.compile(pattern)
        wait_until("a window titled /%s/" % pattern, lambda: any(rx.search(t) for t in self.window_titles()), limit)
        try:
            return wait_until("", lambda: rx.search(self.active_title()) and self.active_title(), 1.0)
        except Timeout:
            self.click(self.WIDTH // 2, 9)
            return wait_until("the window /%s/ to be active (titles: %s)" % (pattern, self.window_titles()),
                              lambda: rx.search(self.active_title()) and self.active_title(), 3.0)

    # ---- pixels ------------------------------------------------------------------------------
    def grab(self):
        if self._grabber is None:
            self._grabber = _Grabber(self.display)
        return Picture(self._grabber.grab(self.WIDTH, self.HEIGHT), self.WIDTH, self.HEIGHT)

    def shot(self, name):
        """Keeps a screenshot of the screen as it is now in the scenario's folder."""
        self._count += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self._count, name))
        run("import", "-window", "root", path, env=self.env)
        return path

    def wait_picture(self, what, predicate, limit=10.0):
        """Waits until predicate(picture) holds for a screenshot; gives the picture."""
        holder = {}

        def check():
            pic = self.grab()
            holder["last"] = pic
            return pic if predicate(pic) else None

        try:
            return wait_until(what, check, limit, step=0.02)
        except Timeout:
            raise Timeout(what)

    def wait_change(self, before, region=None, limit=10.0):
        return self.wait_picture("the screen to change", lambda p: p.digest(region) != before.digest(region), limit)

    def wait_still(self, region=None, calm=0.4, limit=15.0, caret=True):
        """Waits until the screen (or a region of it) stays the same for `calm` seconds. With
        `caret`, a change as small as a text box's blinking caret does not count."""
        end = time.monotonic() + limit
        last = self.grab()
        since = time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.05)
            pic = self.grab()
            if pic.differs(last, region, 4000 if caret else 0):
                last, since = pic, time.monotonic()
            elif time.monotonic() - since >= calm:
                return pic
        raise Timeout("the screen to settle")


class Picture:
    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def digest(self, region=None):
        if region is None:
            return hashlib.md5(self.data).hexdigest()
        x0, y0, x1, y1 = region
        h = hashlib.md5()
        for y in range(y0, y1):
            i = (y * self.width + x0) * 3
            h.update(self.data[i:i + (x1 - x0) * 3])
        return h.hexdigest()

    def crop(self, region):
        x0, y0, x1, y1 = region
        return b"".join(self.data[(y * self.width + x0) * 3:(y * self.width + x1) * 3] for y in range(y0, y1))

    def differs(self, other, region=None, bits=0):
        """Whether more than `bits` bits differ between the two pictures (in the region)."""
        a = self.data if region is None else self.crop(region)
        b = other.data if region is None else other.crop(region)
        if a == b:
            return False
        return (int.from_bytes(a, "little") ^ int.from_bytes(b, "little")).bit_count() > bits

    def near(self, x, y, rgb, tolerance=24):
        return all(abs(a - b) <= tolerance for a, b in zip(self.at(x, y), rgb))

    def count(self, region, rgb, tolerance=24):
        x0, y0, x1, y1 = region
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if self.near(x, y, rgb, tolerance))
