/*
 * Names pupil files, converts pupil records to and from their 64 lines, and saves them, asking the
 * user again when the disk refuses. The file name is computed from the two names, and folder scans
 * can recognise it by its form. The order of lines in pupilFileBytes and parsePupilFile must stay
 * the same, since a field is known by its line alone. A full read remembers the file's content as
 * the base for a later save, which goes through writeAsking; that may end by signing the pupil
 * out.
 */
#include "core/data/pupilfile.h"

#include "core/codec.h"
#include "core/data/fields.h"
#include "core/data/files.h"
#include "core/data/pupilsave.h"
#include "core/reports/envelopes.h"
#include "core/state/globals.h"

#include <QRegularExpression>

namespace lexi {

namespace {

// What one name, first or last, gives to the file name.
struct NamePart {
    QByteArray letters; // first three retained characters
    QByteArray check;   // two check characters
};

// Writes 0 to 35 as one character: 0 to 25 give "A" to "Z", 26 to 35 give "0" to "9".
char checkChar(int v) { return chr(v < 26 ? v + 65 : v + 22); }

// Digits weigh 1 to 10 and letters 11 to 36; other characters are skipped, though they use up
// places among the 24 looked at. The sum is written in base 36: "LEA" gives 22 + 15 + 11 = 48,
// that is 1 and 12, so "BM". At most 24 x 36 = 864, it fits in two characters. count is added to,
// not reset, so that it runs over both names.
NamePart namePart(const QByteArray& name, int& count) {
    static const QByteArray accented = "\xc2\xc0\xc9\xc8\xca\xce\xd4\xdb\xd9\xc7"; // ÂÀÉÈÊÎÔÛÙÇ
    static const QByteArray plain = "AAEEEIOUUC";
    const QByteArray upper = cp1252Upper(name).left(24);
    NamePart part;
    int sum = 0;
    for (char c : upper) {
        const qsizetype k = accented.indexOf(c);
        if (k >= 0) c = plain[k];
        if (c >= '0' && c <= '9') {
            sum += code(c) - 47;
        } else if (c >= 'A' && c <= 'Z') {
            sum += code(c) - 54;
        } else {
            continue;
        }
        ++count;
        if (part.letters.size() < 3) part.letters += c;
    }
    part.check += checkChar(sum / 36);
    part.check += checkChar(sum % 36);
    return part;
}

void appendLine(QByteArray& out, const QByteArray& text) { out += text + "\r\n"; }
void appendNumber(QByteArray& out, qint64 n) { out += formatNumber(n) + "\r\n"; }
// Without this, a bool would convert silently to qint64 and be written as a number instead of
// through formatFlag; now such a call does not compile.
template <typename T, typename = std::enable_if_t<std::is_same_v<T, bool>>>
void appendNumber(QByteArray& out, T flag) = delete;
void appendFlag(QByteArray& out, bool flag) { out += formatFlag(flag) + "\r\n"; }

} // namespace

// "LEA" and "ROY" give "LEABMROY.CQG": the sums are 48 ("BM") and 88 ("CQ"), and the six
// characters counted give the closing "G".
QByteArray studentFileName(const QByteArray& firstName, const QByteArray& lastName) {
    int count = 0;
    const NamePart f = namePart(firstName, count);
    const NamePart l = namePart(lastName, count);
    return f.letters + f.check + l.letters + "." + l.check + chr(count % 26 + 65);
}

// The folder and name are simply joined, so GroupFolder must end with its separator. Call again
// after either name or the folder changes.
void makePupilFilePath() {
    Globals& g = G();
    g.StudentFilePath = g.GroupFolder + QString::fromLatin1(studentFileName(g.FirstName, g.LastName));
}

namespace {
// Capitals only, as the program writes them: "desktop.ini" or "notes.txt" are no pupils.
const QString kPupilName = QStringLiteral("[A-Z0-9]{2,8}\\.[A-Z0-9]{2}[A-Z]");
} // namespace

// Two to eight characters before the dot: the check pair, plus up to three letters from each name,
// none when a name has no usable character.
bool isPupilFileName(const QString& name) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(kPupilName));
    return form.match(name).hasMatch();
}

