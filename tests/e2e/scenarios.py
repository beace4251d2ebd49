"""The scenarios of the black-box suite, each a function of its own, in the order they run."""
import os
import shutil
import signal
import subprocess
import time

import datafiles
import glyphs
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
        self.helpers = []  # other processes a scenario started (ended with it)

    def data(self, name="data"):
        folder = fresh_data(self.defaults, os.path.join(self.out, name))
        self.folders.append(folder)
        return folder

    def start(self, data, extra_env=None, wrapper=None):
        p = Program(self.session, self.exe, data, self.out, "run%d" % (len(self.runs) + 1), extra_env, wrapper)
        self.runs.append(p)
        return p

    def documents(self):
        return os.path.join(self.session.home, "Documents")

    def close(self):
        for p in self.runs:
            p.kill()
        for p in self.helpers:
            if p.poll() is None:
                p.kill()
                p.wait()

    def check_clean(self):
        for p in self.runs:
            check_left_clean(p, *self.folders)


# ---- what a person does ----------------------------------------------------------------------

def wait_card(scr, limit=15):
    """The identification card, ready for the group number."""
    return scr.wait_picture("the identification card",
                            lambda p: p.near(980, 700, NAVY) and p.near(400, 465, CYAN), limit)


def wait_card_or_none(scr, limit=1.0):
    try:
        return wait_card(scr, limit)
    except Timeout:
        return None


def first_start(ctx, data, activities=None):
    """The first start in a folder: the notice, then the settings saved as they are proposed
    (with the default activities changed when asked)."""
    scr = ctx.screen
    prog = ctx.start(data)
    scr.wait_picture("the first-run notice", lambda p: p.near(600, 470, (200, 200, 200), 16) and p.near(980, 470, (200, 200, 200), 16), 20)
    scr.click(719, 647)  # "Continuer"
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
    """First start in an empty folder: the program prepares the user's own data folder from the
    bundled data, gives the first-run notice, and the settings are saved ("defaut", "defaut1")."""
    empty = os.path.join(ctx.out, "empty")
    os.makedirs(empty)
    data = os.path.join(ctx.session.home, ".local", "share", "lexiplume", "lexiplume")
    shutil.rmtree(data, ignore_errors=True)
    prog = first_start(ctx, empty)
    ctx.folders.append(data)
    assert os.listdir(empty) == [], "the program wrote into the folder it was started in: %s" % os.listdir(empty)
    for name in os.listdir(ctx.defaults):
        assert datafiles.read(os.path.join(data, name)) == datafiles.read(os.path.join(ctx.defaults, name)), name
    for name in ("defaut", "defaut1"):
        assert os.path.isfile(os.path.join(data, name)), name + " not written"
    saved = datafiles.read(os.path.join(data, "defaut"))
    assert saved == datafiles.read(os.path.join(data, "defaut1")), "defaut1 is not the copy of defaut"
    assert saved.endswith(b"\r\n") and b"ABCDEFGHIJ" in saved, saved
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
        scr.key("alt+q")
        scr.key("q")
        scr.wait_title("^Message$", 10)  # "Impossible d'écrire sur le disque." with Retry and Cancel
        scr.key("Escape")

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
            ctx.helpers.append(sm)
            env = {"SESSION_MANAGER": sm.stdout.readline().strip()}
        prog = at_lesson(ctx, data, env)
        if sm:
            assert sm.stdout.readline().strip() == "registered", "the program did not join the session"
        if state == "starting":
            pass  # at once: the service is still being reached
        elif state in ("idle", "speaking"):
            try:
                scr.wait_picture("the speaker button", speaker_shown, 30)
            except Timeout:
                # a busy machine's service may answer too late: the program then offers no
                # speech, and this case is one more with a service that does not answer
                state = "not answering"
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
    states = {s for _w, s, _t in figures}
    assert {"idle", "speaking"} <= states, "the speech service never answered: %s" % sorted(states)
    ctx.check_clean()


ALL.append(("quits", quits))



# ---- a pupil's lessons in each activity -------------------------------------------------------

