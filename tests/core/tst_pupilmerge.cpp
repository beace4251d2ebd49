// The merge of a pupil's record saved by two programs at once: the base both started from, the
// record of the program that saves ("mine") and the file it finds on the disk ("theirs").
#include "testutil.h"

#include "core/data/pupilmerge.h"
#include "core/lesson/scheduler.h"
#include "core/reports/envelopes.h"

#include <QtTest>
#include <functional>

using namespace lexi;
using namespace lexitest;

namespace {

QByteArray listOf(std::initializer_list<int> words, int level = 1) {
    QByteArray list;
    for (int w : words)
        list += lessonRecord(w, level, false);
    return list;
}

// Paul, levels 1 to 2, twelve words in his list, two of them met already.
PupilRecord paul() {
    PupilRecord r;
    r.FirstName = "PAUL";
    r.LastName = "MARTIN";
    r.PupilActivities = "ABC";
    r.LevelFrom = 1;
    r.LevelTo = 2;
    r.WordProgress = freshWordProgress();
    r.LevelsChosen = freshLevelsChosen();
    r.LessonList = listOf({7, 3, 11, 0, 5, 9, 1, 8, 2, 10, 4, 6});
    r.WordProgress[3] = 'b';
    r.WordProgress[11] = char(199);
    refreshListStatus(r.LessonList, r.WordProgress);
    r.EnvelopeTotal = 40;
    r.CurrentActivity = 2;
    return r;
}

// What the sides do.
void playALesson(PupilRecord& r) { // acquires word 0, a help on word 5, lesson half done
    r.WordProgress[0] = char(200);
    r.LessonList[15 + 3] = char(200);
    r.WordProgress[5] = 'c';
    r.LessonList[20 + 3] = 'c';
    r.LessonList[20 + 2] = '0';
    for (int k = 0; k < 10; ++k) {
        r.SlotRecordPos[k] = 5 * k;
        r.SlotSentence[k] = "Il lit le (mot" + QByteArray::number(k) + ").";
        r.SlotWord[k] = "mot" + QByteArray::number(k);
        r.SlotWordAsStored[k] = r.SlotWord[k];
    }
    r.LessonWordsDone = 5;
    r.HelpedSlots = "4";
    r.CurrentActivity = 3;
}
void playAnotherLesson(PupilRecord& r) { // on the other computer: acquires word 9
    r.WordProgress[9] = char(200);
    r.LessonList[25 + 3] = char(200);
    r.SlotRecordPos[0] = 25;
    r.SlotWord[0] = "velo";
    r.LessonWordsDone = 1;
    r.CurrentActivity = 7;
}
void rebuildLevels(PupilRecord& r) { // the teacher's new range: other words, word 0 among them
    r.LevelFrom = 3;
    r.LevelTo = 3;
    r.LessonList = listOf({20, 0, 21, 22, 23, 24, 25, 26, 27, 28, 29}, 3);
    r.SlotRecordPos.fill(-1);
    for (int k = 0; k < 10; ++k)
        r.SlotSentence[k].clear(), r.SlotWord[k].clear(), r.SlotWordAsStored[k].clear();
    r.LessonWordsDone = 0;
    r.HelpedSlots.clear();
    refreshListStatus(r.LessonList, r.WordProgress);
}
void chooseALevel(PupilRecord& r) { // a pupil who picks his levels adds level 4
    r.LessonList += listOf({30, 31, 32, 33, 34, 35, 36, 37, 38, 39}, 4);
    r.LevelsChosen[3] = '1';
}
void longDisplay(PupilRecord& r) {
    r.PupilLongDisplay = true;
}
void nothing(PupilRecord&) {}

bool sameLessonBlock(const PupilRecord& a, const PupilRecord& b) {
    return lessonListComposition(a.LessonList) == lessonListComposition(b.LessonList) &&
           a.SlotRecordPos == b.SlotRecordPos && a.SlotWord == b.SlotWord &&
           a.LessonWordsDone == b.LessonWordsDone && a.HelpedSlots == b.HelpedSlots &&
           a.CurrentActivity == b.CurrentActivity && a.LevelsChosen == b.LevelsChosen;
}

// The rules go by role: the same two records give the same result whichever of them saves.
bool sameWhoeverSaves(const PupilRecord& base, const PupilRecord& session, const PupilRecord& registration) {
    const PupilMerge bySession = mergePupilRecords(base, session, registration, PupilSaver::Session);
    const PupilMerge byRegistration =
        mergePupilRecords(base, registration, session, PupilSaver::Registration);
    return bySession.record == byRegistration.record;
}

} // namespace

