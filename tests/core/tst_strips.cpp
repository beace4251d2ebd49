#include "testutil.h"

#include "core/activities/clippedcopy.h"
#include "core/activities/strips.h"
#include "core/lesson/presentation.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

class TestStrips : public QObject {
    Q_OBJECT
  private slots:
    void strips() {
        QVERIFY(stripArea(5) == (DesignRect{0, 0, 640, 72}));
        QVERIFY(stripArea(8) == (DesignRect{0, 293, 640, 56}));
    }

    // Places are 42 apart from AnswerLeft = 319 - 21 x the box's limit: the full row is centred
    // and fits the screen for every word.
    void places_data() {
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("lastRight");
        QTest::newRow("12 letters: 15 places from x 4") << 12 << 4 << 634;
        QTest::newRow("4 letters: 7 places") << 4 << 172 << 466;
        QTest::newRow("1 letter: 4 places") << 1 << 235 << 403;
    }
    void places() {
        QFETCH(int, letters);
        QFETCH(int, first);
        QFETCH(int, lastRight);
        const AnswerBox box = answerBoxFor(5, letters);
        QCOMPARE(box.answerLeft, first);
        QCOMPARE(stripPlaceLeft(box.answerLeft, 1), first);
        QCOMPARE(stripPlaceLeft(box.answerLeft, box.maxLength) + kStripPitch, lastRight);
        QVERIFY(lastRight <= 640);
    }

    // Each frame of a growing balloon stands on the strip's bottom, centred in its place; the last
    // is the whole picture.
    void balloonGrowth() {
        const auto& f = balloonFrames();
        const int points[] = {8, 10, 12, 14, 18, 24};
        const int heights[] = {12, 21, 29, 37, 48, 56};
        const int widths[] = {10, 16, 22, 27, 35, 41};
        for (int g = 0; g < kBalloonFrames; ++g) {
            QCOMPARE(f[g].points, points[g]);
            QCOMPARE(f[g].height, heights[g]);
            QCOMPARE(f[g].width, widths[g]);
            QCOMPARE(balloonBoxTop(g) + f[g].height, 71);
            QCOMPARE(balloonBoxLeft(100, g) * 2 + f[g].width, 2 * 100 + 41.0);
        }
        QCOMPARE(balloonBoxLeft(100, 5), 100.0);
        QCOMPARE(balloonBoxTop(5), 15);
        // Colours alternate by place; odd places float higher.
        QCOMPARE(balloonPicture(1), 511);
        QCOMPARE(balloonPicture(2), 510);
        QVERIFY(balloonRaised(1) && !balloonRaised(2) && balloonRaised(3));
    }

    void duckRise() {
        const std::vector<int> up = duckRows(true);
        QCOMPARE(int(up.size()), 10);
        QCOMPARE(up.front(), 54);
        QCOMPARE(up.back(), 0); // the whole duck shows at the end
        const std::vector<int> down = duckRows(false);
        QCOMPARE(down.front(), 0);
        QCOMPARE(down.back(), 54);
    }

    void slides() {
        QCOMPARE(insertSlide(100), (std::vector<int>{100, 110, 120, 130, 140}));
        QCOMPARE(removeSlide(142), (std::vector<int>{142, 132, 122, 112, 102}));
    }

    void flightAndSwim() {
        const std::vector<int> up = flightOffsets();
        QCOMPARE(int(up.size()), 10);
        QCOMPARE(up.back(), -72); // the whole strip has left the screen
        // "chat" in a box of 7: the word ends at 172 + 4 x 42 = 340.
        const std::vector<int> swim = swimOffsets(340);
        QCOMPARE(swim.front(), 0);
        QCOMPARE(swim.back(), 340);
        QCOMPARE(int(swim.size()), 18);
    }

    // A copy out of a saved picture reads only the picture: the rest of the target is left alone.
    // (The picture is the board's, 537 x 79.)
    void copiesStayInsideThePicture_data() {
        QTest::addColumn<QRect>("source");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("from");
        QTest::addColumn<QPoint>("lands");
        QTest::newRow("inside") << QRect(1, 0, 535, 79) << QPoint(48, 33) << QRect(1, 0, 535, 79)
                                << QPoint(48, 33);
        QTest::newRow("past the right edge (drop from offset 193)")
            << QRect(193, 0, 535, 79) << QPoint(48, 33) << QRect(193, 0, 344, 79) << QPoint(48, 33);
        QTest::newRow("past the bottom (rise from row 40)")
            << QRect(10, 40, 535, 79) << QPoint(48, 33) << QRect(10, 40, 527, 39) << QPoint(48, 33);
        QTest::newRow("wholly outside (scroll away at 540)")
            << QRect(540, 0, 535, 79) << QPoint(48, 33) << QRect() << QPoint(48, 33);
        QTest::newRow("before the left edge")
            << QRect(-20, 0, 100, 79) << QPoint(0, 0) << QRect(0, 0, 80, 79) << QPoint(20, 0);
    }
    void copiesStayInsideThePicture() {
        QFETCH(QRect, source);
        QFETCH(QPoint, to);
        QFETCH(QRect, from);
        QFETCH(QPoint, lands);
        const ClippedCopy c = clipToPicture(QSize(537, 79), source, to);
        QCOMPARE(c.from, from);
        if (!from.isEmpty()) QCOMPARE(c.to, lands);
    }
};

QTEST_MAIN(TestStrips)
#include "tst_strips.moc"