CHOICE_PICTURES = [(103 + 204.75 * (i % 5), 200 if i < 5 else 449) for i in range(10)]
CHOICE_CONTINUE = (58, 672)
CHOICE_BUTTONS = (14, 624, 210, 724)   # "Continue" and "Annule" of the activity choice
TYPING = (2, 3, 5, 7, 8, 9)
# The hidden drawing and the flowers first: they ask fewer words when the words are long.
ACTIVITIES = (1, 6, 2, 3, 4, 5, 7, 8, 9, 10)


def choice_shown(p):
    return p.near(500, 580, GREY, 6) and p.near(620, 300, GREY, 6) and p.near(40, 700, WHITE, 10)


def hint(word):
    return word[:2] if len(word) > 7 else word[:1]


def restart(scr):
    scr.key("alt+q")
    scr.key("r")
    wait_card(scr)


class Progress:
    """What the pupil's file must show, worked out from the scoring rules as the pupil answers
    ("2 fois": a word needs two unaided successes in a row after a help)."""

    def __init__(self, pupil_file):
        self.records = {}
        self.progress = bytearray(pupil_file.word_progress)
        self.helped, self.done = "", 0

    def rebase(self, f):
        self.records = {}
        self.progress = bytearray(f.word_progress)

    def lesson_started(self, f):
        """A new lesson: its start marks the acquired words of the list (run counter "1"); the
        words done and the helps of the lesson start from nothing."""
        for pos, rec in self.records.items():
            if rec[3] > 100:
                self.records[pos] = rec[:2] + b"1" + rec[3:]
        self.helped, self.done = "", 0
        self.check(f)

    def answer(self, f, slot, right):
        pos = f.slot(slot)[0]
        rec = bytearray(self.records.get(pos, f.record(pos)))
        w = PupilFile.word_number(rec)
        if right:
            if rec[2] < ord("1"):
                rec[2] += 1
            elif rec[3] < 101:
                rec[3] += 100
                self.progress[w] = rec[3]
            self.done += 1
        else:
            rec[3] = max(48, rec[3] - 1)
            self.progress[w] = rec[3]
            rec[2] = ord("0")
            self.helped += str(slot)
        self.records[pos] = bytes(rec)

    def check(self, f):
        for pos, rec in self.records.items():
            assert f.record(pos) == rec, "record at %d is %r, not %r" % (pos, f.record(pos), rec)
        assert f.word_progress == bytes(self.progress), "word progress differs at %s" % [
            i for i in range(6000) if f.word_progress[i] != self.progress[i]]
        assert f.helped_slots == self.helped, "helped slots %r, not %r" % (f.helped_slots, self.helped)
        assert f.lesson_words_done == self.done, "%d words done, not %d" % (f.lesson_words_done, self.done)


def choose_activity(scr, activity):
    scr.wait_picture("the activity choice", choice_shown, 10)
    before = scr.grab()
    scr.click(*map(int, CHOICE_PICTURES[activity - 1]))
    scr.click(*CHOICE_CONTINUE)
    scr.wait_change(before, CHOICE_BUTTONS, 10)
    return scr.wait_still(calm=0.6, limit=20)


_last_check = [0.0]


def check_pause():
    """A second press on "Continue" within 2 s of the last one only redraws the button (the
    check is locked for that long): a person's next answer comes later than that."""
    rest = _last_check[0] + 2.5 - time.monotonic()
    if rest > 0:
        time.sleep(rest)
    _last_check[0] = time.monotonic()


PANEL = (255, 255, 192)


def panel_area(p):
    """How much of the screen has the message panel's colour (sampled every 8 pixels)."""
    return sum(1 for y in range(50, 760, 8) for x in range(0, 1024, 8) if p.near(x, y, PANEL, 3))


def press_check(scr, press, right):
    """Presses "Continue" (or Enter); after a wrong answer, waits for the message panel, and
    presses once more when a busy machine let the press fall within the check's lock."""
    for _ in range(2):
        check_pause()
        before = scr.grab()
        press()
        if right:
            scr.wait_change(before, limit=5)
            return
        try:
            # the panel that writes the right word: a pale yellow frame of about 500 x 230
            base = panel_area(before)
            scr.wait_picture("the message panel", lambda p: panel_area(p) > base + 900, 4)
            return
        except Timeout:
            pass
    raise Timeout("the message panel after a wrong answer")


