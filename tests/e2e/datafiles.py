"""The program's data files as a person can read them (Windows-1252, fixed layouts)."""
import os
import re

CP = "cp1252"


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Bank:
    """phrases.mot: one 80-character sentence per word number, the word between parentheses."""

    def __init__(self, folder):
        self.raw = read(os.path.join(folder, "phrases.mot"))

    def sentence(self, number):
        return self.raw[80 * number:80 * number + 80].decode(CP).strip()

    def word(self, number):
        m = re.search(r"\(([^)]*)\)", self.sentence(number))
        return m.group(1) if m else ""

    def words(self):
        return [self.word(n) for n in range(len(self.raw) // 80)]


def level(folder, number):
    """(title, [(word number, optional)]) of Niveau<n>.mot."""
    path = os.path.join(folder, "Niveau%d.mot" % number)
    if not os.path.exists(path):
        return None
    raw = read(path)
    title = raw[:25].decode(CP).strip()
    records = []
    for i in range(25, len(raw) - 4, 5):
        rec = raw[i:i + 5]
        digits = rec[:4].strip()
        if digits.isdigit():
            records.append((int(digits), rec[4:5] == b"*"))
    return title, records


class PupilFile:
    """A pupil's file: 64 lines ending with CR LF; progress strings stay bytes."""

    def __init__(self, path):
        self.path = path
        self.raw = read(path)
        if not self.raw.endswith(b"\r\n"):
            raise AssertionError("%s does not end with CR LF" % path)
        self.lines = self.raw[:-2].split(b"\r\n")
        if len(self.lines) != 64:
            raise AssertionError("%s has %d lines, not 64" % (path, len(self.lines)))

    def number(self, line):
        """A number line: one blank before a number that is not negative and one after."""
        text = self.lines[line - 1]
        if not re.fullmatch(rb"( \d+|-\d+) ", text):
            raise AssertionError("line %d of %s is not a number as written: %r" % (line, self.path, text))
        return int(text)

    def text(self, line):
        return self.lines[line - 1]

    first_name = property(lambda s: s.text(1).decode(CP))
    last_name = property(lambda s: s.text(2).decode(CP))
    lesson_words_done = property(lambda s: s.number(3))
    current_activity = property(lambda s: s.number(4))
    lesson_list = property(lambda s: s.text(6))
    activities = property(lambda s: s.text(7).decode(CP))
    envelopes = property(lambda s: s.number(12))
    word_progress = property(lambda s: s.text(14))
    levels_chosen = property(lambda s: s.text(15))
    repeat_lesson = property(lambda s: s.number(16))
    helped_slots = property(lambda s: s.text(17).decode(CP))

    def slot(self, k):
        """(record position in the lesson list, sentence, word) of slot k."""
        return (self.number(35 + 3 * k), self.text(36 + 3 * k).decode(CP), self.text(37 + 3 * k).decode(CP))

    def record(self, pos):
        return self.lesson_list[pos:pos + 5]

    @staticmethod
    def word_number(record):
        return (record[0] - 50) * 200 + (record[1] - 50)

    def check_layout(self):
        """The rules every pupil file keeps, whatever was played."""
        for line in (3, 4, 5, 8, 9, 10, 11, 12, 16, 27) + tuple(range(28, 35)):
            self.number(line)
        for line in (13,) + tuple(range(18, 27)):
            assert self.text(line) == b"", "reserved line %d of %s is not empty" % (line, self.path)
        progress = self.word_progress
        assert len(progress) == 6000, "word progress of %d characters" % len(progress)
        assert all(c == 35 or 48 <= c <= 99 or 148 <= c <= 200 for c in progress), "a word progress code out of range"
        assert len(self.levels_chosen) == 40 and set(self.levels_chosen) <= {35, 49}
        assert len(self.lesson_list) % 5 == 0
        for r in range(0, len(self.lesson_list), 5):
            rec = self.record(r)
            assert rec[2] in b"0123456789", "run counter %r in record %d" % (rec[2:3], r // 5)
            assert 48 <= rec[3] <= 100 or 148 <= rec[3] <= 200, "status %d in record %d" % (rec[3], r // 5)
            assert 101 <= rec[4] <= 172, "level code %d in record %d" % (rec[4], r // 5)
            w = self.word_number(rec)
            if rec[3] > 100:
                assert progress[w] == rec[3], "word %d acquired in the list but not in the progress" % w
        assert re.fullmatch(r"[0-9]*", self.helped_slots), "helped slots %r" % self.helped_slots
        assert self.activities == "0" or re.fullmatch(r"[A-J]+", self.activities)
        for k in range(10):
            pos, sentence, word = self.slot(k)
            assert pos == -1 or (pos % 5 == 0 and pos < len(self.lesson_list)), "slot %d at %d" % (k, pos)
            if pos >= 0:
                assert "(" + word + ")" in sentence, "slot %d: %r not in %r" % (k, word, sentence)


def leftover_temporaries(*folders):
    """Temporary copies the atomic writer left behind: a file's name followed by "." and six
    letters or digits. No file of the program has such a name (the data files have none or three
    letters after their dot, the pupils' files three)."""
    found = []
    for folder in folders:
        for root, _dirs, files in os.walk(folder):
            found += [os.path.join(root, n) for n in files if re.fullmatch(r".+\.[A-Za-z0-9]{6}", n)]
    return found
