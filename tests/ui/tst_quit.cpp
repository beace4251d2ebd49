// Leaving the program or restarting it: the pupil's file is written, the day's summary "BILAN" is
// shown once, and a restart opens a fresh card from which the pupil comes back to his lesson.
#include "setupfixture.h"

#include <QCloseEvent>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {
// The figures match the two helpers below: 2, 20 and 15 come from setDay(2, 20, 15), 134 and 96
// from experiencedPupil().
const QString kExample = QString::fromUtf8(
    "Aujourd'hui, tu as terminé 2 leçons.\r\nTu as écrit 20 mots.\r\nTu as réussi à écrire 15 de ces mots sans aide."
    "\r\n\r\nDepuis le début, tu as écrit 134 mots différents et tu maîtrises 96 de ces mots.");

// A pupil of group 7 who has met 134 words and acquired 96 of them.
Globals experiencedPupil(const QByteArray& activities) {
    Globals p = pupilRecord("MARIE", "DUBE", activities, 1, 1);
    p.LessonList = lessonListOf(0, 11);
    // Fills entries 100 to 233. The first 96, up to entry 195, get 160 and count as mastered; the
    // other 38 get 'b', which counts as met but not mastered. The summary therefore has to tell
    // the two kinds apart.
    for (int w = 0; w < 134; ++w) p.WordProgress[100 + w] = w < 96 ? char(160) : 'b';
    // A lesson under way with 4 words done. Tests that change this number in memory can tell a
    // rewritten file from the one they prepared.
    p.LessonWordsDone = 4;
    return p;
}

// Puts the day's counters straight into the global state the summary reads, so no lesson has to be
// played. The tests call it after any sign-in and just before leaving.
void setDay(int lessons, int written, int right) {
    G().LessonsToday = qint16(lessons);
    G().WordsWrittenToday = qint16(written);
    G().WordsRightToday = qint16(right);
}
} // namespace

