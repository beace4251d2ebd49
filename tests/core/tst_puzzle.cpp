#include "lessonfixture.h"

#include "core/activities/puzzle.h"

#include <QtTest>
#include <algorithm>

using namespace lexi;
using namespace lexitest;

Q_DECLARE_METATYPE(lexi::PieceShape)
Q_DECLARE_METATYPE(lexi::DesignPoint)

class TestPuzzle : public QObject {
    Q_OBJECT
  private slots:
    // Place m of the row, and the place found back from a piece's left edge, for every length.
    void answerRowPlaces() {
        QCOMPARE(puzzleAnswerLeft(5), 234);
        QCOMPARE(puzzlePlace(1, 234), (DesignPoint{234, 220}));
        QCOMPARE(puzzlePlace(2, 234), (DesignPoint{269, 220}));
        QCOMPARE(puzzlePlace(5, 234), (DesignPoint{371, 220}));
        for (int n = 1; n <= kPuzzleMaxPieces; ++n) {
            const int left = puzzleAnswerLeft(n);
            QVERIFY(left >= 0 && puzzlePlace(n, left).x + kPieceSize <= 640);
            for (int m = 1; m <= n; ++m)
                QCOMPARE(placeFromLeft(puzzlePlace(m, left).x, left), m);
        }
    }

    void piecesOfAWord_data() {
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("letters");
        QTest::addColumn<PieceShape>("shape");
        QTest::addColumn<int>("cutX");
        QTest::addColumn<int>("cutWidth");
        QTest::addColumn<int>("hitOffset");
        QTest::addColumn<int>("hitWidth");
        QTest::newRow("first") << 1 << 5 << PieceShape::First << 8 << 47 << 8 << 28;
        QTest::newRow("middle") << 3 << 5 << PieceShape::Middle << 60 << 47 << 0 << 35;
        QTest::newRow("last") << 5 << 5 << PieceShape::Last << 108 << 40 << 0 << 38;
        QTest::newRow("two letters: the second is the last")
            << 2 << 2 << PieceShape::Last << 108 << 40 << 0 << 38;
        QTest::newRow("one letter: the last shape, the first's box")
            << 1 << 1 << PieceShape::Last << 108 << 40 << 8 << 28;
    }
    void piecesOfAWord() {
        QFETCH(int, piece);
        QFETCH(int, letters);
        QFETCH(PieceShape, shape);
        QFETCH(int, cutX);
        QFETCH(int, cutWidth);
        QFETCH(int, hitOffset);
        QFETCH(int, hitWidth);
        QCOMPARE(pieceShape(piece, letters), shape);
        QCOMPARE(sheetCut(shape).x, cutX);
        QCOMPARE(sheetCut(shape).width, cutWidth);
        // A click inside the box takes the piece; one on the tab beside it, or below, does not.
        const DesignPoint at{100, 220};
        QVERIFY(pieceHit(at, piece, letters, 100 + hitOffset + 1, 221));
        QVERIFY(pieceHit(at, piece, letters, 100 + hitOffset + hitWidth, 265));
        QVERIFY(!pieceHit(at, piece, letters, 100 + hitOffset + hitWidth + 1, 240));
        QVERIFY(!pieceHit(at, piece, letters, 100 + hitOffset - 1, 240));
        QVERIFY(!pieceHit(at, piece, letters, 100 + hitOffset + 5, 266));
    }

