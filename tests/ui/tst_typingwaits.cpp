// A restart or a quit chosen from the menus in the middle of an animation of the crane, the
// lighted board, the balloons or the ducks: the animation comes back to a closed screen and stops
// there. Nothing runs in freed memory (the sanitizer build checks it), no timer fires again, no
// word is presented and no screen opens over the new card; the pupil's file is saved.
#include "typingplay.h"

#include "ui/common/pace.h"
#include "ui/setup/identificationcard.h"

#include <QPointer>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

enum class Leave { Restart, Quit };
// What the pupil does just before the menu is chosen.
enum class Action {
    Open,       // the lesson opens (the crane brings its first load)
    Enter,      // the word is typed right and checked
    TypeEnd,    // a letter typed at the end of the word
    TypeInside, // a letter typed inside the word
    Erase,      // a letter erased inside the word
    TypeAhead,  // a letter typed at the end, more keys typed while it is drawn (they wait for it)
};

} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(Action)

class TestTypingWaits : public QObject {
    Q_OBJECT
  private slots:
    void leavingDuringAnAnimation_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<int>("wordsBefore"); // right words played first
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("advances"); // how far into the animation the pupil leaves
        QTest::addColumn<Leave>("leave");
        const struct {
            const char* name;
            const char* activity;
            int before;
            Action action;
            int advances;
        } rows[] = {
            {"board, centring scroll", "C", 0, Action::Enter, 3},
            {"board, drop", "C", 0, Action::Enter, 25},
            {"board, holding the centred word", "C", 0, Action::Enter, 46},
            {"board, rise", "C", 1, Action::Enter, 25},
            {"board, scroll away", "C", 2, Action::Enter, 30},
            {"crane, arrival", "B", 0, Action::Open, 5},
            {"crane, hoist", "B", 2, Action::Enter, 3},
            {"crane, carry", "B", 0, Action::Enter, 6},
            {"crane, leaving", "B", 0, Action::Enter, 40},
            {"balloons, growth", "E", 0, Action::TypeEnd, 3},
            {"balloons, making room", "E", 0, Action::TypeInside, 2},
            {"balloons, closing the gap", "E", 0, Action::Erase, 8},
            {"balloons, flight", "E", 0, Action::Enter, 4},
            {"ducks, rise", "H", 0, Action::TypeEnd, 3},
            {"ducks, making room", "H", 0, Action::TypeInside, 2},
            {"ducks, sinking", "H", 0, Action::Erase, 2},
            {"ducks, swim", "H", 0, Action::Enter, 6},
            {"balloons, keys waiting", "E", 0, Action::TypeAhead, 3},
            {"ducks, keys waiting", "H", 0, Action::TypeAhead, 3},
        };
        for (const auto& r : rows) {
            QTest::newRow(qPrintable(QStringLiteral("restart: %1").arg(QLatin1String(r.name))))
                << QByteArray(r.activity) << r.before << r.action << r.advances << Leave::Restart;
            QTest::newRow(qPrintable(QStringLiteral("quit: %1").arg(QLatin1String(r.name))))
                << QByteArray(r.activity) << r.before << r.action << r.advances << Leave::Quit;
        }
    }
    void leavingDuringAnAnimation() {
        QFETCH(QByteArray, activities);
        QFETCH(int, wordsBefore);
        QFETCH(Action, action);
        QFETCH(int, advances);
        QFETCH(Leave, leave);
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn(activities);
        const QString pupilFile = G().StudentFilePath;

        bool left = false;
        bool animating = false;
        QPointer<LessonScreen> lessonAtLeave;
        int slotAtLeave = -1;
        int doneAtLeave = -1;
        QString boxAtLeave;
        const auto leaveNow = [&] {
            left = true;
            animating = G().InputBusy; // every animation holds the input
            lessonAtLeave = h.screen<LessonScreen>();
            if (lessonAtLeave) {
                slotAtLeave = lessonAtLeave->state().WordSlot;
                boxAtLeave = answerBoxOf(lessonAtLeave)->text();
            }
            doneAtLeave = G().LessonWordsDone;
            h.main()->quitter[leave == Leave::Restart ? 0 : 1]->trigger();
        };

        if (action == Action::Open) h.clock.atAdvance(advances, leaveNow);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        const QPointer<LessonScreen> guard(lesson);
        if (action != Action::Open) {
            for (int k = 0; k < wordsBefore; ++k)
                QVERIFY(typeWordRight(h, lesson));
            QVERIFY(readyToType(h, lesson));
            TextBox* box = answerBoxOf(lesson);
            const QByteArray word = G().SlotWord[lesson->state().WordSlot];
            switch (action) {
            case Action::Enter:
                box->end(false);
                typeInto(h, lesson, fromCp1252(word.mid(box->text().size())));
                QVERIFY(readyToType(h, lesson));
                h.clock.atAdvance(advances, leaveNow);
                enter(h, lesson);
                break;
            case Action::TypeEnd:
                h.clock.atAdvance(advances, leaveNow);
                typeText(box, QStringLiteral("h"));
                break;
            case Action::TypeInside:
                typeInto(h, lesson, QStringLiteral("ha"));
                QVERIFY(readyToType(h, lesson));
                box->setCursorPosition(1);
                h.clock.atAdvance(advances, leaveNow);
                typeText(box, QStringLiteral("x"));
                break;
            case Action::Erase:
                typeInto(h, lesson, QStringLiteral("ha"));
                QVERIFY(readyToType(h, lesson));
                box->setCursorPosition(2);
                h.clock.atAdvance(advances, leaveNow);
                QTest::keyClick(box, Qt::Key_Backspace);
                break;
            case Action::TypeAhead:
                // Letters, an erase key, an accent of the palette and Enter wait for the "h".
                h.clock.atAdvance(1, [&] {
                    typeText(box, QStringLiteral("at"));
                    QTest::keyClick(box, Qt::Key_Backspace);
                    QTest::mouseClick(lesson->Label1[119], Qt::LeftButton);
                    QTest::keyClick(box, Qt::Key_Return);
                    QCOMPARE(lesson->keysWaiting(), 5);
                    h.clock.atAdvance(advances - 1, leaveNow);
                });
                typeText(box, QStringLiteral("h"));
                break;
            case Action::Open:
                break;
            }
        }
        // Whatever was still to run comes back to a closed screen.
        h.runUntil([] { return false; }, 400);
        QVERIFY2(left, "the animation ended before the pupil could leave");
        QVERIFY2(animating, "the pupil left between two animations");

        if (action == Action::TypeAhead) {
            // The waiting keys went with the screen: none reached the box, nothing was judged.
            QCOMPARE(boxAtLeave, QStringLiteral("c"));
            QCOMPARE(int(G().WordsRightToday), 0);
            QVERIFY(G().HelpedSlots.isEmpty());
        }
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
            // The program ends there: the lesson stays as it was left, nothing moves on.
            QCOMPARE(h.ended, 1);
            QCOMPARE(h.screen<LessonScreen>(), lessonAtLeave.data());
            QVERIFY(lessonAtLeave);
            QCOMPARE(lessonAtLeave->state().WordSlot, slotAtLeave);
            QCOMPARE(answerBoxOf(lessonAtLeave)->text(), boxAtLeave);
            QVERIFY(!lessonAtLeave->Timer1->isActive() || allWaitsEnded());
            QCOMPARE(int(G().LessonWordsDone), doneAtLeave);
        }

        // The file holds the pupil as he left.
        Globals saved;
        QVERIFY(parsePupilFile(readBytes(pupilFile), saved, false).ok());
        QCOMPARE(saved.FirstName, QByteArray("MARIE"));
        QCOMPARE(int(saved.LessonWordsDone), doneAtLeave);
    }
};

QTEST_MAIN(TestTypingWaits)
#include "tst_typingwaits.moc"