class TestQuit : public QObject {
    Q_OBJECT
private slots:
    // The activities "0" lead this pupil to the activity choice instead of straight into a lesson,
    // so the quit button of that screen can be pressed.
    void quitButtonOfTheActivityChoiceSavesAndSumsUp() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writePupil(7, experiencedPupil("0"));
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        ActivityChoice* choice = nullptr;
        QVERIFY(h.runUntil([&] { return (choice = h.screen<ActivityChoice>()) != nullptr; }));
        setDay(2, 20, 15);
        SetupHarness::press(choice->Image5[2]);
        QCOMPARE(h.ended, 1);
        QCOMPARE(h.boxes.size(), 1);
        QCOMPARE(h.boxes[0].title, QStringLiteral("BILAN"));
        QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
        QCOMPARE(h.boxes[0].text, kExample);
        // The file holds the pupil as he leaves: the activity choice had cleared his lesson.
        QCOMPARE(readBytes(h.pupilPath(7, "MARIE", "DUBE")), pupilFileBytes(G()));
        Globals saved;
        QVERIFY(parsePupilFile(readBytes(h.pupilPath(7, "MARIE", "DUBE")), saved, false).ok());
        // The prepared file said 4, so 0 shows that the file was written again on the way out.
        QCOMPARE(int(saved.LessonWordsDone), 0);
        // Showing the summary clears the day's counters, so a later exit would find no finished
        // lesson to report.
        QCOMPARE(int(G().LessonsToday), 0);
    }

    // Same exit from the menu, but in the middle of a lesson: here the lesson must be kept in the
    // file, not cleared.
    void quitMenuDuringALessonSumsUpOnce() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writePupil(7, experiencedPupil("AB"));
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        // Differs from the 4 in the prepared file, so finding 7 afterwards proves that the save
        // took the state in memory.
        G().LessonWordsDone = 7;
        setDay(2, 20, 15);
        h.main()->quitter[1]->trigger();
        QCOMPARE(h.ended, 1);
        // The whole list is compared, so a summary shown twice would fail as well as a wrong one.
        QCOMPARE(h.boxTexts(), QStringList{kExample});
        Globals saved;
        QVERIFY(parsePupilFile(readBytes(h.pupilPath(7, "MARIE", "DUBE")), saved, false).ok());
        QCOMPARE(int(saved.LessonWordsDone), 7);
        QCOMPARE(saved.SlotWord[3], setupWord(3));
    }

    void quittingWithoutAFinishedLessonShowsNoSummary() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writePupil(7, experiencedPupil("AB"));
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        // Words were written but no lesson was finished; the number of lessons alone decides that
        // there is no summary.
        setDay(0, 3, 2);
        G().LessonWordsDone = 3;
        h.main()->quitter[1]->trigger();
        QCOMPARE(h.ended, 1);
        QVERIFY(h.boxes.isEmpty());
        QCOMPARE(int(G().WordsWrittenToday), 3); // nothing was summed up, nothing cleared
        Globals saved;
        QVERIFY(parsePupilFile(readBytes(h.pupilPath(7, "MARIE", "DUBE")), saved, false).ok());
        QCOMPARE(int(saved.LessonWordsDone), 3);
    }

    // Follows a pupil through a restart in three steps: his day is summed up, the global state
    // returns to that of a fresh program, and a second sign-in brings his lesson back from the
    // file.
    void restartSavesAndOpensAFreshCard() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writePupil(7, experiencedPupil("AB"));
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        // Taken as a copy, because the restart resets the global state and a reference would then
        // be compared with itself.
        const auto lessonWords = G().SlotWord;
        G().LessonWordsDone = 4;
        // Raised on purpose, so that the 0 expected after the restart shows a real reset.
        G().AccessLevel = 2;
        // One lesson, to get the singular "1 leçon" in the text; the other counts keep their
        // plurals.
        setDay(1, 4, 3);
        h.main()->quitter[0]->trigger();
        QCOMPARE(h.boxTexts(), QStringList{QString::fromUtf8("Aujourd'hui, tu as terminé 1 leçon.\r\nTu as écrit 4 mots.\r\n"
                                                             "Tu as réussi à écrire 3 de ces mots sans aide.\r\n\r\n"
                                                             "Depuis le début, tu as écrit 134 mots différents et "
                                                             "tu maîtrises 96 de ces mots.")});
        QCOMPARE(h.boxes[0].title, QStringLiteral("BILAN"));
        QCOMPARE(h.ended, 0);
        // Both conditions are needed: the new card must be there and the lesson screen gone before
        // the state is examined.
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() && !h.screen<LessonScreen>(); }));
        // The pointer is fetched again because the restart opens a new card; the earlier one must
        // not be used from here on.
        card = h.screen<IdentificationCard>();
        QCOMPARE(card->eleve[1]->text(), QString());
        QVERIFY(card->Forme1->isVisible());
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME"));
        QVERIFY(h.main()->gestionnaireAction->isEnabled());
        QVERIFY(!h.main()->bilan->isEnabled());
        const Globals& g = G();
        QVERIFY(!g.PupilSignedIn);
        QCOMPARE(g.StudentFilePath, QByteArray());
        QCOMPARE(g.FirstName, QByteArray());
        // The progress of all words is back to its starting value, so the next pupil at this card
        // inherits none of the 134 words.
        QCOMPARE(g.WordProgress, freshWordProgress());
        QCOMPARE(int(g.AccessLevel), 0);
        QCOMPARE(int(g.LessonsToday), 0);

        // He signs in again and finds his lesson where he left it.
        h.main()->activateWindow();
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        QCOMPARE(int(G().LessonWordsDone), 4);
        QVERIFY(G().SlotWord == lessonWords);
        // Still the single box of the restart: signing in again neither repeats the summary nor
        // shows another message.
        QCOMPARE(h.boxes.size(), 1);
    }

    // A pupil who finished all his words was signed out by the scheduler; his day is still summed up.
    void restartAfterThePupilWasSignedOutStillSumsUp() {
        // No pupil signs in here, so the summary can rest on nothing but the day's counters.
        SetupHarness h;
        QVERIFY(h.startAtCard());
        setDay(3, 30, 30);
        h.main()->quitter[0]->trigger();
        QCOMPARE(h.boxes.size(), 1);
        // Only the first line is checked, since no pupil's word totals were prepared for the
        // closing sentence.
        QVERIFY(h.boxes[0].text.startsWith(QString::fromUtf8("Aujourd'hui, tu as terminé 3 leçons.\r\n")));
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
        QCOMPARE(h.ended, 0);
    }

    // Closed by the desktop (logout): the signed-in pupil is saved and summed up; without a pupil
    // nothing is shown, and the program is not ended from here.
    void closeAskedByTheSystem_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("pupil signed in") << true;
        QTest::newRow("nobody signed in") << false;
    }
    // The counters are set in both rows. With nobody signed in the close shows nothing, unlike the
    // restart above, which sums up even after the pupil is signed out.
    void closeAskedByTheSystem() {
        QFETCH(bool, signedIn);
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writePupil(7, experiencedPupil("AB"));
        if (signedIn) {
            SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
            QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
            G().LessonWordsDone = 9;
        }
        setDay(2, 20, 15);
        // sendEvent() delivers the event at once and does not take ownership, so it may live on
        // the stack and its effects can be checked on the next line.
        QCloseEvent close;
        QApplication::sendEvent(h.main(), &close);
        QCOMPARE(h.boxTexts(), signedIn ? QStringList{kExample} : QStringList{});
        Globals saved;
        QVERIFY(parsePupilFile(readBytes(h.pupilPath(7, "MARIE", "DUBE")), saved, false).ok());
        // 9 is the number changed in memory after sign-in. With nobody signed in the file keeps
        // its prepared 4, so the close wrote nothing over it.
        QCOMPARE(int(saved.LessonWordsDone), signedIn ? 9 : 4);
        QCOMPARE(h.ended, 0);
    }
};

QTEST_MAIN(TestQuit)
#include "tst_quit.moc"