class TestPupilMerge : public QObject {
    Q_OBJECT
  private slots:
    void progressTakesTheLaterStateWhateverTheBase() {
        struct Case {
            char base, mine, theirs, merged;
            const char* why;
        };
        const Case cases[] = {
            {'#', '#', 'c', 'c', "asked on one side"},
            {'#', 'c', '#', 'c', "asked on the other side"},
            {'c', 'a', 'b', 'a', "more helps is later"},
            {'c', char(199), 'a', char(199), "acquired beats any help"},
            {'#', char(200), char(150), char(150), "between two acquired codes, the lower"},
            {char(200), '#', '#', '#', "a base never counts: both sides agree"},
            {char(200), 'c', char(200), char(200), "never back: an acquired word stays acquired"},
            {'0', '0', 'd', '0', "the lowest help code is later than a presentation"},
        };
        PupilRecord base = paul(), mine = base, theirs = base;
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const int w = 1000 + i;
            base.WordProgress[w] = cases[i].base;
            mine.WordProgress[w] = cases[i].mine;
            theirs.WordProgress[w] = cases[i].theirs;
        }
        for (PupilSaver saver : {PupilSaver::Session, PupilSaver::Registration}) {
            const PupilRecord r = mergePupilRecords(base, mine, theirs, saver).record;
            for (int i = 0; i < int(std::size(cases)); ++i)
                QVERIFY2(r.WordProgress[1000 + i] == cases[i].merged, cases[i].why);
        }
    }

    void envelopeChangesOfBothSidesAdd() {
        struct Case {
            qint32 base, mine, theirs, merged;
        };
        const Case cases[] = {
            {40, 52, 47, 59}, // both gained
            {40, 40, 55, 55}, // only the disk gained
            {40, 38, 49, 47}, // a repeated short lesson lowered one side
            {0, -4, 3, -1},   // below zero, as a total may go
            {kEnvelopeTotalLimit - 5, kEnvelopeTotalLimit - 1, kEnvelopeTotalLimit,
             kEnvelopeTotalLimit}, // bounded
        };
        for (const Case& c : cases) {
            PupilRecord base = paul(), mine = base, theirs = base;
            base.EnvelopeTotal = c.base;
            mine.EnvelopeTotal = c.mine;
            theirs.EnvelopeTotal = c.theirs;
            QCOMPARE(mergePupilRecords(base, mine, theirs, PupilSaver::Session).record.EnvelopeTotal,
                     c.merged);
        }
    }

    void teachersFieldsComeFromTheSideThatChangedThem() {
        struct Case {
            const char* name;
            std::function<void(PupilRecord&)> session, registration;
            std::function<bool(const PupilRecord&)> expected;
        };
        const Case cases[] = {
            {"activities changed by the teacher", nothing, [](PupilRecord& r) { r.PupilActivities = "0"; },
             [](const PupilRecord& r) { return r.PupilActivities == "0"; }},
            {"a rename reaches the session", nothing, [](PupilRecord& r) { r.FirstName = "PAULO"; },
             [](const PupilRecord& r) { return r.FirstName == "PAULO" && r.LastName == "MARTIN"; }},
            {"the names go together: the teacher's pair when both changed one",
             [](PupilRecord& r) { r.LastName = "MARTINS"; }, [](PupilRecord& r) { r.FirstName = "PAULO"; },
             [](const PupilRecord& r) { return r.FirstName == "PAULO" && r.LastName == "MARTIN"; }},
            {"level range changed on both sides: the teacher's",
             [](PupilRecord& r) { r.LevelFrom = 0, r.LevelTo = 0; }, [](PupilRecord& r) { r.LevelTo = 9; },
             [](const PupilRecord& r) { return r.LevelFrom == 1 && r.LevelTo == 9; }},
            {"display and optional words, each on its own side",
             [](PupilRecord& r) { r.PupilOptionalWords = true; }, longDisplay,
             [](const PupilRecord& r) { return r.PupilOptionalWords && r.PupilLongDisplay; }},
        };
        for (const Case& c : cases) {
            const PupilRecord base = paul();
            PupilRecord session = base, registration = base;
            c.session(session);
            c.registration(registration);
            QVERIFY2(c.expected(mergePupilRecords(base, session, registration, PupilSaver::Session).record),
                     c.name);
            QVERIFY2(sameWhoeverSaves(base, session, registration), c.name);
        }
    }

    void lessonBlockComesWholeFromOneSide() {
        struct Case {
            const char* name;
            void (*session)(PupilRecord&);
            void (*registration)(PupilRecord&);
            bool fromSession;
        };
        const Case cases[] = {
            {"the session played, the teacher changed the display", playALesson, longDisplay, true},
            {"only the other computer played", nothing, playALesson, false},
            {"the teacher rebuilt the list while the pupil played", playALesson, rebuildLevels, false},
            {"the pupil chose a level, the teacher rebuilt: the teacher's list", chooseALevel, rebuildLevels,
             false},
            {"the pupil chose a level, the teacher changed the display", chooseALevel, longDisplay, true},
        };
        for (const Case& c : cases) {
            const PupilRecord base = paul();
            PupilRecord session = base, registration = base;
            c.session(session);
            c.registration(registration);
            const PupilRecord& source = c.fromSession ? session : registration;
            for (bool sessionSaves : {true, false}) {
                const PupilMerge m =
                    sessionSaves ? mergePupilRecords(base, session, registration, PupilSaver::Session)
                                 : mergePupilRecords(base, registration, session, PupilSaver::Registration);
                QVERIFY2(sameLessonBlock(m.record, source), c.name);
                QVERIFY2(m.lessonFromTheirs == (c.fromSession != sessionSaves), c.name);
            }
            QVERIFY2(sameWhoeverSaves(base, session, registration), c.name);
        }
        // Two sessions that both played (two computers, one child): the one saving now keeps its
        // lesson, and the other's acquired word is kept all the same.
        const PupilRecord base = paul();
        PupilRecord here = base, there = base;
        playALesson(here);
        playAnotherLesson(there);
        const PupilMerge m = mergePupilRecords(base, here, there, PupilSaver::Session);
        QVERIFY(sameLessonBlock(m.record, here));
        QVERIFY(!m.lessonFromTheirs);
        QCOMPARE(m.record.WordProgress[9], char(200));
        QCOMPARE(m.record.LessonList[25 + 3], char(200)); // word 9's record marked acquired
        QCOMPARE(m.record.LessonList[25 + 2], '1');
    }

    void listShowsEveryWordAcquiredOnEitherSide() {
        // The teacher's rebuilt list (made from the file before the pupil's lesson was saved)
        // gets the word the pupil acquired meanwhile marked, as the scheduler's refresh marks it.
        const PupilRecord base = paul();
        PupilRecord session = base, registration = base;
        playALesson(session);
        rebuildLevels(registration);
        QCOMPARE(registration.LessonList[5 + 3], 'd'); // word 0 not yet acquired in the teacher's list
        const PupilRecord r = mergePupilRecords(base, session, registration, PupilSaver::Session).record;
        QCOMPARE(r.LessonList.mid(5, 5),
                 lessonRecord(0, 3, false).left(2) + '1' + char(200) + lessonRecord(0, 3, false).right(1));
        QCOMPARE(r.LevelFrom, qint16(3));
        QCOMPARE(r.WordProgress[5], 'c');               // the help the pupil received stays in his progress
        QVERIFY(r.SlotRecordPos == base.SlotRecordPos); // the rebuilt list starts without a lesson
    }

    void slotOutsideTheListIsEmptied() {
        const PupilRecord base = paul();
        PupilRecord mine = base, theirs = base;
        playALesson(mine);
        mine.SlotRecordPos[8] = 60; // just past the twelve records
        mine.SlotRecordPos[9] = 7;  // not on a record
        theirs.EnvelopeTotal = 50;
        const PupilRecord r = mergePupilRecords(base, mine, theirs, PupilSaver::Session).record;
        QCOMPARE(r.SlotRecordPos[7], 35);
        QCOMPARE(r.SlotRecordPos[8], -1);
        QCOMPARE(r.SlotRecordPos[9], -1);
        QVERIFY(r.SlotWord[8].isEmpty() && r.SlotSentence[9].isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPupilMerge)
#include "tst_pupilmerge.moc"