def type_answer(scr, word, text, right=True):
    """Types `text` after the word's hint letters, which the box already holds, then Enter."""
    scr.type(text[len(hint(word)):], rate=12)
    press_check(scr, lambda: scr.key("Return"), right)


# The activities played by clicking: where their letters lie, what colour they are drawn in, and
# where their "Continue" button is.
def _white(p):
    return p[0] > 215 and p[1] > 215 and p[2] > 215


def _on_red(p):
    # white letters on red squares: the letters' soft edges are pink, still far from the red
    return p[0] > 200 and p[1] > 140 and p[2] > 140


def _yellow(p):
    return p[0] > 200 and p[1] > 200 and p[2] < 110


CLICKED = {
    1: {"field": (26, 70, 476, 520), "ink": _on_red, "continue": (515, 665), "hint": True},
    6: {"field": (0, 50, 1024, 314), "ink": _white, "continue": (862, 665), "hint": True},
    10: {"field": (60, 338, 500, 378), "ink": _on_red, "continue": (776, 453), "hint": True},
    4: {"field": (60, 470, 880, 700), "ink": _yellow, "continue": (971, 213), "hint": False},
}
STILL_BELOW_COUNTDOWN = (0, 330, 900, 720)  # the puzzle's countdown changes every second


def click_answer(scr, activity, word, right):
    """Clicks the letters of the word that are not on the answer row yet (all of them in the
    puzzle, after the hint letters elsewhere), then "Continue"; a wrong answer is "Continue"
    with nothing added."""
    how = CLICKED[activity]
    region = STILL_BELOW_COUNTDOWN if activity == 4 else None
    if right:
        letters = word[len(hint(word)):] if how["hint"] else word
        scr.shot("activity%d-letters" % activity)
        found = glyphs.blobs(scr.grab(), how["field"], how["ink"])
        used = set()
        for letter in letters:
            tried = set()
            while True:
                blob = glyphs.pick(found, letter, used | tried)
                with open(os.path.join(scr.shots, "letters.log"), "a") as log:
                    log.write("activity %d, %r: %r at %d,%d (%.3f; read as %r)\n" % (
                        activity, word, letter, blob["x"], blob["y"],
                        glyphs.distance(blob["f"], glyphs.reference(letter)), glyphs.read(blob)))
                scr.click(blob["x"], blob["y"])
                # a puzzle piece that does not fit its place goes back after a second
                pic = scr.wait_still(region=region, calm=1.3 if activity == 4 else 0.3, limit=10)
                back = activity == 4 and any(abs(b["x"] - blob["x"]) < 6 and abs(b["y"] - blob["y"]) < 6
                                             for b in glyphs.blobs(pic, how["field"], how["ink"]))
                if not back:
                    used.add(id(blob))
                    break
                tried.add(id(blob))
    press_check(scr, lambda: scr.click(*how["continue"]), right)


def play_activity(ctx, data, activity, progress):
    """Signs in, chooses the activity, answers the lesson's first word right and its second one
    wrong, then restarts, so that the file shows both. The activity choice starts a new lesson
    from the first words not yet acquired (and the crane stacks them in its own order): a first
    visit and a restart write the lesson's words to the file, a second visit plays them."""
    scr = ctx.screen
    path = the_pupils_file(data)
    sign_in(scr, *PUPIL)
    choose_activity(scr, activity)
    restart(scr)
    f = PupilFile(path)
    assert f.lesson_words_done == 0 and f.helped_slots == ""
    progress.lesson_started(f)
    sign_in(scr, *PUPIL)
    choose_activity(scr, activity)
    first, second = f.slot(0)[2], f.slot(1)[2]
    if activity in CLICKED:
        click_answer(scr, activity, first, True)
    else:
        type_answer(scr, first, first)
    progress.answer(f, 0, True)
    # longer than the second for which the lighted board holds a right word before the next one
    scr.wait_still(region=STILL_BELOW_COUNTDOWN if activity == 4 else None, calm=1.4, limit=20)
    scr.shot("activity%d-second-word" % activity)
    if activity in CLICKED:
        click_answer(scr, activity, second, False)
    else:
        type_answer(scr, second, hint(second) + "zz", right=False)
    progress.answer(f, 1, False)
    scr.shot("activity%d-help" % activity)
    restart(scr)
    f = PupilFile(path)
    f.check_layout()
    progress.check(f)


