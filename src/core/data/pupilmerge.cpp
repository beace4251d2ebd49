/*
 * Builds the merged record on a copy of mine, one group of fields at a time, and takes from theirs
 * what each rule gives it. Both lesson lists are compared with the base's to choose the side that
 * supplies the block. The last two steps depend on what came before: the list's statuses are
 * refreshed from the merged progress, then the slots are checked against the list that was kept.
 * The three input records are never changed.
 */
#include "core/data/pupilmerge.h"

#include "core/lesson/scheduler.h"
#include "core/reports/envelopes.h"

namespace lexi {

namespace {

constexpr int kRecord = 5;

// Must test the fields takeBlock copies, apart from the one named below: a field missing here
// could change on one side without its block being seen as moved.
bool sameBlock(const PupilRecord& a, const PupilRecord& b) {
    // SlotWordAsStored is left out: the file does not keep it, so a record read back differs there
    // from the one in memory without anything having changed.
    return a.LessonList == b.LessonList && a.SlotRecordPos == b.SlotRecordPos &&
           a.SlotSentence == b.SlotSentence && a.SlotWord == b.SlotWord &&
           a.LessonWordsDone == b.LessonWordsDone && a.HelpedSlots == b.HelpedSlots &&
           a.RepeatLesson == b.RepeatLesson && a.CurrentActivity == b.CurrentActivity &&
           a.HiddenPictureIndex == b.HiddenPictureIndex && a.FunFactIndex == b.FunFactIndex &&
           a.LevelsChosen == b.LevelsChosen;
}

// Copies the block whole, since slot positions mean something only in the list they were made for.
// SlotWordAsStored follows its slot even though sameBlock ignores it.
void takeBlock(PupilRecord& to, const PupilRecord& from) {
    to.LessonList = from.LessonList;
    to.SlotRecordPos = from.SlotRecordPos;
    to.SlotSentence = from.SlotSentence;
    to.SlotWord = from.SlotWord;
    to.SlotWordAsStored = from.SlotWordAsStored;
    to.LessonWordsDone = from.LessonWordsDone;
    to.HelpedSlots = from.HelpedSlots;
    to.RepeatLesson = from.RepeatLesson;
    to.CurrentActivity = from.CurrentActivity;
    to.HiddenPictureIndex = from.HiddenPictureIndex;
    to.FunFactIndex = from.FunFactIndex;
    to.LevelsChosen = from.LevelsChosen;
}

// When the sizes differ, the longer string supplies the tail: with 3 and 5 words, words 3 and 4
// come from the longer. Equal ranks mean equal bytes, so a tie loses nothing.
QByteArray laterProgress(const QByteArray& a, const QByteArray& b) {
    QByteArray out = a.size() >= b.size() ? a : b;
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype w = 0; w < common; ++w)
        out[w] = progressRank(a[w]) >= progressRank(b[w]) ? a[w] : b[w];
    return out;
}

// A slot that does not stand on a record of the list would make the lesson read past it.
void emptySlotsOutside(PupilRecord& r) {
    for (int k = 0; k < 10; ++k) {
        const qint32 pos = r.SlotRecordPos[k];
        // -1 marks an empty slot. In a list of 50 bytes, 45 is the last valid position; 47 falls
        // inside a record and 50 is past the end.
        if (pos == -1 || (pos >= 0 && pos % kRecord == 0 && qint64(pos) + kRecord <= r.LessonList.size()))
            continue;
        r.SlotRecordPos[k] = -1;
        r.SlotSentence[k].clear();
        r.SlotWord[k].clear();
        r.SlotWordAsStored[k].clear();
    }
}

} // namespace

int progressRank(char state) {
    // Where char is signed, a code above 127 would be negative and rank below "#"; the cast
    // prevents it. The three ranges never overlap: "#" gives 35, 99 gives 1001, 48 gives 1052, 255
    // gives 2000 and 101 gives 2154.
    const int c = static_cast<unsigned char>(state);
    if (c > 100) return 2000 + (255 - c); // acquired: the lower code is the later
    if (c >= 48) return 1000 + (100 - c); // asked: each help lowers the code
    return c;                             // "#" never asked (and what no writer makes, below it)
}

