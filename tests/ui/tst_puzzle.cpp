// The puzzle played through the real lesson screen on the manual clock: pieces clicked where they
// lie, pieces that cannot fit sent back, the countdown and its time-out, and the pupil's file.
#include "activityplay.h"

#include "ui/reports/congratulations.h"

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

QColor pixelAt(LessonScreen* lesson, double x, double y) {
    return QColor(lesson->surface().pixel(ptPx(x, y)));
}

// A point of a piece's body that the letter does not cover.
bool pieceDrawnAt(LessonScreen* lesson, DesignPoint at) {
    return pixelAt(lesson, at.x + 12, at.y + 38) != QColor(128, 255, 255);
}

} // namespace

class TestPuzzle : public QObject {
    Q_OBJECT
  private slots:
    // A whole lesson: a word built piece by piece, pieces that cannot fit returning by themselves,
    // a time-out that falls while a piece moves, the congratulations and the file.
    void wholeLesson() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("D");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        Puzzle* puzzle = activityOf<Puzzle>(lesson);
        QVERIFY(puzzle);
        Globals& g = G();
        QCOMPARE(int(g.LessonLength), 10);

        // "chat": four pieces in the tray, no hint, 30 + 4 x 4 seconds.
        QCOMPARE(puzzle->pieceCount(), 4);
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("    "));
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(inTray(puzzle->piecePlace(i).y));
            QVERIFY(pieceDrawnAt(lesson, puzzle->piecePlace(i)));
        }
        QCOMPARE(lesson->Label2[1]->text(), QStringLiteral("46"));
        QVERIFY(lesson->Label2[1]->isVisible());
        QVERIFY(lesson->Shape2[0]->isVisible());
        QVERIFY(lesson->Timer2->isActive());
        QVERIFY(lesson->Line2->isVisible());

        const DesignPoint home1 = puzzle->piecePlace(1);
        clickPiecesInOrder(lesson);
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("chat"));
        for (int m = 1; m <= 4; ++m) {
            QCOMPARE(puzzle->pieceOnPlace(m), m);
            QCOMPARE(puzzle->piecePlace(m), puzzlePlace(m, puzzleAnswerLeft(4)));
            QVERIFY(pieceDrawnAt(lesson, puzzle->piecePlace(m)));
        }
        QVERIFY(!pieceDrawnAt(lesson, home1));
        QVERIFY(!g.InputBusy);
        pressContinue(h, lesson);
        QCOMPARE(lesson->state().WordSlot, 1);
        QVERIFY(!pieceDrawnAt(lesson, puzzlePlace(1, puzzleAnswerLeft(4)))); // the word's pieces are gone

        // "chien": the last piece and a middle piece go back from the first place after a second;
        // a middle piece in a wrong middle place stays until the pupil takes it back.
        for (int piece : {5, 3}) {
            const DesignPoint home = puzzle->piecePlace(piece);
            const double before = h.clock.now();
            clickPiece(lesson, piece);
            QCOMPARE(puzzle->piecePlace(piece), home);
            QVERIFY(h.clock.now() - before >= 1.0);
            QCOMPARE(lesson->state().AnswerLetters, QByteArray("     "));
            QCOMPARE(puzzle->pieceOnPlace(1), 0);
            QVERIFY(pieceDrawnAt(lesson, home));
        }
        clickPiece(lesson, 1);
        clickPiece(lesson, 2);
        clickPiece(lesson, 4);
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("che  "));
        QCOMPARE(puzzle->pieceOnPlace(3), 4);
        clickPiece(lesson, 4);
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("ch   "));
        QVERIFY(inTray(puzzle->piecePlace(4).y));
        clickPiecesInOrder(lesson, 3);
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("chien"));
        pressContinue(h, lesson);
        QCOMPARE(lesson->state().WordSlot, 2);
        QVERIFY(g.HelpedSlots.isEmpty());

        // "lune": the time runs out while the first piece is on its way; the check waits for
        // the piece to land, then judges the answer as it stands.
        bool duringMove = false;
        h.clock.atAdvance(2, [&] {
            duringMove = puzzle->busyMoving();
            h.clock.advance(100);
        });
        clickPiece(lesson, 1);
        QVERIFY(duringMove);
        QCOMPARE(puzzle->pieceOnPlace(1), 1);
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("l   "));
        QVERIFY(h.screen<MessagePanel>());
        QCOMPARE(g.HelpedSlots, QByteArray("2"));
        QCOMPARE(h.screen<MessagePanel>()->word(), QByteArray("lune"));
        QVERIFY(!lesson->Timer2->isActive());
        QVERIFY(!lesson->Label2[1]->isVisible());
        QVERIFY(!lesson->Shape2[0]->isVisible());
        QVERIFY(waitForPanel(h));
        // No time limit any more: the pupil finishes the word.
        h.clock.advance(500);
        clickPiecesInOrder(lesson, 2);
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("lune"));
        pressContinue(h, lesson);
        QCOMPARE(lesson->state().WordSlot, 3);

        for (int k = 3; k < 10; ++k) {
            QCOMPARE(lesson->Label2[1]->text(), QString::number(30 + 4 * puzzle->pieceCount()));
            clickPiecesInOrder(lesson);
            QCOMPARE(lesson->state().AnswerLetters, lessonWord(k));
            pressContinue(h, lesson);
        }
        QVERIFY(lesson->lessonOver());
        QVERIFY(!lesson->Timer2->isActive());
        QVERIFY(h.runUntil([&] { return h.screen<Congratulations>() != nullptr; }));
        QCOMPARE(int(g.CurrentActivity), 5);
        QCOMPARE(int(g.WordsRightToday), 9);

        quitProgram();
        QCOMPARE(h.ended, 1);
        const Globals saved = h.savedPupil();
        for (int k = 0; k < 10; ++k) {
            QCOMPARE(int(code(saved.WordProgress[k])), k == 2 ? 99 : 200);
            QCOMPARE(saved.LessonList[5 * k + 2], k == 2 ? '0' : '9');
        }
        QCOMPARE(int(saved.CurrentActivity), 5);
    }

    // The countdown shows the whole seconds left on the clock the waits use; at 0 the answer is
    // judged, even within two seconds of a press; a pupil with the long display time has 30 more.
    void countdown_data() {
        QTest::addColumn<bool>("longDisplay");
        QTest::addColumn<int>("seconds");
        QTest::newRow("usual time") << false << 46;
        QTest::newRow("long display time") << true << 76;
    }
    void countdown() {
        QFETCH(bool, longDisplay);
        QFETCH(int, seconds);
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("D", 10, [&](Globals& g) { g.PupilLongDisplay = longDisplay; });
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        Puzzle* puzzle = activityOf<Puzzle>(lesson);
        QCOMPARE(lesson->Label2[1]->text(), QString::number(seconds));
        QVERIFY(puzzle->deadline() - h.clock.now() > seconds - 1);
        h.clock.advance(10.2);
        QVERIFY(h.runUntil([&] { return lesson->Label2[1]->text() == QString::number(seconds - 10); }, 5));

        // The time runs out right after a press, whose two-second lock would refuse a check.
        lesson->state().CheckBlockedUntil = h.clock.now() + 1000;
        h.clock.advance(puzzle->deadline() - h.clock.now() + 0.6);
        QVERIFY(h.runUntil([&] { return h.screen<MessagePanel>() != nullptr; }, 5));
        QCOMPARE(G().HelpedSlots, QByteArray("0"));
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("    "));
        QVERIFY(!lesson->Label2[1]->isVisible());
        QVERIFY(waitForPanel(h));
        // After a help the time limit is over for the word: no second time-out.
        h.clock.advance(1000);
        QVERIFY(!h.runUntil([&] { return h.screen<MessagePanel>() != nullptr; }, 50));
        clickPiecesInOrder(lesson);
        pressContinue(h, lesson);
        QCOMPARE(lesson->state().WordSlot, 1);
        QCOMPARE(lesson->Label2[1]->text(), QString::number(seconds + 4));
        QVERIFY(lesson->Label2[1]->isVisible());
    }

    // Clicks that take no piece do nothing and leave the pupil free to click again.
    void clicksBesideThePieces() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("D");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        Puzzle* puzzle = activityOf<Puzzle>(lesson);
        const auto places = [puzzle] {
            QList<int> xy;
            for (int i = 1; i <= puzzle->pieceCount(); ++i)
                xy << puzzle->piecePlace(i).x << puzzle->piecePlace(i).y;
            return xy;
        };
        const QList<int> before = places();
        // Between two pieces of the tray, on a piece's tab (left of its box), under it.
        const DesignPoint p1 = puzzle->piecePlace(1);
        for (const QPointF design : {QPointF(p1.x - 10, p1.y + 20), QPointF(p1.x + 3, p1.y + 20),
                                     QPointF(p1.x + 20, p1.y + 46), QPointF(600, 450)}) {
            QTest::mouseClick(lesson, Qt::LeftButton, Qt::NoModifier, ptPx(design.x(), design.y()));
            QCOMPARE(places(), before);
            QVERIFY(!G().InputBusy);
        }
        // A row with no free place: the click takes nothing, and input is not left locked.
        lesson->state().AnswerLetters = "xxxx";
        clickPiece(lesson, 1);
        QCOMPARE(places(), before);
        QVERIFY(!G().InputBusy);
        lesson->state().AnswerLetters = "    ";
        clickPiece(lesson, 1);
        QCOMPARE(puzzle->pieceOnPlace(1), 1);
        // While the engine works, a click is dropped.
        G().InputBusy = true;
        clickPiece(lesson, 2);
        QVERIFY(inTray(puzzle->piecePlace(2).y));
        G().InputBusy = false;
    }

    // A one-letter word: one piece with the last piece's shape, nothing exchanged in the tray.
    void oneLetterWord() {
        LessonHarness h;
        QVERIFY(h.startProgram({"Il y (a) du vent."}));
        h.signIn("D", 1);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        Puzzle* puzzle = activityOf<Puzzle>(lesson);
        QCOMPARE(puzzle->pieceCount(), 1);
        QCOMPARE(puzzle->piecePlace(1), trayHome(1));
        QCOMPARE(lesson->Label2[1]->text(), QStringLiteral("34"));
        clickPiece(lesson, 1);
        QCOMPARE(puzzle->piecePlace(1), puzzlePlace(1, puzzleAnswerLeft(1)));
        pressContinue(h, lesson);
        QVERIFY(h.runUntil([&] { return h.screen<Congratulations>() != nullptr; }));
    }
};

QTEST_MAIN(TestPuzzle)
#include "tst_puzzle.moc"