def pupil_lessons(ctx):
    """A pupil registers himself, chooses his levels and plays in each activity: the word in
    front right, typed at 12 keys a second after its hint letters, the next one wrong; his file
    shows both."""
    scr = ctx.screen
    data = ctx.data()
    first_start(ctx, data, activities="0")
    register_self(scr, *PUPIL, 1, 2)
    scr.wait_picture("the first lesson", lesson_shown, 15)
    restart(scr)
    f = PupilFile(the_pupils_file(data))
    f.check_layout()
    assert f.first_name == "PAUL" and f.last_name == "MARTIN" and f.activities == "0"
    progress = Progress(f)
    assert f.word_progress == b"#" * 6000
    failed = []
    chosen = [int(a) for a in os.environ.get("LEXI_E2E_ACTIVITIES", "").split()] or ACTIVITIES
    for activity in chosen:
        try:
            play_activity(ctx, data, activity, progress)
        except AssertionError as e:
            # the next activities are still played, from what the file holds now
            failed.append("activity %d: %s" % (activity, e))
            scr.shot("activity%d-failed" % activity)
            progress.rebase(PupilFile(the_pupils_file(data)))
            if not wait_card_or_none(scr):
                restart(scr)
    assert not failed, "\n".join(failed)
    ctx.check_clean()


ALL.append(("pupil_lessons", pupil_lessons))


PINK = (255, 128, 128)  # the congratulations screen
BOARD_COUNTER = (27, 625, 107, 705)  # the lighted board's count of the words done


def congratulations(ctx):
    """A lesson played to the end in the lighted board: the congratulations, the envelopes kept
    added to the pupil's total, and the day's summary when he quits."""
    scr = ctx.screen
    data = ctx.data()
    first_start(ctx, data, activities="C")
    register_self(scr, *PUPIL, 1, 2)
    scr.wait_still(calm=0.6, limit=20)
    restart(scr)
    path = the_pupils_file(data)
    f = PupilFile(path)
    words = [f.slot(k)[2] for k in range(10) if f.slot(k)[0] >= 0]
    assert len(words) == 10, words
    sign_in(scr, *PUPIL)
    scr.wait_still(calm=0.6, limit=20)
    for k, word in enumerate(words):
        before = scr.grab()
        type_answer(scr, word, word)
        if k < len(words) - 1:
            # The board holds a right word still for a second before the next sentence: a calm
            # screen is not yet the next word, and keys typed meanwhile go nowhere.
            scr.wait_picture("the next word", lambda p: p.differs(before, BOARD_COUNTER), 20)
            scr.wait_still(calm=0.6, limit=20)
    scr.wait_picture("the congratulations", lambda p: p.near(200, 300, PINK, 10) and p.near(800, 300, PINK, 10), 20)
    scr.wait_still(calm=1.0, limit=30)
    scr.shot("congratulations")
    prog = ctx.runs[-1]
    scr.key("alt+q")
    scr.key("q")
    scr.wait_title("^BILAN$", 10)
    scr.shot("daily-summary")
    assert prog.alive()
    start = time.monotonic()
    scr.key("Return")
    assert prog.gone_within(1.0, since=start) is not None, "not ended within 1 s of the summary's OK"
    f = PupilFile(path)
    f.check_layout()
    assert f.envelopes == 8, "%d envelopes, not the 8 of a lesson without help" % f.envelopes
    assert f.lesson_words_done == 0 and f.helped_slots == "" and f.repeat_lesson == 0
    for k in range(10):
        pos = f.slot(k)[0]
        w = PupilFile.word_number(f.record(pos))
        assert f.word_progress[w] == 200, "word %d of the lesson not acquired at its first try" % k
    ctx.check_clean()


ALL.append(("congratulations", congratulations))


