/*
 * Checks how the letter pool of a word is filled and shuffled, and where rows and pools stand on
 * the screen. A scripted random source replaces chance, so the exact order and the number of draws
 * can be compared. Screen places are also converted back to positions, which keeps drawing and
 * locating in agreement.
 */
#include "lessonfixture.h"
#include "testutil.h"

#include "core/activities/tables.h"

#include <QtTest>
#include <algorithm>

using namespace lexi;
using namespace lexitest;

namespace {
QByteArray sorted(QByteArray b) {
    std::sort(b.begin(), b.end());
    return b;
}
} // namespace

class TestTables : public QObject {
    Q_OBJECT
  private slots:
    // The pool: the word's letters and the first common letters, 15 in all, shuffled.
    void poolOfAWord_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("letters");
        // Seven letters of the word and eight common ones make 15.
        QTest::newRow("seven letters") << cp("fenêtre") << cp("fenêtre") + cp("estdrémn");
        QTest::newRow("fifteen letters")
            << QByteArray("anticonstituti") + "o" << QByteArray("anticonstitutio");
        QTest::newRow("one letter") << QByteArray("y") << QByteArray("y") + cp("estdrémnoaèies");
    }
    void poolOfAWord() {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, letters);
        ScriptedRandom any({}, 0.37);
        const QByteArray pool = poolLetters(word, any);
        QCOMPARE(pool.size(), kPoolSize);
        QCOMPARE(sorted(pool), sorted(letters));
        // Sixty draws, two for each exchange, make 30 exchanges, whatever the word's length.
        QCOMPARE(any.draws, 60);
    }

    // Exchanges between the places drawn: place 1 with place 15, then place 2 with itself.
    void poolExchanges() {
        // Once these four values are used up, each draw gives place 3, which is exchanged with
        // itself, so only è and c change places.
        std::vector<double> values{drawing(1, 15), drawing(15, 15), drawing(2, 15), drawing(2, 15)};
        ScriptedRandom r(values, drawing(3, 15));
        QCOMPARE(poolLetters("chat", r), cp("èhatestdrémnoac"));
    }

    void places() {
        QCOMPARE(tableRowPlace(0, 1), (DesignPoint{45, 13}));
        QCOMPARE(tableRowPlace(4, 3), (DesignPoint{77, 145}));
        QCOMPARE(tableRowPlace(5, 1), (DesignPoint{365, 13}));
        QCOMPARE(tableRowPlace(9, 15), (DesignPoint{589, 145}));
        QCOMPARE(poolPlace(0, 0), (DesignPoint{37, 180}));
        // Pool letters are counted from 0 and stand 17 apart (14 x 17 = 238); row places are
        // counted from 1 and stand 16 apart.
        QCOMPARE(poolPlace(6, 14), (DesignPoint{357 + 238, 180}));
        for (int slot = 0; slot < 10; ++slot) {
            QVERIFY(!inPool(tableRowPlace(slot, 1).y));
            QVERIFY(inPool(poolPlace(slot, 0).y));
            for (int p = 1; p <= kPoolSize; ++p)
                QCOMPARE(tableRowPosition(slot, tableRowPlace(slot, p).x), p);
        }
    }
};

QTEST_APPLESS_MAIN(TestTables)
#include "tst_tables.moc"
