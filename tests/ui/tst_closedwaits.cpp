// A restart or a quit chosen from the menus while a screen waits (the help panel's animation, a
// letter on its way, the farewell of a finished lesson, the congratulations' phases): the waiting
// routine comes back to a closed screen and stops there. Nothing runs in freed memory (the
// sanitizer build checks it), nothing opens over the new card, and the pupil's file is saved.
#include "lessonplay.h"

#include "ui/reports/congratulations.h"
#include "ui/common/pace.h"
#include "ui/setup/identificationcard.h"

#include <QPointer>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

enum class Leave { Restart, Quit };
enum class During { HelpPanel, LetterMove, LessonFarewell, Congratulations };

// Plays the first word wrong, leaving the help panel animating.
void openHelpPanel(LessonHarness& h, LessonScreen* lesson) {
    QVERIFY(clickLetters(lesson, "hae"));
    pressContinue(h, lesson);
    QVERIFY(h.screen<MessagePanel>());
}

// Plays the first nine words right; the tenth is ready in the row but not yet checked.
void readyForTheLastWord(LessonHarness& h, LessonScreen* lesson) {
    for (int k = 0; k < 9; ++k)
        QVERIFY(playWordRight(h, lesson));
    const QByteArray word = G().SlotWord[lesson->state().WordSlot];
    QVERIFY(clickLetters(lesson, word.mid(1)));
}

} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(During)

class TestClosedWaits : public QObject {
    Q_OBJECT
  private slots:
    void leavingDuringAWait_data() {
        QTest::addColumn<During>("during");
        QTest::addColumn<int>("advances"); // how far into the wait the pupil leaves
        QTest::addColumn<Leave>("leave");
        const struct {
            const char* name;
            During during;
            int advances;
        } waits[] = {
            {"help panel, first letter", During::HelpPanel, 2},
            {"help panel, blinking", During::HelpPanel, 9},
            {"letter on its way", During::LetterMove, 3},
            {"farewell, first item leaving", During::LessonFarewell, 2},
            {"farewell, later item", During::LessonFarewell, 40},
            {"congratulations, posting", During::Congratulations, 2},
            {"congratulations, counting", During::Congratulations, 6},
        };
        for (const auto& w : waits) {
            QTest::newRow(qPrintable(QStringLiteral("restart: %1").arg(QLatin1String(w.name))))
                << w.during << w.advances << Leave::Restart;
            QTest::newRow(qPrintable(QStringLiteral("quit: %1").arg(QLatin1String(w.name))))
                << w.during << w.advances << Leave::Quit;
        }
    }
    void leavingDuringAWait() {
        QFETCH(During, during);
        QFETCH(int, advances);
        QFETCH(Leave, leave);
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("A");
        const QString pupilFile = G().StudentFilePath;
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        const QPointer<LessonScreen> guard(lesson);

        bool left = false;
        // What stands when the pupil quits: nothing of it may move on afterwards.
        QPointer<LessonScreen> lessonAtQuit;
        QPointer<MessagePanel> panelAtQuit;
        QPointer<Congratulations> congratulationsAtQuit;
        int phaseAtQuit = -1;
        const auto leaveNow = [&] {
            left = true;
            if (leave == Leave::Restart) {
                h.main()->quitter[0]->trigger();
                return;
            }
            lessonAtQuit = h.screen<LessonScreen>();
            panelAtQuit = h.screen<MessagePanel>();
            congratulationsAtQuit = h.screen<Congratulations>();
            if (congratulationsAtQuit) phaseAtQuit = congratulationsAtQuit->phase();
            h.main()->quitter[1]->trigger();
        };

        switch (during) {
        case During::HelpPanel:
            openHelpPanel(h, lesson);
            h.clock.atAdvance(advances, leaveNow);
            break;
        case During::LetterMove:
            h.clock.atAdvance(advances, leaveNow);
            clickItem(homeItem(lesson, 'h'));
            break;
        case During::LessonFarewell:
            readyForTheLastWord(h, lesson);
            h.clock.atAdvance(advances, leaveNow);
            pressContinue(h, lesson);
            break;
        case During::Congratulations:
            readyForTheLastWord(h, lesson);
            pressContinue(h, lesson);
            QVERIFY(h.runUntil([&] { return h.screen<Congratulations>() != nullptr; }));
            h.clock.atAdvance(advances, leaveNow);
            break;
        }
        // Whatever was still to run comes back to closed screens.
        h.runUntil([] { return false; }, 300);
        QVERIFY2(left, "the wait ended before the pupil could leave");

        if (leave == Leave::Restart) {
            QVERIFY(guard.isNull()); // destroyed once its waits had returned
            QVERIFY(!h.screen<LessonScreen>());
            QVERIFY(!h.screen<MessagePanel>());
            QVERIFY(!h.screen<Congratulations>());
            QCOMPARE(h.ended, 0);
            QVERIFY(h.screen<IdentificationCard>());
            QCOMPARE(int(G().ActiveScreen), 1);
            QVERIFY(!G().PupilSignedIn);
        } else {
            // The program ends there (in the program the process stops at once): no screen
            // moves on, none opens.
            QCOMPARE(h.ended, 1);
            QCOMPARE(h.screen<LessonScreen>(), lessonAtQuit.data());
            QCOMPARE(h.screen<MessagePanel>(), panelAtQuit.data());
            QCOMPARE(h.screen<Congratulations>(), congratulationsAtQuit.data());
            if (congratulationsAtQuit) QCOMPARE(congratulationsAtQuit->phase(), phaseAtQuit);
        }

        // The file holds the pupil as he left, mid-lesson or between lessons.
        Globals saved;
        QVERIFY(parsePupilFile(readBytes(pupilFile), saved, false).ok());
        QCOMPARE(saved.FirstName, QByteArray("MARIE"));
        if (during == During::HelpPanel) {
            QCOMPARE(saved.HelpedSlots, QByteArray("0"));
            QCOMPARE(int(code(saved.WordProgress[0])), 99);
        }
        if (during == During::LessonFarewell || during == During::Congratulations)
            for (int k = 0; k < 9; ++k)
                QCOMPARE(int(code(saved.WordProgress[k])), 200);
    }

    // A wait on a screen closed meanwhile answers "closed" at once, and so does every later wait
    // on it; the screen lives until the outermost wait has returned.
    void closedScreenAnswersEveryWait() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("A");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        const QPointer<LessonScreen> guard(lesson);
        bool inner = true, later = true, stillThere = false;
        h.clock.atAdvance(1, [&] {
            lesson->unload();
            later = waitFor(lesson, 1.0);
            stillThere = !guard.isNull();
        });
        inner = waitFor(lesson->Picture1, 0.5);
        QVERIFY(!inner);
        QVERIFY(!later);
        QVERIFY(stillThere);
        QVERIFY(!guard.isNull()); // deletion is only posted now
        h.runUntil([&] { return guard.isNull(); });
        QVERIFY(guard.isNull());
    }
};

QTEST_MAIN(TestClosedWaits)
#include "tst_closedwaits.moc"