// "LEABMROY.CQG.a1B2c3" matches here and not in isPupilFileName, so a leftover is not listed as a
// pupil.
bool isPupilFileLeftover(const QString& name) {
    // The atomic writer's temporary name: the file's name, a dot and six letters or digits.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(kPupilName + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    return form.match(name).hasMatch();
}

// "7" gives "mots#07" and "12" gives "mots#12", the last two characters of "012".
QString groupFolderName(const QByteArray& groupText) {
    return QStringLiteral("mots#") + fromCp1252(("0" + groupText).right(2));
}

QByteArray pupilFileBytes(const PupilRecord& g) {
    QByteArray out;
    out.reserve(8000 + g.LessonList.size());
    appendLine(out, g.FirstName);
    appendLine(out, g.LastName);
    appendNumber(out, g.LessonWordsDone);
    appendNumber(out, g.CurrentActivity);
    appendFlag(out, g.PupilOptionalWords);
    appendLine(out, g.LessonList);
    appendLine(out, g.PupilActivities);
    appendNumber(out, g.LevelTo);
    appendFlag(out, g.PupilLongDisplay);
    appendNumber(out, g.HiddenPictureIndex);
    appendNumber(out, g.LevelFrom);
    appendNumber(out, g.EnvelopeTotal);
    appendLine(out, {});
    appendLine(out, g.WordProgress);
    appendLine(out, g.LevelsChosen);
    appendFlag(out, g.RepeatLesson);
    appendLine(out, g.HelpedSlots);
    for (int line = 18; line <= 26; ++line) appendLine(out, {});
    appendNumber(out, g.FunFactIndex);
    for (int line = 28; line <= 34; ++line) appendNumber(out, 0);
    for (int k = 0; k < 10; ++k) {
        appendNumber(out, g.SlotRecordPos[k]);
        appendLine(out, g.SlotSentence[k]);
        appendLine(out, g.SlotWord[k]);
    }
    return out;
}

ReadOutcome parsePupilFile(const QByteArray& data, PupilRecord& g, bool namesOnly) {
    FieldReader r(data);
    if (!r.readText(g.FirstName) || !r.readText(g.LastName)) return ReadOutcome::damagedAt(r.line());
    if (namesOnly) return {};
    QByteArray skipText;
    qint16 skipNumber = 0;
    qint64 envelopes = 0;
    // The chain stops at the first field that fails, so that the line reported is that field's and
    // nothing after it is read.
    bool ok = r.readShort(g.LessonWordsDone) && r.readShort(g.CurrentActivity) &&
              r.readFlag(g.PupilOptionalWords) && r.readText(g.LessonList) && r.readText(g.PupilActivities) &&
              r.readShort(g.LevelTo) && r.readFlag(g.PupilLongDisplay) && r.readShort(g.HiddenPictureIndex) &&
              r.readShort(g.LevelFrom) && r.readNumber(envelopes) && r.readText(skipText) &&
              r.readText(g.WordProgress) && r.readText(g.LevelsChosen) && r.readFlag(g.RepeatLesson) &&
              r.readText(g.HelpedSlots);
    if (ok) g.EnvelopeTotal = clampedEnvelopeTotal(envelopes);
    for (int line = 18; ok && line <= 26; ++line) ok = r.readText(skipText);
    ok = ok && r.readShort(g.FunFactIndex);
    for (int line = 28; ok && line <= 34; ++line) ok = r.readShort(skipNumber);
    for (int k = 0; ok && k < 10; ++k) {
        qint64 pos = -1;
        ok = r.readNumber(pos) && r.readLine(g.SlotSentence[k]) && r.readLine(g.SlotWord[k]);
        g.SlotRecordPos[k] = qint32(pos); // the reader keeps numbers within 32 bits
        // A second copy of the word as the file gave it, taken once all three lines of the slot
        // are read.
        if (ok) g.SlotWordAsStored[k] = g.SlotWord[k];
    }
    if (!ok) return ReadOutcome::damagedAt(r.line());
    // The progress strings are addressed by position everywhere; a file whose strings have the wrong
    // length was damaged and must not be taken (and later saved) as the pupil's progress.
    if (g.WordProgress.size() != kWordCount) return ReadOutcome::damagedAt(14);
    // Both length checks come after the whole reading, so a record refused here already has its
    // slots filled.
    if (g.LevelsChosen.size() != 40) return ReadOutcome::damagedAt(15);
    return {};
}

