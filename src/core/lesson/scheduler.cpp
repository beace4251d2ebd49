#include "core/lesson/scheduler.h"

#include "core/activities/catalogue.h"
#include "core/codec.h"
#include "core/data/levelfile.h"
#include "core/data/pupilfile.h"
#include "core/data/sentencebank.h"
#include "core/state/globals.h"
#include "core/state/pupilrecord.h"
#include "core/state/random.h"

#include <utility>
#include <vector>

namespace lexi {

namespace {

constexpr int kRecord = 5;
const QByteArray kAllActivities = "ABCDEFGHIJ";

bool isAcquired(char status) { return code(status) > 100; }

// Progress character of word w, or "#" when the word lies outside the progress string (a damaged
// file): such a word is simply treated as never asked.
char progressOf(const Globals& g, int w) {
    return (w >= 0 && w < g.WordProgress.size()) ? g.WordProgress[w] : '#';
}

// The word number written in a level-file record: the digits among its first four characters,
// anything else ignored; a number beyond the word bank counts as word 0.
int levelRecordWord(const QByteArray& record) {
    int w = 0;
    for (char c : record.left(4))
        if (c >= '0' && c <= '9') w = w * 10 + (c - '0');
    return w > kWordCount ? 0 : w;
}

// Exchanges drawn two at a time; 3 x n exchanges mix a section well enough that two pupils on the
// same level rarely meet the words in the same order.
void shuffleRecords(std::vector<QByteArray>& records) {
    const int n = int(records.size());
    if (n < 2) return; // one record cannot be exchanged with another (the retry below would never end)
    for (int k = 0; k < 3 * n; ++k) {
        const int a = drawOneTo(rng(), n);
        int b = drawOneTo(rng(), n); // never above n
        while (b == a) b = drawOneTo(rng(), n);
        std::swap(records[a - 1], records[b - 1]);
    }
}

void appendSection(Globals& g, const QByteArray& section, int level) {
    if (section.size() < kRecord) return;
    // The optional section is recognised by the "*" of its first record.
    const bool optional = section[4] == '*';
    std::vector<QByteArray> records;
    for (qsizetype p = 0; p + kRecord <= section.size(); p += kRecord)
        records.push_back(lessonRecord(levelRecordWord(section.mid(p, kRecord)), level, optional));
    shuffleRecords(records);
    for (const QByteArray& r : records) g.LessonList += r;
}

bool slotsComplete(const Globals& g) {
    for (int k = 0; k < 10; ++k)
        if (g.SlotRecordPos[k] < 0 || g.SlotSentence[k].isEmpty() || g.SlotWord[k].isEmpty()) return false;
    return true;
}

void clearSlots(Globals& g) {
    for (int k = 0; k < 10; ++k) {
        g.SlotRecordPos[k] = -1;
        g.SlotSentence[k].clear();
        g.SlotWord[k].clear();
        g.SlotWordAsStored[k].clear();
    }
}

// Step 3: the lesson's activity is the current one when allowed, else the next allowed one. A set
// that names no activity at all (a damaged file) would turn the rotation for ever: every activity
// then counts as allowed.
void chooseActivity(Globals& g) {
    if (g.AllowedActivities.isEmpty()) g.AllowedActivities = kAllActivities;
    QByteArray usable;
    for (char c : g.AllowedActivities)
        if (c >= 'A' && c <= 'J') usable += c;
    if (usable.isEmpty()) usable = kAllActivities;
    if (g.CurrentActivity < 1 || g.CurrentActivity > 10) g.CurrentActivity = 1;
    while (!usable.contains(activityLetter(g.CurrentActivity))) advanceActivity(g);
}

// Fills slot i from the record at pos (word w). Returns true when the slot got a word; otherwise
// the slot is offered to the next candidate.
bool takeSlot(Globals& g, int i, int pos, int w) {
    g.SlotRecordPos[i] = pos;
    // A line break inside a record (a bank edited by hand) would cut the slot's line in the
    // pupil's file, which would then no longer read: it is shown as a blank. Offsets stay put.
    QByteArray stored = sentenceOf(g.SentenceBankText, w);
    stored.replace('\r', ' ').replace('\n', ' ');
    const QByteArray shown = g.NoCircumflex ? applyCircumflexRule(stored) : stored;
    g.SlotSentence[i] = trimBlanks(shown);
    const qsizetype open = shown.indexOf('(');
    const qsizetype close = open < 0 ? -1 : shown.indexOf(')', open + 1);
    if (close >= 0) {
        // The circumflex rule keeps every character in place, so the stored spelling lies at the
        // same offsets.
        g.SlotWord[i] = shown.mid(open + 1, close - open - 1);
        g.SlotWordAsStored[i] = stored.mid(open + 1, close - open - 1);
    }
    return !g.SlotWord[i].isEmpty();
}

// Step 7: the next words not yet acquired, from LessonListPos on, walking the list at most twice
// round. Returns the number of slots filled.
int drawWords(Globals& g) {
    QByteArray& list = g.LessonList;
    if (list.size() < kRecord) return 0;
    auto hasStatus = [&](int p) { return p >= 0 && p + 3 < list.size(); };
    int pos = g.LessonListPos;
    int filled = 0;
    int wraps = 0;
    while (true) {
        if (!hasStatus(pos)) {
            pos = 0;
            ++wraps;
        }
        if (wraps >= 2) break;
        bool inSlots = false;
        for (int k = 0; k <= filled && k < 10; ++k) inSlots = inSlots || g.SlotRecordPos[k] == pos;
        if (inSlots || isAcquired(list[pos + 3])) {
            pos += kRecord;
            continue;
        }
        const int w = recordWord(list, pos);
        if (w < 0) { // not a record any loader makes: step over it rather than loop on it
            pos += kRecord;
            continue;
        }
        const char progress = progressOf(g, w);
        if (isAcquired(progress)) { // acquired under another level
            list[pos + 3] = progress;
            pos += kRecord;
            continue;
        }
        if (takeSlot(g, filled, pos, w)) ++filled;
        pos += kRecord;
        if (filled == 10) break;
    }
    g.LessonListPos = pos;
    if (filled < 10) {
        // A last candidate without a word leaves nothing half-filled behind it.
        g.SlotRecordPos[filled] = -1;
        g.SlotSentence[filled].clear();
        g.SlotWord[filled].clear();
        g.SlotWordAsStored[filled].clear();
    }
    return filled;
}

} // namespace

QByteArray lessonRecord(int word, int level, bool optional) {
    QByteArray r(kRecord, ' ');
    r[0] = chr(50 + word / 200);
    r[1] = chr(50 + word % 200);
    r[2] = '9';
    r[3] = 'd';
    r[4] = chr(2 * level + 99 + (optional ? 1 : 0));
    return r;
}

int recordWord(const QByteArray& list, int pos) {
    if (pos < 0 || pos + 1 >= list.size()) return -1;
    if (code(list[pos]) > 200) return -1;
    return (code(list[pos]) - 50) * 200 + (code(list[pos + 1]) - 50);
}

void loadLevelWords(int level, bool includeOptional) {
    if (level <= 0) return;
    rng().seedFromClock();
    Globals& g = G();
    const auto file = readLevelFile(g.AppFolder, level);
    if (!file) return;
    const QByteArray body = file->mid(kLevelTitle);
    // The first "*" is the fifth character of the first optional record.
    const qsizetype star = body.indexOf('*');
    const qsizetype split = star < 0 ? body.size() : qMax<qsizetype>(0, star - 4);
    appendSection(g, body.left(split), level);
    if (includeOptional) appendSection(g, body.mid(split), level);
}

void refreshListStatus(QByteArray& list, const QByteArray& progress) {
    if (progress == freshWordProgress()) return;
    for (int pos = 0; pos + 3 < list.size(); pos += kRecord) {
        if (code(list[pos]) > 200) continue;
        const int w = (code(list[pos]) - 50) * 200 + (code(list[pos + 1]) - 50);
        // A number outside the word bank means the rest of the list is not made of records.
        if (w < 0 || w >= kWordCount) break;
        const char state = w < progress.size() ? progress[w] : '#';
        if (isAcquired(state)) {
            list[pos + 3] = state;
            list[pos + 2] = '1';
        }
    }
}

void refreshLessonListStatus() {
    PupilRecord& g = pupilRecord();
    refreshListStatus(g.LessonList, g.WordProgress);
}

LessonPlan planNextLesson(int entryScreen) {
    Globals& g = G();
    rng().seedFromClock();
    g.LevelNumber = 0;
    refreshLessonListStatus();
    g.AnimationTask = 0;

    chooseActivity(g);

    // An interrupted or repeated lesson comes back with the same words.
    if ((g.LessonWordsDone > 0 || g.RepeatLesson) && slotsComplete(g)) return LessonPlan::OpenLesson;

    // A pupil who picks his levels one at a time chooses another level when this one has fewer
    // than ten words left.
    if (g.LevelFrom == 0 && !g.LastName.isEmpty() && unacquiredRecords(g.LessonList) < 10)
        return LessonPlan::BackToCard;

    clearSlots(g);
    if (drawWords(g) > 0) return LessonPlan::OpenLesson;

    // No word left.
    if (!g.StudentFilePath.isEmpty() && g.PupilSignedIn) writePupilFile(g.StudentFilePath);
    const bool assignedPupil = g.PupilActivities != "0" && g.LevelFrom > 0;
    if (assignedPupil) {
        // His file keeps the progress; the next pupil at this computer starts clean.
        g.PupilSignedIn = false;
        clearProgress(g);
    }
    return (entryScreen != 1 || assignedPupil) ? LessonPlan::BackToCardFinished : LessonPlan::BackToCard;
}

QByteArray applyCircumflexRule(const QByteArray& sentence) {
    static const QByteArray kKeep = "d\xfb d\xfbs s\xfbr s\xfbrs s\xfbre s\xfbres m\xfbr m\xfbrs m\xfbre m\xfbres ";
    QByteArray out = sentence;
    out.replace('\xee', 'i');
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] != '\xfb') continue;
        // The word around it: the run of characters from "A" (code 65) upwards.
        qsizetype from = i;
        while (from > 0 && code(out[from - 1]) >= 65) --from;
        qsizetype to = i + 1;
        while (to < out.size() && code(out[to]) >= 65) ++to;
        if (!kKeep.contains(cp1252Lower(out.mid(from, to - from)) + ' ')) out[i] = 'u';
    }
    return out;
}

int unacquiredRecords(const QByteArray& lessonList) {
    int n = 0;
    for (qsizetype p = 0; p + kRecord <= lessonList.size(); p += kRecord)
        if (!isAcquired(lessonList[p + 3])) ++n;
    return n;
}

void advanceActivity(Globals& g) {
    g.CurrentActivity = qint16(g.CurrentActivity + 1);
    if (g.CurrentActivity > 10) g.CurrentActivity = 1;
    if (g.CurrentActivity == 1) ++g.HiddenPictureIndex;
    if (g.CurrentActivity == 6) ++g.FunFactIndex;
}

} // namespace lexi