    // The tray: the homes of the word's pieces exchanged among themselves; the other homes stay.
    void trayPlaces() {
        QCOMPARE(trayHome(1), (DesignPoint{320, 288}));
        QCOMPARE(trayHome(2), (DesignPoint{350, 343}));
        QCOMPARE(trayHome(15), (DesignPoint{80, 288}));
        for (int j = 1; j <= kPuzzleMaxPieces; ++j)
            QVERIFY(inTray(trayHome(j).y));
        QVERIFY(!inTray(kPuzzleRowTop));

        // One letter: nothing is drawn at all (the scripted source aborts on a draw).
        ScriptedRandom none;
        const auto single = shuffledTray(1, none);
        QCOMPARE(single[1], trayHome(1));
        QCOMPARE(none.draws, 0);

        // Piece 1 and piece 3 exchanged 30 times (an even number: back home), then a draw
        // that exchanges 2 and 3 is never made: the same values give the same tray.
        std::vector<double> values;
        for (int k = 0; k < 30; ++k) {
            values.push_back(drawing(1, 4)); // e = 1
            values.push_back(drawing(2, 3)); // d among 2, 3, 4: 3
        }
        ScriptedRandom scripted(values);
        const auto even = shuffledTray(4, scripted);
        QVERIFY(scripted.allUsed());
        for (int j = 1; j <= kPuzzleMaxPieces; ++j)
            QCOMPARE(even[j], trayHome(j));

        ScriptedRandom constant({}, 0.0); // e = d = 1 would retry for ever: d is drawn among the others
        const auto shuffled = shuffledTray(6, constant);
        QCOMPARE(constant.draws, 60);
        QList<int> xs;
        for (int j = 1; j <= 6; ++j)
            xs << shuffled[j].x;
        std::sort(xs.begin(), xs.end());
        QCOMPARE(xs, (QList<int>{260, 290, 320, 350, 380, 410}));
        for (int j = 7; j <= kPuzzleMaxPieces; ++j)
            QCOMPARE(shuffled[j], trayHome(j));
    }

    void returnToTheTray_data() {
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("returns");
        QTest::newRow("first piece, first place") << 1 << 1 << false;
        QTest::newRow("middle piece in the first place") << 3 << 1 << true;
        QTest::newRow("middle piece in a wrong middle place") << 3 << 2 << false;
        QTest::newRow("first piece in a middle place") << 1 << 3 << false;
        QTest::newRow("last piece in a middle place") << 5 << 3 << true;
        QTest::newRow("last piece in the first place") << 5 << 1 << true;
        QTest::newRow("last piece, last place") << 5 << 5 << false;
        QTest::newRow("middle piece in the last place") << 2 << 5 << false;
    }
    void returnToTheTray() {
        QFETCH(int, piece);
        QFETCH(int, place);
        QFETCH(bool, returns);
        QCOMPARE(returnsToTray(piece, place, 5), returns);
    }

    // 30 s (60 with the long display) and 4 per letter; the countdown in whole seconds, never
    // below 0.
    void deadline_data() {
        QTest::addColumn<int>("letters");
        QTest::addColumn<bool>("longDisplay");
        QTest::addColumn<double>("seconds");
        QTest::newRow("five letters") << 5 << false << 50.0;
        QTest::newRow("five letters, long display") << 5 << true << 80.0;
        QTest::newRow("one letter") << 1 << false << 34.0;
        QTest::newRow("fifteen letters") << 15 << false << 90.0;
    }
    void deadline() {
        QFETCH(int, letters);
        QFETCH(bool, longDisplay);
        QFETCH(double, seconds);
        QCOMPARE(puzzleSeconds(letters, longDisplay), seconds);
    }
    void secondsShown() {
        QCOMPARE(secondsLeft(1050.0, 1000.0), 50);
        QCOMPARE(secondsLeft(1000.4, 1000.0), 0);
        QCOMPARE(secondsLeft(1001.5, 1000.0), 2);
        QCOMPARE(secondsLeft(1002.5, 1000.0), 2);
        QCOMPARE(secondsLeft(1000.0, 1003.0), 0);
        QCOMPARE(secondsLeft(1000.0, 1000.0 + 86400.0), 0);
    }

    // 15 steps, fewer while a step stays under 10 pixels both ways.
    void moveSteps_data() {
        QTest::addColumn<DesignPoint>("from");
        QTest::addColumn<DesignPoint>("to");
        QTest::addColumn<int>("steps");
        QTest::newRow("tray to row") << DesignPoint{320, 288} << DesignPoint{234, 220} << 8;
        QTest::newRow("long way") << DesignPoint{80, 288} << DesignPoint{500, 220} << 15;
        QTest::newRow("no way") << DesignPoint{80, 288} << DesignPoint{80, 288} << 1;
        QTest::newRow("short way") << DesignPoint{80, 288} << DesignPoint{95, 288} << 1;
    }
    void moveSteps() {
        QFETCH(DesignPoint, from);
        QFETCH(DesignPoint, to);
        QFETCH(int, steps);
        QCOMPARE(pieceMoveSteps(from, to), steps);
    }
};

QTEST_APPLESS_MAIN(TestPuzzle)
#include "tst_puzzle.moc"
