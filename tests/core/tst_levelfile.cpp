/*
 * Pins the byte layout of level files and the checks made on them: a 25-byte title, then 5-byte
 * records, each a number left-justified in four places followed by a blank for a mandatory word or
 * a star for an optional one. levelWith builds its inputs through levelBytes, which the first test
 * compares with literal bytes, so a failure there can explain failures further down. Only the last
 * test goes through the disk.
 */
#include "testutil.h"

#include "core/data/levelfile.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

namespace {
// Mandatory numbers run from 100 and optional ones from 200, so levelWith(12, 5) ends at 204, the
// last number in a bank of 205 words. A sixth optional word would make that level unsound.
QByteArray levelWith(int mandatory, int optional) {
    LevelContent c;
    c.title = "Les animaux";
    for (int i = 0; i < mandatory; ++i) c.mandatory.push_back(100 + i);
    for (int i = 0; i < optional; ++i) c.optional.push_back(200 + i);
    return levelBytes(c);
}
} // namespace

class TestLevelFile : public QObject {
    Q_OBJECT
private slots:
    void recordsAndTitleLayout() {
        LevelContent c;
        c.title = "  Les couleurs de l'arc-en-ciel du jardin  "; // 39 characters once trimmed
        c.mandatory = {7, 1234};
        c.optional = {7, 45};
        const QByteArray bytes = levelBytes(c);
        // The title is trimmed before it is cut to 25. Word 7 stands in both lists and is written
        // twice: levelBytes merges nothing.
        QCOMPARE(bytes, QByteArray("Les couleurs de l'arc-en-" "7    1234 7   *45  *"));
        QCOMPARE(levelFileName(7), QByteArray("Niveau7.mot"));
        LevelContent shortTitle;
        shortTitle.title = "Feu";
        QCOMPARE(levelBytes(shortTitle), QByteArray("Feu") + QByteArray(22, ' '));
    }

    void editorReadingKeepsKindsAndDropsBadRecords() {
        const QByteArray file = QByteArray("Titre").leftJustified(25, ' ') + "12   " + "     " + "-3   " + "9999 " +
                                "5   *" + "abc" /* a partial record is no record */;
        // With 500 words, the blank number, -3 and 9999 are dropped without ending the reading, as
        // the 5 after them is still found.
        const LevelContent c = parseLevel(file, 500);
        QCOMPARE(c.title, QByteArray("Titre"));
        QCOMPARE(c.mandatory, std::vector<int>{12});
        QCOMPARE(c.optional, std::vector<int>{5});
        QCOMPARE(levelBytes(parseLevel(levelWith(6, 3), 1000)), levelWith(6, 3));
    }

    void whichLevelsGetAButtonAndATitle_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("panel");
        QTest::newRow("four mandatory, ten optional") << levelWith(4, 10) << false << false;
        QTest::newRow("exactly five mandatory") << levelWith(5, 0) << true << false;
        // 19 records make 25 + 19 * 5 = 120 bytes. The next two rows each break one half of the
        // panel's condition: a star on the 11th record, then one byte too few.
        QTest::newRow("19 records, 11th mandatory (120 chars)") << levelWith(11, 8) << true << true;
        QTest::newRow("19 records, 11th optional") << levelWith(10, 9) << true << false;
        QTest::newRow("119 characters") << levelWith(11, 8).left(119) << true << false;
        QTest::newRow("title only") << levelWith(0, 0) << false << false;
    }
    void whichLevelsGetAButtonAndATitle() {
        QFETCH(QByteArray, file);
        QFETCH(bool, button);
        QFETCH(bool, panel);
        QCOMPARE(levelQualifiesForButton(file), button);
        QCOMPARE(levelQualifiesForPanel(file), panel);
    }

    // What start-up accepts: levels as the editor writes them, with numbers of the bank's words.
    void soundLevels_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("sound");
        QTest::newRow("mandatory and optional words") << levelWith(12, 5) << true;
        QTest::newRow("an empty level") << levelWith(0, 0) << true;
        QTest::newRow("a title of any characters") << QByteArray("\x01\xff*12 (x)").leftJustified(25, ' ') << true;
        // Soundness is stricter than parseLevel: one bad record refuses the whole file, yet two
        // stray bytes too short for a record do not.
        QTest::newRow("bytes after the last record") << levelWith(3, 0) + "12" << true;
        QTest::newRow("the bank's last word") << QByteArray(25, ' ') + "204 *" << true;
        QTest::newRow("a word the bank has not") << QByteArray(25, ' ') + "205  " << false;
        QTest::newRow("a blank before the number") << QByteArray(25, ' ') + " 12  " << false;
        QTest::newRow("no number") << QByteArray(25, ' ') + "     " << false;
        QTest::newRow("a letter in the number") << QByteArray(25, ' ') + "1a   " << false;
        QTest::newRow("a digit after a blank") << QByteArray(25, ' ') + "1 2  " << false;
        QTest::newRow("neither blank nor star") << QByteArray(25, ' ') + "12  x" << false;
    }
    void soundLevels() {
        QFETCH(QByteArray, file);
        QFETCH(bool, sound);
        QCOMPARE(levelFileIsSound(file, 205), sound);
    }

    void writtenFileReadsBack() {
        ProgramFolder dir;
        LevelContent c;
        c.title = cp("Les fêtes");
        c.mandatory = {3, 1, 2};
        c.optional = {4};
        QVERIFY(writeLevelFile(dir.folder(), 12, c));
        const auto back = readLevelFile(dir.folder(), 12);
        QVERIFY(back.has_value());
        QCOMPARE(*back, levelBytes(c));
        QCOMPARE(readBytes(dir.path("Niveau12.mot")), levelBytes(c));
        QVERIFY(!readLevelFile(dir.folder(), 13).has_value());
    }
};

QTEST_GUILESS_MAIN(TestLevelFile)
#include "tst_levelfile.moc"