# The program in a mount namespace of its own, the pupil's group folder on a small tmpfs filled up
# once the pupil has signed in; what the tmpfs holds at the end is copied out for the checks.
FULL_DISK = r"""
set -e
group=$1; after=$2; shift 2
mount --make-rprivate /
cp -a "$group" "$after.before"
mount -t tmpfs -o size=128k tmpfs "$group"
cp -a "$after.before"/. "$group"/
"$@" &
program=$!
# full once the pupil is at his lesson (the signal comes from the suite)
trap 'dd if=/dev/zero of="$group/filler" bs=4k 2>/dev/null || true' USR1
while kill -0 $program 2>/dev/null; do wait $program || true; done
mkdir -p "$after"
cp -a "$group"/. "$after"/
"""


def full_disk(ctx):
    """A save on a full disk asks Retry or Cancel, again on Retry while the disk is still full,
    and leaves the pupil's old file whole."""
    scr = ctx.screen
    data = registered_pupil(ctx)
    path = the_pupils_file(data)
    group = os.path.dirname(path)
    after = os.path.join(ctx.out, "after")
    script = os.path.join(ctx.out, "full-disk.sh")
    with open(script, "w") as f:
        f.write(FULL_DISK)
    prog = ctx.start(data, wrapper=["unshare", "-m", "sh", script, group, after])
    wait_card(scr, 20)
    sign_in(scr, *PUPIL)
    scr.wait_picture("the lesson", lesson_shown, 15)
    before = datafiles.read(os.path.join(after + ".before", os.path.basename(path)))
    os.kill(prog.pid, signal.SIGUSR1)
    time.sleep(0.5)  # the filler written
    scr.key("alt+q")
    scr.key("q")
    scr.wait_title("^Message$", 10)
    scr.shot("retry-cancel")
    box = scr.active_window()
    scr.key("alt+r")  # "Recommencer": still full, so asked again
    wait_until("the box asked again", lambda: scr.active_window() not in ("", box) and scr.active_title() == "Message", 10)
    scr.shot("retry-again")
    scr.key("Escape")
    assert prog.gone_within(5.0) is not None, "the program did not end after Cancel"
    kept = datafiles.read(os.path.join(after, os.path.basename(path)))
    assert kept == before, "the pupil's old file was not left whole"
    assert "filler" in os.listdir(after), "the disk was never full"
    ctx.folders.append(after)
    ctx.check_clean()


ALL.append(("full_disk", full_disk))



PIECE_GREEN = (92, 145, 59)


def a_piece(p):
    """Where a puzzle piece stands (they are laid out at random under the answer line)."""
    for y in range(490, 700, 6):
        for x in range(200, 830, 6):
            if p.near(x, y, PIECE_GREEN, 8):
                return x + 8, y + 8
    raise AssertionError("no puzzle piece on the screen")


def start_animation(scr, activity, pic):
    """Something that animates: a letter clicked (it flies to the answer), or a wrong answer
    typed (the message panel writes the right word)."""
    if activity in (1, 6, 10):
        how = CLICKED[activity]
        letter = glyphs.blobs(pic, how["field"], how["ink"])[0]
        scr.click(letter["x"], letter["y"])
    elif activity == 4:
        scr.click(*a_piece(pic))
    else:
        scr.type("zz")
        scr.key("Return")


