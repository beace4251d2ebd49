"""The scenarios of the black-box suite, each a function of its own, in the order they run."""
import os
import signal
import subprocess
import time

import datafiles
from datafiles import Bank, PupilFile, level
from program import Program, check_left_clean, fresh_data
from xdrive import Screen, Timeout, run, wait_until

# Colours a person sees (RGB).
NAVY = (0, 0, 128)           # the identification card's screen
CYAN = (128, 255, 255)       # the card itself, the lesson screen
RED = (255, 0, 0)            # the question of a new registration, the level frame
GREY = (192, 192, 192)       # the first-run notice, the activity choice
WHITE = (255, 255, 255)


class Context:
    """What a scenario works with: the session, a folder for its files and screenshots, the
    program runs it started (each ended and checked when the scenario ends)."""

    def __init__(self, session, exe, defaults, out):
        self.session, self.exe, self.defaults, self.out = session, exe, defaults, out
        self.screen = Screen(session.display, out)
        self.runs = []
        self.folders = []

    def data(self, name="data"):
        folder = fresh_data(self.defaults, os.path.join(self.out, name))
        self.folders.append(folder)
        return folder

    def start(self, data, extra_env=None):
        p = Program(self.session, self.exe, data, self.out, "run%d" % (len(self.runs) + 1), extra_env)
        self.runs.append(p)
        return p

    def documents(self):
        return os.path.join(self.session.home, "Documents")

    def close(self):
        for p in self.runs:
            p.kill()

    def check_clean(self):
        for p in self.runs:
            check_left_clean(p, *self.folders)


# ---- what a person does ----------------------------------------------------------------------

def wait_card(scr, limit=15):
    """The identification card, ready for the group number."""
    return scr.wait_picture("the identification card",
                            lambda p: p.near(980, 700, NAVY) and p.near(400, 465, CYAN), limit)


def first_start(ctx, data, activities=None):
    """The first start in a folder: the notice, then the settings saved as they are proposed
    (with the default activities changed when asked)."""
    scr = ctx.screen
    prog = ctx.start(data)
    scr.wait_picture("the first-run notice", lambda p: p.near(600, 470, (200, 200, 200), 16) and p.near(980, 470, (200, 200, 200), 16), 20)
    scr.wait_title("^LEXIPLUME$")
    scr.key("Return")
    scr.wait_title("Modifier les param.tres de gestion")
    if activities is not None:
        scr.click(630, 484)
        scr.key("ctrl+a")
        scr.type(activities)
    scr.key("alt+e")
    wait_card(scr)
    return prog


def start_at_card(ctx, data):
    prog = ctx.start(data)
    wait_card(ctx.screen, 20)
    return prog


def sign_in(scr, group, first, last):
    """Types the card's three fields as a pupil does, each followed by Enter."""
    for text in (str(group), first, last):
        scr.type(text, rate=12)
        scr.key("Return")
    scr.key("Return")  # on "OK", which the last field's Enter gave the focus to


def register_self(scr, group, first, last, level_from, level_to):
    """A pupil who is not registered signs in, answers Oui to the new registration and gives his
    levels."""
    sign_in(scr, group, first, last)
    scr.wait_picture("the question of a new registration", lambda p: p.near(300, 440, RED) and p.near(440, 600, (230, 230, 230), 30))
    scr.click(436, 603)  # "Oui"
    scr.wait_picture("the level frame", lambda p: p.near(660, 600, RED) and p.near(775, 628, WHITE), 10)
    scr.type(str(level_from))
    scr.key("Return")
    scr.type(str(level_to))
    scr.key("Return")
    scr.click(742, 692)


def pupil_path(data, group, name):
    return os.path.join(data, "mots#%02d" % group, name)


def pupil_files(data, group):
    folder = os.path.join(data, "mots#%02d" % group)
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


# ---- scenarios -------------------------------------------------------------------------------

def first_run(ctx):
    """First start in an empty folder: the notice, the settings saved, "defaut" and "defaut1"."""
    data = ctx.data()
    assert not os.path.exists(os.path.join(data, "defaut"))
    prog = first_start(ctx, data)
    for name in ("defaut", "defaut1"):
        assert os.path.isfile(os.path.join(data, name)), name + " not written"
    saved = datafiles.read(os.path.join(data, "defaut"))
    assert saved == datafiles.read(os.path.join(data, "defaut1")), "defaut1 is not the copy of defaut"
    assert saved.endswith(b"\r\n") and b"ABCDEFGHIJ" in saved, saved
    # the proposed pupils' folder is the data folder itself, stored relative to it
    ctx.screen.key("alt+q")
    ctx.screen.key("q")
    assert prog.gone_within(1.0) is not None, "the program did not end within 1 s of \"Quitter le logiciel\""
    ctx.check_clean()


ALL = [
    ("first_run", first_run),
]


# ---- a pupil at his lesson, and the ways out --------------------------------------------------

PUPIL = (5, "Paul", "Martin")
SPEAKER = (848, 220, 908, 280)   # the speaker button beside the word's picture (hidden drawing)
QUIT_PICTURE = (974, 664)         # the lesson's quit picture (hidden drawing)
CLOSE_BOX = (1013, 9)             # the window manager's close button of the main window


