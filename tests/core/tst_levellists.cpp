// The level editor's rules without a window: the one order of the lists, a level opened and
// merged back into records, the chooser's counts, and the printed lists' columns and pages.
#include "testutil.h"

#include "core/data/levelfile.h"
#include "core/data/sentencebank.h"
#include "core/management/levellists.h"
#include "core/management/listprint.h"
#include "core/management/wordorder.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

namespace {
QString share() { return QString::fromLocal8Bit(qgetenv("LEXI_SHARE_DIR")); }

QByteArray bankOf(const QList<QByteArray>& words) {
    QByteArray bank;
    for (const QByteArray& w : words) addSentence(bank, "Voici une phrase avec (" + w + ") dedans.");
    return bank;
}
} // namespace

class TestLevelLists : public QObject {
    Q_OBJECT
private slots:
    // Every bundled level opened and saved without a change gives back its very bytes: the
    // bundled levels and the editor follow the same order.
    void everyBundledLevelSurvivesOpenAndSave() {
        const QByteArray bank = readBytes(share() + QStringLiteral("/defaults/phrases.mot"));
        QVERIFY(!bank.isEmpty());
        const WordCatalogue words(bank);
        int levels = 0;
        for (int n = 1; n <= 36; ++n) {
            const QByteArray file = readBytes(share() + QStringLiteral("/defaults/") + QString::fromLatin1(levelFileName(n)));
            if (file.isEmpty()) continue;
            ++levels;
            const LevelLists lists = openLevelLists(words, file);
            QVERIFY2(lists.mandatory.size() + lists.optional.size() == size_t(levelRecordCount(file.size())),
                     qPrintable(QString::number(n)));
            const QByteArray saved = levelBytes(mergeLevelLists(words, lists.title, lists.mandatory, lists.optional));
            QVERIFY2(saved == file, qPrintable(QStringLiteral("level %1").arg(n)));
        }
        QCOMPARE(levels, 36);
    }

    void oneOrder_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("capitals alike") << QByteArray("abri") << QByteArray("Arbre");
        QTest::newRow("an accented letter sorts with its letter") << cp("élan") << cp("elle");
        QTest::newRow("plain before accented") << QByteArray("cote") << cp("côte");
        QTest::newRow("equal letters: byte order") << QByteArray("Paris") << QByteArray("paris");
        QTest::newRow("ligature") << cp("cœur") << QByteArray("cours");
    }
    void oneOrder() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QVERIFY(compareWords(before, after) < 0);
        QVERIFY(compareWords(after, before) > 0);
        const std::vector<BankWord> sorted = sortedWords({{after, 0}, {before, 1}});
        QCOMPARE(sorted[0].word, before);
    }

    void openingDropsBadRecordsAndSavingMerges() {
        // Ranks: Arbre 0, bateau 1, chat 2, chat 3 (a second sentence), zoo 4.
        const WordCatalogue words(bankOf({"zoo", "chat", "Arbre", "bateau", "chat"}));
        QCOMPARE(words.size(), 5);
        QCOMPARE(words.at(0).word, QByteArray("Arbre"));
        QCOMPARE(words.findWord("chat"), 2);
        QCOMPARE(words.findWord("Chat"), -1);
        // zoo mandatory, a blank number, a negative one, one past the words, a word that is not a
        // number, chat optional (its second sentence), trailing bytes of no record.
        const QByteArray file = QByteArray("Mon niveau").leftJustified(25, ' ') + "0    " + "     " + "-1   " + "5    " +
                                "x1   " + "4   *" + "12";
        const LevelLists lists = openLevelLists(words, file);
        QCOMPARE(lists.title, QByteArray("Mon niveau"));
        QCOMPARE(lists.mandatory, std::vector<int>{4});
        QCOMPARE(lists.optional, std::vector<int>{3});

        // Arbre in both lists, bateau twice, chat by its second row: one record each, Arbre
        // mandatory, chat under the number of its first row.
        const LevelContent c = mergeLevelLists(words, "T", {0, 1, 1, 4}, {0, 3});
        QCOMPARE(c.mandatory, (std::vector<int>{2, 3, 0}));
        QCOMPARE(c.optional, std::vector<int>{1});
        QCOMPARE(levelBytes(mergeLevelLists(words, "Vide", {}, {})), QByteArray("Vide").leftJustified(25, ' '));
    }

    void chooserCounts_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("count");
        QTest::newRow("empty file") << 0 << 0;
        QTest::newRow("shorter than a title") << 12 << 0;
        QTest::newRow("title only") << 25 << 0;
        QTest::newRow("part of a record") << 29 << 0; // a rounding division would say 1
        QTest::newRow("one record and a half") << 33 << 1;
        QTest::newRow("five records") << 50 << 5;
    }
    void chooserCounts() {
        QFETCH(int, length);
        QFETCH(int, count);
        QCOMPARE(levelRecordCount(length), count);
    }

    void printedColumnsAndPages() {
        // A4 in twips: four columns of 64 lines a page (the last line ends by 15538, the fifth
        // column would end past 10406).
        const int w = 11906, h = 16838;
        std::vector<QByteArray> many;
        for (int i = 0; i < 300; ++i) many.push_back("mot" + QByteArray::number(i));
        const std::vector<PrintedLine> all = allWordsPrintLines(many, w, h);
        QCOMPARE(all[0].kind, PrintedLine::Title);
        QCOMPARE(all[0].text, QByteArray("Liste de tous les mots du logiciel LEXIPLUME"));
        QCOMPARE(all[1].y, 1300);
        QCOMPARE(all[64].y, 1300 + 63 * 220);
        QCOMPARE(all[65].text, QByteArray("mot64"));
        QCOMPARE(all[65].x, 3300);
        QCOMPARE(all[65].y, 1300);
        // Word 256 is the first of the second page, after its title.
        QCOMPARE(all[256].x, 6900);
        QCOMPARE(all[257].kind, PrintedLine::Title);
        QCOMPARE(all[257].page, 1);
        QCOMPARE(all[258].text, QByteArray("mot256"));
        QCOMPARE(all[258].x, 1500);
        QCOMPARE(all[258].y, 1300);

        const std::vector<PrintedLine> level = levelPrintLines(7, {"chat", "chien"}, {"zoo"}, w, h);
        QCOMPARE(level[0].text, QByteArray("Liste des mots du niveau 7"));
        QCOMPARE(level[1].text, QByteArray("Mots"));
        QCOMPARE(level[2].text, QByteArray("obligatoires"));
        QCOMPARE(level[2].y, 1520);
        QCOMPARE(level[3].y, 1740);
        QCOMPARE(level[4].y, 1960);
        QCOMPARE(level[6].text, QByteArray("facultatifs"));
        QCOMPARE(level[6].x, 3300);
        QCOMPARE(level[7].text, QByteArray("zoo"));
        QCOMPARE(level[7].x, 3300);
        QCOMPARE(level[7].y, 1740);
    }
};

QTEST_GUILESS_MAIN(TestLevelLists)
#include "tst_levellists.moc"