def animations(ctx):
    """In each activity, a restart while it sets itself up, a restart while it animates and a
    quit while it animates: no crash, no frozen window, the end within 1 s."""
    scr = ctx.screen
    data = ctx.data()
    first_start(ctx, data, activities="0")
    register_self(scr, *PUPIL, 1, 2)
    scr.wait_picture("the first lesson", lesson_shown, 15)
    restart(scr)
    quits = [("menu", lambda: (scr.key("alt+q"), scr.key("q"))), ("close box", lambda: scr.click(*CLOSE_BOX))]
    slow = []
    for activity in range(1, 11):
        prog = ctx.runs[-1]
        sign_in(scr, *PUPIL)
        scr.wait_picture("the activity choice", choice_shown, 10)
        before = scr.grab()
        scr.click(*map(int, CHOICE_PICTURES[activity - 1]))
        scr.click(*CHOICE_CONTINUE)
        scr.wait_change(before, CHOICE_BUTTONS, 10)
        restart(scr)  # while the activity sets itself up
        for way in ("restart", "quit"):
            sign_in(scr, *PUPIL)
            pic = choose_activity(scr, activity)
            start_animation(scr, activity, pic)
            time.sleep(0.15)
            scr.wait_change(pic, limit=5)
            if way == "restart":
                restart(scr)
                continue
            name, action = quits[activity % 2]
            start = time.monotonic()
            action()
            took = prog.gone_within(1.0, since=start)
            if took is None:
                scr.shot("activity%d-not-ended" % activity)
                slow.append("activity %d (%s)" % (activity, name))
                prog.kill()
            assert prog.proc.returncode in (0, -9), "activity %d: the program ended with %s" % (activity, prog.proc.returncode)
        if activity < 10:
            start_at_card(ctx, data)
    assert not slow, "not ended within 1 s of a quit during an animation: %s" % slow
    PupilFile(the_pupils_file(data)).check_layout()
    ctx.check_clean()


ALL.append(("animations", animations))



# ---- a teacher ---------------------------------------------------------------------------------

CLASS = [("Anna", "Petit"), ("Léo", "Durand"), ("Zoé", "Morel")]
GROUP = 7


def menu(scr, letter, title):
    """An entry of "&Gestionnaire" (no password is set in a fresh folder)."""
    scr.key("alt+g")
    scr.key(letter)
    return scr.wait_title(title, 10)


def wait_file(what, pattern, limit=15):
    import glob
    return wait_until(what, lambda: sorted(glob.glob(pattern)), limit)


def ok_box(scr):
    scr.wait_title("^Message$", 10)
    scr.key("Return")


