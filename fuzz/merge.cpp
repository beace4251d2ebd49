// Two programs saving one pupil's file: the input holds three pupil files, the base both programs
// read, the record of the one that saves and the file it finds on the disk, separated by three
// bytes 0x1E. Their merge keeps every acquired word of either side, adds both envelope changes,
// keeps the slots inside the list and the list's statuses with the progress, follows the roles
// (the same whichever side saves), and writes a file that reads back; through the save itself,
// the file on the disk is that merge; then the pupil works on with it.
#include "harness.h"
#include "session.h"

#include "core/data/files.h"
#include "core/data/pupilfile.h"
#include "core/data/pupilmerge.h"
#include "core/data/pupilsave.h"
#include "core/lesson/scheduler.h"
#include "core/reports/envelopes.h"
#include "core/state/globals.h"

#include <QDir>

using namespace lexi;

namespace lexifuzz {

namespace {

const QByteArray kBetween = "\x1e\x1e\x1e";

QByteArray joined(const QByteArray& base, const QByteArray& mine, const QByteArray& theirs) {
    return base + kBetween + mine + kBetween + theirs;
}

// A pupil of the sample bank, registered; then changed by `change` on G().
QByteArray pupil(const char* seed, int words, void (*change)(Globals&)) {
    resetAllGlobals();
    seedRandomFrom(seed);
    registerSamplePupil(G(), words);
    G().PupilActivities = "ABCDEFGHIJ";
    change(G());
    return pupilFileBytes(G());
}

void nothing(Globals&) {}
void playOne(Globals&) {
    playLessons(1);
}
void playTwo(Globals&) {
    playLessons(2);
}
void longDisplay(Globals& g) {
    g.PupilLongDisplay = true;
}
void rebuilt(Globals& g) { // the teacher's new levels: another list, no lesson
    g.LevelFrom = 4;
    g.LevelTo = 6;
    g.LessonList = g.LessonList.mid(100) + g.LessonList.left(100);
    g.SlotRecordPos.fill(-1);
    for (int k = 0; k < 10; ++k)
        g.SlotSentence[k].clear(), g.SlotWord[k].clear();
    g.LessonWordsDone = 0;
    g.HelpedSlots.clear();
}
void renamedAndPlayed(Globals& g) {
    g.FirstName = "MARIA";
    playLessons(1);
}
void choseALevel(Globals& g) {
    playLessons(1);
    g.LessonList += g.LessonList.left(50);
    g.LevelsChosen[5] = '1';
    g.EnvelopeTotal -= 3;
}

bool sameFileContent(const PupilRecord& a, const PupilRecord& b) {
    PupilRecord x = a, y = b;
    x.SlotWordAsStored = y.SlotWordAsStored = {}; // not in the file
    return x == y;
}

void checkMerge(const PupilRecord& base, const PupilRecord& mine, const PupilRecord& theirs,
                const PupilRecord& r, bool filesRead) {
    const QByteArray& p = r.WordProgress;
    for (const PupilRecord* side : {&mine, &theirs}) {
        const QByteArray& s = side->WordProgress;
        LEXI_FUZZ_CHECK(p.size() >= s.size(), "the progress keeps every word of either side");
        for (qsizetype w = 0; w < s.size(); ++w)
            if (progressRank(p[w]) < progressRank(s[w]))
                fail("no word's progress goes back from either side");
    }
    const qint64 sum = qint64(base.EnvelopeTotal) + (qint64(mine.EnvelopeTotal) - base.EnvelopeTotal) +
                       (qint64(theirs.EnvelopeTotal) - base.EnvelopeTotal);
    LEXI_FUZZ_CHECK(r.EnvelopeTotal == clampedEnvelopeTotal(sum), "both sides' envelope changes are added");
    for (int k = 0; k < 10; ++k) {
        const qint32 pos = r.SlotRecordPos[k];
        LEXI_FUZZ_CHECK(pos == -1 || (pos >= 0 && pos % 5 == 0 && qint64(pos) + 5 <= r.LessonList.size()),
                        "every slot stands on a record of the list");
    }
    QByteArray refreshed = r.LessonList;
    refreshListStatus(refreshed, r.WordProgress);
    LEXI_FUZZ_CHECK(refreshed == r.LessonList, "the list shows every word acquired in the progress");
    const bool fromMine = lessonListComposition(r.LessonList) == lessonListComposition(mine.LessonList) &&
                          r.LessonWordsDone == mine.LessonWordsDone && r.HelpedSlots == mine.HelpedSlots &&
                          r.CurrentActivity == mine.CurrentActivity && r.LevelsChosen == mine.LevelsChosen;
    const bool fromTheirs =
        lessonListComposition(r.LessonList) == lessonListComposition(theirs.LessonList) &&
        r.LessonWordsDone == theirs.LessonWordsDone && r.HelpedSlots == theirs.HelpedSlots &&
        r.CurrentActivity == theirs.CurrentActivity && r.LevelsChosen == theirs.LevelsChosen;
    LEXI_FUZZ_CHECK(fromMine || fromTheirs, "the lesson block comes whole from one side");
    if (!filesRead) return;
    const QByteArray bytes = step("write the merged record", [&] { return pupilFileBytes(r); });
    const auto back = step("read the merged record", [&] { return parsePupilRecord(bytes); });
    LEXI_FUZZ_CHECK(back.has_value(), "the merged record written reads back");
    LEXI_FUZZ_CHECK(sameFileContent(*back, r), "the merged record written reads back the same");
    LEXI_FUZZ_CHECK(pupilFileBytes(*back) == bytes,
                    "the merged file read back is written again byte for byte");
}

// The save itself: this program read `base`, holds `mine`, and finds `theirs` on the disk.
void saveOverTheDisk(const QByteArray& baseBytes, const PupilRecord& mine, const QByteArray& theirsBytes,
                     const PupilRecord& expected) {
    const QString folder = scratchFolder() + QStringLiteral("mots#01/");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("MARCYDUB.CAJ");
    LEXI_FUZZ_CHECK(writeFileAtomic(file, baseBytes), "the base is written");
    readPupilFile(file, false); // it becomes the base; a base that does not read is no base
    pupilRecord() = mine;
    LEXI_FUZZ_CHECK(writeFileAtomic(file, theirsBytes), "the other program's file is written");
    const bool saved = step("save over the other program's file", [&] { return writePupilFile(file); });
    if (mine.FirstName.isEmpty() || mine.LastName.isEmpty()) {
        LEXI_FUZZ_CHECK(!saved, "a record without names is never written");
        return;
    }
    LEXI_FUZZ_CHECK(saved, "the save is written");
    const auto data = readWholeFile(file);
    LEXI_FUZZ_CHECK(data && *data == pupilFileBytes(expected), "the file holds the merge");
    LEXI_FUZZ_CHECK(sameFileContent(pupilRecord(), expected), "the merge is the record in memory");
}

} // namespace

std::vector<Seed> seeds() {
    const QByteArray base = pupil("seed", 60, nothing);
    const QByteArray inProgress = pupil("seed", 60, playOne);
    return {
        {"pupil-played-teacher-changed-the-display",
         joined(base, inProgress, pupil("seed", 60, longDisplay))},
        {"teacher-rebuilt-the-list-while-the-pupil-played",
         joined(base, inProgress, pupil("seed", 60, rebuilt))},
        {"two-computers-played", joined(inProgress, pupil("seed", 60, playTwo), pupil("other", 60, playTwo))},
        {"renamed-while-the-pupil-chose-a-level",
         joined(base, pupil("seed", 60, choseALevel), pupil("seed", 60, renamedAndPlayed))},
        {"the-disk-unchanged", joined(base, inProgress, base)},
        {"the-disk-cut-by-the-network", joined(base, inProgress, pupil("other", 60, playOne).left(3000))},
    };
}

void fuzzOne(const QByteArray& data) {
    resetAllGlobals();
    hooks() = Hooks();
    seedRandomFrom(data);
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (int i = 0; i < 2; ++i) {
        const qsizetype at = data.indexOf(kBetween, from);
        if (at < 0) break;
        parts << data.mid(from, at - from);
        from = at + kBetween.size();
    }
    parts << data.mid(from);
    while (parts.size() < 3)
        parts << parts[0]; // a side that did not change

    PupilRecord records[3];
    bool read[3];
    for (int i = 0; i < 3; ++i) {
        Globals g;
        read[i] = step("read a pupil's file", [&] { return parsePupilFile(parts[i], g, false); }).ok();
        records[i] = g; // what a damaged file gave up to its fault: any record
    }
    const bool allRead = read[0] && read[1] && read[2];
    const PupilRecord &base = records[0], &mine = records[1], &theirs = records[2];

    PupilMerge bySaver[2];
    for (PupilSaver saver : {PupilSaver::Session, PupilSaver::Registration}) {
        const PupilMerge m = step("merge", [&] { return mergePupilRecords(base, mine, theirs, saver); });
        checkMerge(base, mine, theirs, m.record, allRead);
        bySaver[int(saver)] = m;
    }
    const PupilMerge& merged = bySaver[int(PupilSaver::Session)];
    const PupilMerge other = step("merge, the other side saving", [&] {
        return mergePupilRecords(base, theirs, mine, PupilSaver::Registration);
    });
    LEXI_FUZZ_CHECK(other.record == merged.record,
                    "the rules follow the roles: the same whichever side saves");

    // Through the save: a file on the disk that cannot be read is never merged, nor is anything
    // without a base that reads; the record in memory is written then.
    const bool merges = read[0] && read[2] && parts[2] != parts[0];
    saveOverTheDisk(parts[0], mine, parts[2], merges ? merged.record : mine);

    if (!allRead) return;
    // The pupil works on with the merged record.
    Globals& g = G();
    pupilRecord() = merged.record;
    g.StudentFilePath.clear();
    g.SentenceBankText = sampleSentenceBank();
    g.WordBankText = sampleWordBank();
    playLessons(1);
}

} // namespace lexifuzz