FileRead<PupilRecord> readPupilFile(const QString& path, bool namesOnly, const PupilRecord& start) {
    FileRead<PupilRecord> read;
    read.record = start;
    // Forgotten before the read, so that a failure cannot leave the previous file's content as the
    // base of the next save. A names-only read leaves the base alone.
    if (!namesOnly) forgetPupilFileBase();
    const auto data = readWholeFile(path);
    if (!data) return read.answer(ReadOutcome::cannotOpen());
    read.answer(parsePupilFile(*data, read.record, namesOnly));
    // What a later save compares the disk with, to see whether another computer wrote it.
    if (!namesOnly && read.ok()) rememberPupilFile(path, *data, read.record);
    return read;
}

bool isDiskettePath(const QString& path) {
#ifdef Q_OS_WIN
    const QString head = path.left(2).toUpper();
    return head == QLatin1String("A:") || head == QLatin1String("B:");
#else
    Q_UNUSED(path);
    return false;
#endif
}

QByteArray writeFailureText(const QString& path) {
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "c" of "crire" would become part of \xe9.
    return QByteArray("Impossible d'\xe9" "crire sur l") + (isDiskettePath(path) ? "a disquette." : "e disque.");
}

namespace {
// Repeats until the file is written or the user gives up. False also comes back, without a
// question, for an empty path, a missing name or a removed registration.
bool writeAsking(const QString& readPath, const QString& path, PupilSaver saver) {
    Globals& g = G();
    if (path.isEmpty()) return false;
    while (true) {
        bool failed = false;
        if (isDiskettePath(path)) {
            // The group folder lives in the diskette's root; create it first.
            const qsizetype sep = path.indexOf(QLatin1Char('\\'), 3);
            // The search starts after "A:\", so "A:\mots#07\LEABMROY.CQG" gives "A:\mots#07". A
            // file directly in the root has no folder to create. A failure here goes to the same
            // retry question as a failed save.
            if (sep > 0 && !makeFolder(path.left(sep))) failed = true;
        }
        if (!failed) {
            if (g.FirstName.isEmpty() || g.LastName.isEmpty()) return false;
            const PupilSave saved = savePupilRecord(readPath, path, saver);
            if (saved == PupilSave::Written) return true;
            if (saved == PupilSave::RegistrationRemoved) {
                // His work since he signed in goes with the registration; he is signed out.
                forgetPupilFileBase();
                g.PupilSignedIn = false;
                // A caller may have passed this very string as path, by reference, so path must
                // not be used from here on.
                g.StudentFilePath.clear();
                g.FirstName.clear();
                g.LastName.clear();
                clearProgress(g);
                // Told after the names and path are cleared, so that code run by the hook finds
                // the pupil signed out.
                if (hooks().inform) hooks().inform(registrationRemovedText());
                return false;
            }
        }
        // With no hook to ask, the answer counts as no; otherwise the loop would not end on a
        // lasting failure.
        if (!hooks().askRetry || !hooks().askRetry(writeFailureText(path))) return false;
    }
}
} // namespace

bool writePupilFile(const QString& path) { return writeAsking(path, path, PupilSaver::Session); }

// The two paths may differ, since a changed name gives another file name.
bool writeRegistrationFile(const QString& readPath, const QString& path) {
    return writeAsking(readPath, path, PupilSaver::Registration);
}

// clearProgress goes first, so that the values set below stand whatever it resets. The names are
// not set here.
void setNewPupilRecord(PupilRecord& g, const ManagementSettings& s) {
    clearProgress(g);
    g.LessonWordsDone = 0;
    g.RepeatLesson = false;
    g.CurrentActivity = 0;
    g.HelpedSlots.clear();
    for (int k = 0; k < 10; ++k) {
        // -1, as parsePupilFile presets it, because 0 would read as a position.
        g.SlotRecordPos[k] = -1;
        g.SlotSentence[k].clear();
        g.SlotWord[k].clear();
        // Emptied together with SlotWord, so that the two agree as they do after a read.
        g.SlotWordAsStored[k].clear();
    }
    g.PupilLongDisplay = s.LongWordDisplay;
    g.PupilOptionalWords = s.OptionalWordsDefault;
    g.PupilActivities = s.DefaultActivities;
}

} // namespace lexi