def teacher(ctx):
    """A teacher registers three pupils, opens their reports, prints them (a PDF in the documents
    folder), exports the class (a spreadsheet file), changes a level and a sentence, and a new
    pupil finds both in his lesson."""
    scr = ctx.screen
    data = ctx.data()
    docs = ctx.documents()
    failed = []
    prog = first_start(ctx, data)

    # registration
    menu(scr, "i", "Inscrire des utilisateurs")
    scr.type(str(GROUP))
    scr.key("Return")
    for i, (first, last) in enumerate(CLASS):
        scr.type(first)
        scr.key("Tab")
        scr.type(last)
        if i == 0:
            scr.key("Tab", "Tab")
            scr.type("1")
            scr.key("Tab")
            scr.type("2")
        scr.key("alt+s")
        wait_until("pupil %d registered" % (i + 1), lambda: len(pupil_files(data, GROUP)) == i + 1, 10)
    scr.click(911, 752)  # "Quitter"
    wait_card(scr)
    names = {}
    for name in pupil_files(data, GROUP):
        f = PupilFile(pupil_path(data, GROUP, name))
        f.check_layout()
        names[(f.first_name, f.last_name)] = f
    expected = {(a.upper(), b.upper()) for a, b in CLASS}
    assert set(names) == expected, "registered %s, not %s" % (sorted(names), sorted(expected))
    for f in names.values():
        assert f.activities == "ABCDEFGHIJ" and f.number(11) == 1 and f.number(8) == 2
        assert len(f.lesson_list) >= 50 and all(r % 5 == 0 for r in range(0, len(f.lesson_list), 5))

    # the reports: printed to PDF, exported
    menu(scr, "a", "Afficher les r.sultats")
    scr.type(str(GROUP))
    scr.key("Return")
    time.sleep(0.3)
    scr.key("alt+t")  # "Visualiser tout le groupe"
    scr.wait_picture("the report", lambda p: p.near(500, 450, (0, 0, 128), 30) and p.near(500, 605, (235, 235, 235), 40), 10)
    scr.shot("report")
    scr.click(512, 605)  # "Imprimer tous les bilans choisis"
    ok_box(scr)
    pdfs = wait_file("the printed reports", os.path.join(docs, "LEXIPLUME - Bilan*.pdf"))
    text = run("pdftotext", "-layout", pdfs[0], "-").stdout.decode("utf-8")
    for first, last in CLASS:
        if "Nom : %s %s" % (first.upper(), last.upper()) not in " ".join(text.split()):
            failed.append("the printed reports lack %s %s" % (first, last))
    if "Groupe %02d" % GROUP not in text:
        failed.append("the printed reports do not name the group")
    batch = os.path.basename(pdfs[0])
    if not batch.startswith("LEXIPLUME - Bilans - groupe %02d - " % GROUP):
        failed.append("the reports of the chosen pupils are printed as %r, not as \"LEXIPLUME - Bilans - groupe %02d - <date>.pdf\"" % (batch, GROUP))
    scr.click(846, 653)  # "Exporter les bilans choisis"
    ok_box(scr)
    csvs = wait_file("the class export", os.path.join(docs, "LEXIPLUME - Export - groupe %02d - *.csv" % GROUP))
    with open(csvs[0], encoding="utf-8-sig") as f:
        rows = [line.rstrip("\r\n").split(";") for line in f if line.strip()]
    header, body = rows[0], rows[1:]
    assert header[:5] == ["Groupe", "Nom", "Prénom", "Premier niveau", "Dernier niveau"], header
    assert sorted((r[1], r[2]) for r in body) == sorted((b.upper(), a.upper()) for a, b in CLASS), body
    for r in body:
        assert r[0] == "%02d" % GROUP and r[3:5] == ["1", "2"] and len(r) == len(header), r
    scr.click(176, 653)  # "Quitter"
    wait_card(scr)

    # a level of exactly ten words, taken from level 1's file
    bank = Bank(data)
    chosen = [n for n, optional in level(data, 1)[1] if not optional][:10]
    words = [bank.word(n) for n in chosen]
    menu(scr, "n", "Modifier le contenu des niveaux")
    scr.click(969, 700)  # "Choisir" level 36
    scr.wait_title("NIVEAU 36")
    for list_x, delete_x in ((500, 576), (800, 871)):
        scr.click(list_x, 130)
        scr.key("ctrl+a")
        scr.click(delete_x, 571)  # "Supprimer les mots choisis"
    for word in words:
        scr.click(178, 118)
        scr.key("ctrl+a")
        scr.type(word, rate=20)
        scr.key("Return")
        scr.key("alt+o")  # "la liste des mots obligatoires"
        scr.wait_still(calm=0.3)
    title36 = level(data, 36)[0]
    scr.click(300, 691)  # "Enregistrer et quitter"
    wait_card(scr)
    saved = level(data, 36)
    assert saved[0] == title36, saved[0]
    assert sorted(saved[1]) == sorted((n, False) for n in chosen), "level 36 holds %s" % saved[1]

    # a new sentence for one of them
    word = words[3]
    sentence = "Le maître écrit le mot (%s) au tableau." % word
    menu(scr, "h", "Modifier ou cr.er des phrases")
    scr.type(word, rate=30)
    scr.key("Return")
    time.sleep(0.5)
    scr.click(420, 617)
    scr.key("ctrl+a")
    scr.type(sentence, rate=40)
    scr.click(469, 672)  # "Enregistrer et quitter"
    wait_card(scr)
    assert Bank(data).sentence(chosen[3]) == sentence, Bank(data).sentence(chosen[3])

    # a new pupil on that level meets both
    register_self(scr, 8, "Eva", "Roux", 36, 36)
    scr.wait_picture("the lesson", lesson_shown, 15)
    scr.shot("new-pupils-lesson")
    restart(scr)
    f = PupilFile(pupil_path(data, 8, pupil_files(data, 8)[0]))
    f.check_layout()
    slots = [f.slot(k) for k in range(10)]
    assert sorted(s[2] for s in slots) == sorted(words), "the lesson asks %s" % [s[2] for s in slots]
    assert any(s[1] == sentence for s in slots), "the new sentence is not in the lesson"
    assert all(f.record(p)[4] == 2 * 36 + 99 for p, _s, _w in slots)
    scr.key("alt+q")
    scr.key("q")
    assert prog.gone_within(1.0) is not None
    assert not failed, "\n".join(failed)
    ctx.folders.append(docs)
    ctx.check_clean()


ALL.append(("teacher", teacher))
