#include "testutil.h"

#include "core/activities/crane.h"
#include "core/activities/lettergrid.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

namespace {
// Slots whose words are given with their widths: the width function reads them back.
struct Lesson {
    Globals g;
    QHash<QByteArray, int> widths;
    // The slot's record lies at firstRecord + 5 x slot in the lesson list.
    void add(int slot, const QByteArray& word, int width, int firstRecord = 0) {
        g.SlotWord[slot] = word;
        g.SlotWordAsStored[slot] = word + "*";
        g.SlotSentence[slot] = "(" + word + ")";
        g.SlotRecordPos[slot] = firstRecord + 5 * slot;
        widths[word] = width;
    }
    void sort() {
        sortCraneSlots(g, [this](const QByteArray& w) { return widths.value(w, 0); });
    }
    QByteArray words() const {
        QByteArray out;
        for (int s = 0; s < 10; ++s)
            out += (g.SlotWord[s].isEmpty() ? QByteArray("-") : g.SlotWord[s]) + " ";
        return out.trimmed();
    }
};

// Ticks until the crane stops; -1 when it does not stop in a thousand.
int ticksToStop(CraneMotion& m, CraneMotion::Stop* stop) {
    for (int t = 1; t <= 1000; ++t) {
        const CraneMotion::Stop s = m.stepSideways();
        if (s != CraneMotion::Stop::Moving) {
            *stop = s;
            return t;
        }
    }
    return -1;
}
} // namespace

class TestCrane : public QObject {
    Q_OBJECT
  private slots:
    void boxAndStoreyWidths_data() {
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("box");
        QTest::newRow("narrow: 80") << 30 << 80;
        QTest::newRow("just under 100 with its margin: 80, a 96 storey") << 59 << 80;
        QTest::newRow("exactly 100: a 116 storey") << 60 << 100;
        QTest::newRow("wide") << 150 << 190;
        QTest::newRow("at most 224") << 184 << 224;
        QTest::newRow("wider still: 224") << 300 << 224;
    }
    void boxAndStoreyWidths() {
        QFETCH(int, text);
        QFETCH(int, box);
        QCOMPARE(craneBoxWidth(text), box);
        QCOMPARE(craneLoadWidth(text), box + 16);
        // Every storey is centred on x 128.
        QCOMPARE(storeyLeft(text) + craneLoadWidth(text) / 2.0, 128.0);
    }

    void storeys() {
        QCOMPARE(storeyTop(0), 295);
        QCOMPARE(storeyTop(9), 79);
        QCOMPARE(storeyLeft(59), 80.0); // 96 wide
        QCOMPARE(storeyLeft(61), 69.5); // 117 wide: half a pixel
    }

