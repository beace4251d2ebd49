#include "lessonfixture.h"
#include "testutil.h"

#include "core/activities/bingo.h"

#include <QtTest>
#include <random>
#include <set>

using namespace lexi;
using namespace lexitest;

namespace {

// A real generator with a fixed seed: the card's draws depend on every value.
class SeededRandom : public Random {
  public:
    explicit SeededRandom(unsigned seed) : m_engine(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

  private:
    std::mt19937 m_engine;
};

// Words of the given lengths, each of one capital letter ("A" for the first word, "B"...), so a
// letter of the card tells which word it came from.
QByteArray words(const QList<int>& lengths) {
    QByteArray s;
    for (int k = 0; k < lengths.size(); ++k)
        s += QByteArray(lengths[k], char('A' + k));
    return s;
}

int letterOfCell(const BingoCard& card, int cell) {
    for (int k = 1; k <= kBingoCells; ++k)
        if (card.cellOf(k) == cell) return k;
    return 0;
}

bool isInnerCell(int c) {
    const int row = (c - 1) / 9 + 1, col = (c - 1) % 9 + 1;
    return row >= 2 && row <= 8 && col >= 2 && col <= 8;
}

} // namespace

class TestBingo : public QObject {
    Q_OBJECT
  private slots:
    // The card holds the lesson's letters in order from cell BingoCell(1) on; the first half sit
    // inside the border; a whole line is made of letters the lesson's words reach.
    void cardOfALesson_data() {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("anywhere");
        QTest::newRow("one word of three letters") << QList<int>{3} << 40 << 20 << 30;
        QTest::newRow("ten letters: the words twice and the filler are 80")
            << QList<int>{5, 5} << 40 << 20 << 30;
        QTest::newRow("eleven letters: 82, enough") << QList<int>{5, 6} << 40 << 20 << 30;
        QTest::newRow("20 letters count as 40") << QList<int>{4, 4, 4, 4, 4} << 40 << 20 << 30;
        QTest::newRow("50 letters") << QList<int>{4, 5, 4, 5, 5, 6, 6, 6, 5, 4} << 50 << 25 << 38;
        QTest::newRow("90 letters") << QList<int>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9} << 90 << 40 << 68;
        QTest::newRow("108 letters: the card is just full")
            << QList<int>{11, 11, 11, 11, 11, 11, 11, 11, 10, 10} << 108 << 40 << 81;
        QTest::newRow("109 letters: no more cells than the card has")
            << QList<int>{11, 11, 11, 11, 11, 11, 11, 11, 11, 10} << 109 << 40 << 81;
        QTest::newRow("ten words of 15 letters") << QList<int>(10, 15) << 150 << 40 << 81;
    }
    void cardOfALesson() {
        QFETCH(QList<int>, lengths);
        QFETCH(int, total);
        QFETCH(int, inner);
        QFETCH(int, anywhere);
        const QByteArray w = words(lengths);
        for (unsigned seed = 1; seed <= 30; ++seed) {
            SeededRandom r(seed);
            const BingoCard card = BingoCard::build(w, r);
            QCOMPARE(card.total(), total);
            QCOMPARE(card.inner(), inner);
            QCOMPARE(card.anywhere(), anywhere);

            // The letters handed out: the words twice and the common letters, as many as needed.
            const QByteArray filler = cp("estdrémnoa");
            QVERIFY(card.letters().size() >= kBingoCells);
            QVERIFY(card.letters().startsWith(w + w));
            const QByteArray rest = card.letters().mid(2 * w.size());
            QCOMPARE(rest, filler.repeated(int(rest.size() / filler.size()) + 1).left(rest.size()));
            if (2 * w.size() + 60 >= kBingoCells) QCOMPARE(rest.size(), 60);

            // Every cell holds one letter; letter k lies in cell BingoCell(k).
            std::set<int> cells;
            for (int k = 1; k <= kBingoCells; ++k) {
                const int c = card.cellOf(k);
                QVERIFY(c >= 1 && c <= kBingoCells);
                cells.insert(c);
                QCOMPARE(card.cellLetter(c), card.letters().at(k - 1));
            }
            QCOMPARE(int(cells.size()), kBingoCells);
            for (int k = 1; k <= inner; ++k)
                QVERIFY2(isInnerCell(card.cellOf(k)), qPrintable(QString::number(k)));

            // A line the lesson's words complete: none of its letters comes after the nine that
            // follow the first three quarters (a full card from 108 letters on).
            const int last = std::min(anywhere + 9, kBingoCells);
            QVERIFY(findLine([&](int c) { return letterOfCell(card, c) <= last; }).found());
        }
    }

    // A word from a damaged pupil file may hold NUL bytes: a cell holding 0 looked empty and was
    // filled again, so the card took more letters than its 81 cells (a write past its end).
    void aNulByteIsNoEmptyCell() {
        const QByteArray w = QByteArray("CH\0AT\0\0ON", 9) + QByteArray(30, '\0');
        for (unsigned seed = 1; seed <= 30; ++seed) {
            SeededRandom r(seed);
            const BingoCard card = BingoCard::build(w, r);
            std::set<int> cells;
            for (int k = 1; k <= kBingoCells; ++k) {
                const int c = card.cellOf(k);
                QVERIFY(c >= 1 && c <= kBingoCells);
                cells.insert(c);
                QVERIFY(card.cellLetter(c) != 0);
            }
            QCOMPARE(int(cells.size()), kBingoCells);
        }
    }

    // The first covered line, in the order rows, columns, main diagonal, other diagonal, and the
    // cells the red line is drawn between.
    void winningLine_data() {
        QTest::addColumn<QList<int>>("covered");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        const auto range = [](int first, int step) {
            QList<int> l;
            for (int i = 0; i < 9; ++i)
                l << first + step * i;
            return l;
        };
        QTest::newRow("nothing") << QList<int>{} << 0 << 0;
        QTest::newRow("row 5") << range(37, 1) << 37 << 45;
        QTest::newRow("column 3") << range(3, 9) << 3 << 75;
        QTest::newRow("main diagonal") << range(1, 10) << 1 << 81;
        QTest::newRow("other diagonal") << range(9, 8) << 9 << 73;
        QTest::newRow("row 2 before column 1") << range(10, 1) + range(1, 9) << 10 << 18;
        QTest::newRow("eight of nine") << range(37, 1).mid(1) << 0 << 0;
    }
    void winningLine() {
        QFETCH(QList<int>, covered);
        QFETCH(int, start);
        QFETCH(int, end);
        const BingoLine line = findLine([&](int c) { return covered.contains(c); });
        QCOMPARE(line.start, start);
        QCOMPARE(line.end, end);
        if (line.found()) {
            QCOMPARE(bingoCellCentre(9), (DesignPoint{322 + 35 * 8 + 16, 88 + 16}));
            QCOMPARE(bingoCellCentre(73), (DesignPoint{322 + 16, 88 + 35 * 8 + 16}));
        }
    }

    // The tokens of words done never reach past the card, and a flight takes at least one step.
    void countsStayOnTheCard() {
        QCOMPARE(coveredCells(80), 80);
        QCOMPARE(coveredCells(81), 81);
        QCOMPARE(coveredCells(95), 81);
        QCOMPARE(bingoFlightSteps(100, 400, bingoStride(5)), 9); // 300 / 35 = 8.57
        QCOMPARE(bingoFlightSteps(300, 310, bingoStride(15)), 1);
        QCOMPARE(bingoFlightSteps(300, 290, bingoStride(15)), 1);
    }
};

QTEST_APPLESS_MAIN(TestBingo)
#include "tst_bingo.moc"
