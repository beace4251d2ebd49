#include "core/lesson/scoring.h"

#include "core/codec.h"
#include "core/state/day.h"
#include "core/state/globals.h"
#include "core/state/lessoninprogress.h"
#include "core/state/settings.h"

namespace lexi {

namespace {

// The word's record in the lesson list and its place in WordProgress (1-based; 0 = none).
struct WordRecord {
    int pos = -1;
    int progressPos = 0;
    bool hasRun = false;    // character 3
    bool hasStatus = false; // character 4
    bool progressValid() const { return progressPos >= 1 && progressPos <= kWordCount; }
    bool valid() const { return hasRun && hasStatus && progressValid(); }
};

WordRecord locate(const Globals& g, int wordSlot) {
    WordRecord r;
    if (wordSlot < 0 || wordSlot >= 10) return r;
    const QByteArray& list = g.LessonList;
    r.pos = g.SlotRecordPos[wordSlot];
    if (r.pos < 0 || r.pos >= list.size()) return r;
    r.hasRun = r.pos + 2 < list.size();
    r.hasStatus = r.pos + 3 < list.size();
    if (r.pos + 1 < list.size() && code(list[r.pos]) <= 199) {
        r.progressPos = (code(list[r.pos]) - 50) * 200 + code(list[r.pos + 1]) - 49;
        if (r.progressPos > kWordCount) r.progressPos = 0;
    }
    return r;
}

void setProgress(Globals& g, int progressPos, char status) {
    if (progressPos - 1 < g.WordProgress.size()) g.WordProgress[progressPos - 1] = status;
}

} // namespace

PressResult beginCheck(LessonScreenState& s, double now) {
    if (lessonInProgress().InputBusy) return PressResult::Ignored;
    if (s.WordHelps == 0) ++day().WordsWrittenToday;
    if (now < s.CheckBlockedUntil) return PressResult::Blocked;
    // A child double-clicking "Continue" must not have the next word judged before he sees it.
    s.CheckBlockedUntil = now + 2.0;
    lessonInProgress().InputBusy = true;
    return PressResult::Judge;
}

bool answerIsRight(int activity, const QByteArray& answer, const QByteArray& slotWord,
                   const QByteArray& slotWordAsStored) {
    switch (activity) {
    case 1:
    case 4:
    case 6:
        return answer == slotWord;
    case 10:
        // The row has room beyond the word; a letter sent back from its start leaves a blank
        // there, and the word written after it still reads as the word.
        return trimBlanks(answer) == slotWord;
    case 2:
    case 3:
    case 5:
    case 7:
    case 8:
    case 9: {
        const QByteArray typed = trimBlanks(answer);
        // An empty stored spelling is no spelling: it must never accept an empty answer.
        return typed == slotWord || (!slotWordAsStored.isEmpty() && typed == slotWordAsStored);
    }
    default:
        return false;
    }
}

void scoreRight(LessonScreenState& s) {
    Globals& g = G();
    const WordRecord r = locate(g, s.WordSlot);
    if (r.valid() && s.WordHelps == 0) {
        ++day().WordsRightToday;
        if (!g.RepeatLesson) {
            char& run = g.LessonList[r.pos + 2];
            char& status = g.LessonList[r.pos + 3];
            // Only a damaged file holds a counter below "0"; counting up from there would pass
            // through LF, CR and the comma, and the pupil's file would no longer read back.
            if (code(run) < '0') run = '0';
            if (code(run) < settings().MasteryCriterion + 49) {
                run = chr(code(run) + 1);
            } else if (code(status) < 101) {
                // Acquired: the status keeps the helps it took, lifted above 100.
                status = chr(code(status) + 100);
                setProgress(g, r.progressPos, status);
            }
        }
    }
    ++s.WordSlot;
    ++g.LessonWordsDone;
}

QByteArray scoreWrong(LessonScreenState& s) {
    Globals& g = G();
    const WordRecord r = locate(g, s.WordSlot);
    ++s.WordHelps;
    g.HelpedSlots += chr(48 + s.WordSlot);
    if (r.hasStatus) {
        char& status = g.LessonList[r.pos + 3];
        status = chr(qMax(code(status) - 1, 48));
        if (r.progressValid()) setProgress(g, r.progressPos, status);
    }
    if (r.hasRun) g.LessonList[r.pos + 2] = '0';
    lessonInProgress().LevelNumber = 0;
    return (s.WordSlot >= 0 && s.WordSlot < 10) ? g.SlotWord[s.WordSlot] : QByteArray();
}

int helpLimitFor(int helpLimitChoice) {
    static const int kLimits[4] = {15, 11, 8, 6};
    return (helpLimitChoice >= 0 && helpLimitChoice <= 3) ? kLimits[helpLimitChoice] : 8;
}

} // namespace lexi