    // Widest first; equal widths keep the lesson's order; words of width 10 or less (and empty
    // slots) stay where they are.
    void sortOrder_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QByteArray>("sorted");
        QTest::addColumn<int>("firstRecord");
        QTest::newRow("widest first") << QList<int>{50, 90, 70} << QByteArray("w1 w2 w0 - - - - - - -") << 0;
        QTest::newRow("equal widths keep their order")
            << QList<int>{60, 80, 60, 80, 60} << QByteArray("w1 w3 w0 w2 w4 - - - - -") << 0;
        QTest::newRow("ten equal widths: nothing moves") << QList<int>{40, 40, 40, 40, 40, 40, 40, 40, 40, 40}
                                                         << QByteArray("w0 w1 w2 w3 w4 w5 w6 w7 w8 w9") << 0;
        QTest::newRow("a word of width 10 keeps its place")
            << QList<int>{30, 10, 50, 40} << QByteArray("w2 w1 w3 w0 - - - - - -") << 0;
        // Past 32 767 characters of lesson list a position no longer fits in 16 bits: the answers
        // must still be recorded on the word's own record.
        QTest::newRow("far into a long lesson list")
            << QList<int>{50, 90, 70} << QByteArray("w1 w2 w0 - - - - - - -") << 40000;
    }
    void sortOrder() {
        QFETCH(QList<int>, widths);
        QFETCH(QByteArray, sorted);
        QFETCH(int, firstRecord);
        Lesson l;
        for (int s = 0; s < widths.size(); ++s)
            l.add(s, "w" + QByteArray::number(s), widths[s], firstRecord);
        l.sort();
        QCOMPARE(l.words(), sorted);
        // Each slot's word moved with its stored spelling, its sentence and its list position.
        for (int s = 0; s < widths.size(); ++s) {
            const QByteArray w = l.g.SlotWord[s];
            QCOMPARE(l.g.SlotWordAsStored[s], w + "*");
            QCOMPARE(l.g.SlotSentence[s], "(" + w + ")");
            QCOMPARE(l.g.SlotRecordPos[s], firstRecord + 5 * w.mid(1).toInt());
        }
        // A resumed lesson is sorted again: it must come out the same.
        const QByteArray once = l.words();
        l.sort();
        QCOMPARE(l.words(), once);
    }

    // The tower's height counts the words of two letters or more; narrow one-letter words sort to
    // the end and are then not asked.
    void towerLength() {
        Lesson l;
        l.add(0, "a", 9);
        l.add(1, "maison", 70);
        l.add(2, "chat", 45);
        l.sort();
        QCOMPARE(l.words(), QByteArray("a maison chat - - - - - - -"));
        QCOMPARE(lessonLengthFor(2, l.g), 3);
        Lesson m;
        m.add(0, "y", 12);
        m.add(1, "maison", 70);
        m.sort();
        QCOMPARE(m.words(), QByteArray("maison y - - - - - - - -"));
        QCOMPARE(lessonLengthFor(2, m.g), 1);
    }

    // Whatever the word's width (a half-pixel target included), every move stops, on whole design
    // pixels: brought in so that the load's right edge stands above the base's, carried to the
    // storey's middle, and away out of sight.
    void everyMoveEnds() {
        for (int text = 0; text <= 260; ++text) {
            for (int slot : {0, 4, 9}) {
                CraneMotion m;
                m.bringLoad(text);
                CraneMotion::Stop stop{};
                QVERIFY(ticksToStop(m, &stop) > 0);
                QCOMPARE(stop, CraneMotion::Stop::Arrived);
                QVERIFY(qAbs(m.x + kCableOffset + craneLoadWidth(text) / 2.0 - kBaseRight) <= 0.5);

                m.startHoist(storeyTop(slot));
                int ticks = 0;
                while (!m.stepHoist(text))
                    QVERIFY(++ticks < 100);
                QCOMPARE(m.loadTop, storeyTop(slot) - 10);
                QCOMPARE(ticks, slot == 0 ? 0 : 3 * slot - 1); // 24 pixels a storey, 8 a tick

                QVERIFY(ticksToStop(m, &stop) > 0);
                QCOMPARE(stop, CraneMotion::Stop::OverTower);
                QCOMPARE(m.x, kTowerMiddle - kCableOffset);

                m.leave();
                QVERIFY(ticksToStop(m, &stop) > 0);
                QCOMPARE(stop, CraneMotion::Stop::Gone);
                QCOMPARE(m.x, kCraneLeaveX);
            }
        }
    }

    // Slot 0's storey is just under the load: the hoist is over at its first tick, without moving.
    void firstStoreyNeedsNoHoist() {
        CraneMotion m;
        m.bringLoad(100);
        m.startHoist(storeyTop(0));
        QVERIFY(m.stepHoist(100));
        QCOMPARE(m.loadTop, kLoadStartTop);
        QCOMPARE(m.frame, 0);
    }

    // The trolley's two pictures alternate while the load goes up 8 pixels a tick.
    void hoistAlternatesTheTrolley() {
        CraneMotion m;
        m.bringLoad(100);
        m.startHoist(storeyTop(2)); // 247 - 10 = 237: 48 pixels, six ticks
        QList<int> frames;
        while (!m.stepHoist(100))
            frames << m.frame;
        frames << m.frame;
        QCOMPARE(frames, (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(m.loadTop, 237);
    }
};

QTEST_MAIN(TestCrane)
#include "tst_crane.moc"