QByteArray lessonListComposition(const QByteArray& list) {
    QByteArray c = list;
    for (qsizetype pos = 0; pos < c.size(); pos += kRecord) {
        // The two tests keep a list cut inside its last record from being written past its end.
        if (pos + 2 < c.size()) c[pos + 2] = 0;
        if (pos + 3 < c.size()) c[pos + 3] = 0;
    }
    return c;
}

PupilMerge mergePupilRecords(const PupilRecord& base, const PupilRecord& mine, const PupilRecord& theirs,
                             PupilSaver saver) {
    const bool registrationIsMine = saver == PupilSaver::Registration;
    PupilMerge result;
    PupilRecord& r = result.record;
    r = mine;

    // The teacher's fields, each group on its own: the side that changed it.
    auto pick = [&](auto field, auto&&... more) {
        auto same = [&](const PupilRecord& a, const PupilRecord& b) {
            return ((a.*field == b.*field) && ... && (a.*more == b.*more));
        };
        const bool mineChanged = !same(mine, base);
        const bool theirsChanged = !same(theirs, base);
        // With no change on either side mine equals the base, so the last case covers that too.
        const PupilRecord& from = (mineChanged && theirsChanged) ? (registrationIsMine ? mine : theirs)
                                  : theirsChanged                ? theirs
                                                                 : mine;
        r.*field = from.*field;
        ((r.*more = from.*more), ...);
    };
    pick(&PupilRecord::FirstName, &PupilRecord::LastName);
    pick(&PupilRecord::PupilActivities);
    // The two bounds go together: from a base of 1-5, mine 2-5 and theirs 1-4 must not become 2-4,
    // a range neither side chose.
    pick(&PupilRecord::LevelFrom, &PupilRecord::LevelTo);
    pick(&PupilRecord::PupilLongDisplay);
    pick(&PupilRecord::PupilOptionalWords);

    r.WordProgress = laterProgress(mine.WordProgress, theirs.WordProgress);
    // With a base of 10, mine 13 and theirs 8, the sum is 10 + 3 - 2 = 11. It is done in 64 bits
    // so that it cannot overflow before the clamp.
    r.EnvelopeTotal =
        clampedEnvelopeTotal(qint64(base.EnvelopeTotal) + (qint64(mine.EnvelopeTotal) - base.EnvelopeTotal) +
                             (qint64(theirs.EnvelopeTotal) - base.EnvelopeTotal));

    // The lesson block, whole from one side.
    const QByteArray baseWords = lessonListComposition(base.LessonList);
    const bool mineRebuilt = lessonListComposition(mine.LessonList) != baseWords;
    const bool theirsRebuilt = lessonListComposition(theirs.LessonList) != baseWords;
    bool fromTheirs;
    if (mineRebuilt || theirsRebuilt) {
        // A rebuilt list outranks a block that merely moved, because progress made in the old list
        // has no place in the new one.
        fromTheirs = (mineRebuilt && theirsRebuilt) ? !registrationIsMine : theirsRebuilt;
    } else {
        const bool mineMoved = !sameBlock(mine, base);
        const bool theirsMoved = !sameBlock(theirs, base);
        // Opposite preference to the rebuilt case: here the working session wins, which is theirs
        // when the registration screen saves.
        fromTheirs = (mineMoved && theirsMoved) ? registrationIsMine : theirsMoved;
    }
    if (fromTheirs) takeBlock(r, theirs);
    result.lessonFromTheirs = fromTheirs;

    // The list may come from one side and a word's progress from the other, so statuses are
    // refreshed only once both are settled.
    refreshListStatus(r.LessonList, r.WordProgress);
    emptySlotsOutside(r);
    return result;
}

} // namespace lexi