def lesson_shown(p):
    """The hidden drawing's lesson: its grid's black frame and the "Continue" button."""
    return (p.near(22, 300, (0, 0, 0), 40) and p.near(476, 300, (0, 0, 0), 40) and p.near(490, 705, WHITE, 30)
            and p.near(40, 665, RED, 30))


def speaker_shown(p):
    return sum(1 for x in range(SPEAKER[0], SPEAKER[2], 4) for y in range(SPEAKER[1], SPEAKER[3], 4)
               if not p.near(x, y, CYAN, 10)) > 20


def registered_pupil(ctx, name="data"):
    """A data folder after its first start where the pupil has registered himself (levels 1 to 2)
    and seen his first lesson; the program is ended."""
    data = ctx.data(name)
    prog = first_start(ctx, data)
    register_self(ctx.screen, *PUPIL, 1, 2)
    ctx.screen.wait_picture("the first lesson", lesson_shown, 15)
    ctx.screen.key("alt+q")
    ctx.screen.key("q")
    assert prog.gone_within(1.0) is not None, "not ended within 1 s of \"Quitter le logiciel\""
    return data


def at_lesson(ctx, data, extra_env=None):
    prog = ctx.start(data, extra_env)
    wait_card(ctx.screen, 20)
    sign_in(ctx.screen, *PUPIL)
    ctx.screen.wait_picture("the lesson", lesson_shown, 15)
    return prog


def the_pupils_file(data):
    names = pupil_files(data, PUPIL[0])
    assert len(names) == 1, names
    return pupil_path(data, PUPIL[0], names[0])


def quits(ctx):
    """Every way of ending the program ends the process within 1 s, with the speech service idle,
    speaking, not yet answering or stuck behind an earlier sentence; the pupil's file is written
    before."""
    scr = ctx.screen
    data = registered_pupil(ctx)
    path = the_pupils_file(data)
    group = os.path.dirname(path)
    sm_path = os.environ["LEXI_E2E_SMLOGOUT"]
    figures = []

    def menu():
        scr.key("alt+q")
        scr.key("q")

    def picture():
        scr.click(*QUIT_PICTURE)

    def close_box():
        scr.click(*CLOSE_BOX)

    def cancel_after_failed_save():
        # the group's folder goes away while the pupil works: the save fails and asks
        os.rename(group, group + ".away")
        open(group, "w").close()
        try:
            scr.key("alt+q")
            scr.key("q")
            scr.wait_picture("the Retry/Cancel box", lambda p: not lesson_shown(p), 5)
            shot = scr.shot("retry-cancel")
            scr.key("Escape")
            return shot
        finally:
            pass

    def sig(number):
        return lambda prog: os.kill(prog.pid, number)

    # (way, speech state, action); the action is given the program when it takes it
    cases = [
        ("menu", "idle", menu),
        ("quit picture", "speaking", picture),
        ("close box", "starting", close_box),
        ("SIGTERM", "speaking", sig(signal.SIGTERM)),
        ("SIGINT", "idle", sig(signal.SIGINT)),
        ("SIGHUP", "after a sentence", sig(signal.SIGHUP)),
        ("Cancel after a failed save", "after a sentence", cancel_after_failed_save),
        ("logout", "speaking", None),
    ]
    for way, state, action in cases:
        if state != "after a sentence":
            ctx.session.start_speech()
        env = None
        sm = None
        if way == "logout":
            sm = subprocess.Popen([sm_path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            env = {"SESSION_MANAGER": sm.stdout.readline().strip()}
        prog = at_lesson(ctx, data, env)
        if sm:
            assert sm.stdout.readline().strip() == "registered", "the program did not join the session"
        if state == "starting":
            pass  # at once: the service is still being reached
        elif state in ("idle", "speaking"):
            scr.wait_picture("the speaker button", speaker_shown, 20)
            if state == "speaking":
                scr.key("F2")
                time.sleep(0.3)  # into the sentence
        elif state == "after a sentence":
            time.sleep(1.0)
        before = os.stat(path).st_mtime_ns if os.path.exists(path) else 0
        start = time.monotonic()
        if way == "logout":
            sm.send_signal(signal.SIGUSR1)
        elif way.startswith("SIG"):
            action(prog)
        elif way.startswith("Cancel"):
            action()
            start = time.monotonic()  # from the press on Cancel
        else:
            action()
        took = prog.gone_within(3.0, since=start)
        figures.append((way, state, took))
        if took is None:
            scr.shot("frozen-" + way.replace(" ", "-"))
            prog.kill()
        if way.startswith("Cancel"):
            os.remove(group)
            os.rename(group + ".away", group)
        elif way == "logout":
            steps = sm.communicate(timeout=5)[0].split()
            assert "save-done" in steps, "the logout's save was not reported done: %s" % steps
        if not way.startswith("Cancel"):
            assert os.stat(path).st_mtime_ns > before, "%s: the pupil's file was not written" % way
        PupilFile(path).check_layout()
        if state == "speaking" and way != "logout":
            ctx.session.start_speech()  # the next case starts from a service that was not stuck
    ctx.figures = figures
    print("    " + "; ".join("%s (%s): %s" % (w, s, "%.2f s" % t if t is not None else "FROZEN") for w, s, t in figures))
    slow = [(w, s) for w, s, t in figures if t is None or t > 1.0]
    assert not slow, "not ended within 1 s: %s" % slow
    ctx.check_clean()


ALL.append(("quits", quits))
