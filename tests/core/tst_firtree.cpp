#include "core/activities/firtree.h"

#include <QtTest>

using namespace lexi;

class TestFirTree : public QObject {
    Q_OBJECT
  private slots:
    // The 80 spots, read three digits at a time, lie on the tree; the 81st bauble goes back to
    // the first spot.
    void spots() {
        QCOMPARE(treeSpot(0), (DesignPoint{32, 264}));
        QCOMPARE(treeSpot(1), (DesignPoint{240, 120}));
        QCOMPARE(treeSpot(79), (DesignPoint{264, 278}));
        QCOMPARE(treeSpot(nextSpot(80)), treeSpot(0));
        QCOMPARE(nextSpot(80), 0);
        QCOMPARE(nextSpot(161), 1);
        for (int q = 0; q < kTreeSpots; ++q) {
            const DesignPoint p = treeSpot(q);
            QVERIFY(p.x >= 0 && p.x <= 320);
            QVERIFY(p.y >= 16 && p.y <= 400);
        }
    }

    // c = 3n + 20 to the left per step; a spot level with the start or to its right takes one step
    // instead of none or a negative count.
    void flightSteps_data() {
        QTest::addColumn<int>("startX");
        QTest::addColumn<int>("spotX");
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("steps");
        QTest::newRow("far left") << 400 << 32 << 5 << 11;          // 368 / 35 = 10.51
        QTest::newRow("a step and a bit") << 300 << 250 << 10 << 1; // 50 / 50
        QTest::newRow("level with the start") << 320 << 320 << 5 << 1;
        QTest::newRow("to the right of the start") << 292 << 320 << 15 << 1;
        QTest::newRow("just left: rounds to none") << 300 << 290 << 15 << 1;
    }
    void flightSteps() {
        QFETCH(int, startX);
        QFETCH(int, spotX);
        QFETCH(int, letters);
        QFETCH(int, steps);
        QCOMPARE(baubleFlightSteps(startX, spotX, baubleStride(letters)), steps);
    }

    void colourBySlot() {
        QVERIFY(goldenBauble(0));
        QVERIFY(!goldenBauble(1));
        QVERIFY(goldenBauble(8));
        QCOMPARE(baubleX(292, 15), 292 + 23 * 14);
        QVERIFY(baubleX(292, 15) + kBaubleWidth <= 640);
    }
};

QTEST_APPLESS_MAIN(TestFirTree)
#include "tst_firtree.moc"
