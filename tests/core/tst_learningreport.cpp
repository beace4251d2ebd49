/*
 * Checks the figures, sentences and positions behind the pupil reports, the word list and the CSV
 * export. Most tests build lesson records or a word progress array with the helpers below, pass
 * them to the counting functions, and then compare the texts, pies or rows derived from those
 * counts. Report texts are bytes in Windows-1252 and are decoded before comparison where accents
 * matter, while the export is written in UTF-8. The placement tests work in twips and check where
 * a row, column or page turns over.
 */
#include "testutil.h"

#include "core/data/sentencebank.h"
#include "core/lesson/scheduler.h"
#include "core/reports/export.h"
#include "core/reports/learningreport.h"
#include "core/reports/wordlist.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

namespace {

// Records of `count` words of a level, the first `acquired` of them acquired (status above 100).
QByteArray levelRecords(int level, int count, int acquired, int firstWord = 0) {
    // firstWord keeps the word numbers of several calls apart when their lists are joined.
    QByteArray list;
    for (int k = 0; k < count; ++k) {
        QByteArray r = lessonRecord(firstWord + k, level, false);
        // Byte 3 of a record is the word's status. The letter 'd' is 100, the highest value that
        // does not yet count as acquired, so the fixture sits right at the limit; acquired words
        // get 104.
        r[3] = k < acquired ? char(101 + 3) : 'd';
        list += r;
    }
    return list;
}

// One byte per word: the first `acquired` words get 104, the others up to `written` get 'b' (98),
// written but not acquired, and the rest stay fresh. `acquired` must not exceed `written`, because
// the loop stops there.
QByteArray progressWith(int written, int acquired) {
    QByteArray p = freshWordProgress();
    for (int w = 0; w < written; ++w) p[w] = w < acquired ? char(104) : 'b';
    return p;
}

} // namespace

class TestLearningReport : public QObject {
    Q_OBJECT
private slots:
    void countsPerLevel() {
        QByteArray list = levelRecords(5, 12, 12) + levelRecords(1, 4, 0, 20) + levelRecords(36, 3, 2, 40);
        list += lessonRecord(50, 1, true); // an optional word counts in its level
        QByteArray outside = lessonRecord(60, 1, false);
        outside[4] = char(99); // level code of no level
        list += outside;
        list += "ab"; // a cut record at the end is not counted
        const LevelCounts c = countLevelWords(list);
        QCOMPARE(c.words[5], 12);
        QCOMPARE(c.acquired[5], 12);
        QCOMPARE(c.words[1], 5);
        QCOMPARE(c.acquired[1], 0);
        QCOMPARE(c.words[36], 3);
        QCOMPARE(c.acquired[36], 2);
        int total = 0;
        for (int l = 1; l <= 36; ++l) total += c.words[l];
        // 12 + 5 + 3 words: neither the record with level code 99 nor the cut one has slipped into
        // a level.
        QCOMPARE(total, 20);
        // The stars mark a level whose words are all acquired, here 12 of 12.
        QCOMPARE(levelCellTitle(5, c), QByteArray("*5*"));
        QCOMPARE(levelCellTitle(1, c), QByteArray("1"));
        QCOMPARE(levelCellTitle(36, c), QByteArray("36"));
        QCOMPARE(levelCellTitle(2, c), QByteArray("2")); // no words: never "complete"
    }

    void levelCodes_data() {
        QTest::addColumn<int>("code");
        // Each level owns two codes, the plain one at 99 + 2 × level and the optional one just
        // after it. Code 172 gives (172 - 99) div 2 = 36, and codes outside 101 to 172 give 0.
        QTest::addColumn<int>("level");
        QTest::newRow("below every level") << 98 << 0;
        QTest::newRow("99 gives level 0") << 99 << 0;
        QTest::newRow("level 1") << 101 << 1;
        QTest::newRow("level 1 optional") << 102 << 1;
        QTest::newRow("level 36 optional") << 172 << 36;
        QTest::newRow("beyond 36") << 173 << 0;
    }
    void levelCodes() {
        QFETCH(int, code);
        QFETCH(int, level);
        // Where char is signed, codes above 127 arrive as negative numbers, so levelOfCode has to
        // give the right level for those too.
        QCOMPARE(levelOfCode(char(code)), level);
    }

    void pieAngles_data() {
        QTest::addColumn<int>("acquired");
        QTest::addColumn<int>("words");
        QTest::addColumn<double>("angle");
        // A full level gets 1.99 half turns instead of 2, so that its two edges do not fall
        // together.
        QTest::newRow("full level stays open") << 12 << 12 << 1.99 * 3.1428;
        QTest::newRow("half") << 5 << 10 << 1.0 * 3.1428;
        QTest::newRow("just under the cap") << 197 << 200 << 1.97 * 3.1428;
        // 198 of 200 would be 1.98 half turns by proportion, but the angle already jumps to 1.99,
        // whereas 197 of 200 keeps its exact 1.97.
        QTest::newRow("just over the cap") << 198 << 200 << 1.99 * 3.1428;
        QTest::newRow("none") << 0 << 10 << 0.0;
    }
    void pieAngles() {
        QFETCH(int, acquired);
        QFETCH(int, words);
        QFETCH(double, angle);
        // The tolerance is far smaller than the gap between 3.1428 and pi, so the function has to
        // use the same rounded constant.
        QVERIFY(qAbs(pieAngle(acquired, words) - angle) < 1e-9);
    }

    void piesPlacedByHighestLevel() {
        // Levels 2 and 20 acquired, level 3 with words but none acquired: two pies.
        const QByteArray list = levelRecords(2, 4, 1) + levelRecords(3, 5, 0, 10) + levelRecords(20, 2, 2, 30);
        const std::vector<LevelPie> pies = levelPies(countLevelWords(list));
        QCOMPARE(pies.size(), size_t(2));
        // Highest acquired level 20: (20 + 8) div 9 = 3 rows lift the pies by 1200.
        QCOMPARE(pies[0].level, 2);
        QCOMPARE(pies[0].x, 600);
        // The lift follows the highest acquired level and not the number of pies: two pies would
        // fit one row, yet level 20 raises them by three times 400.
        QCOMPARE(pies[0].y, 2760 - 1200);
        QCOMPARE(pies[0].title, QByteArray("Niveau 2"));
        QCOMPARE(pies[0].count, QByteArray("1 mot"));
        QCOMPARE(pies[1].level, 20);
        // Level 3 has no acquired word and takes no place, so level 20 stands right beside level
        // 2, one step of 1020 further.
        QCOMPARE(pies[1].x, 1620);
        QCOMPARE(pies[1].count, QByteArray("2 mots"));

        // The tenth pie starts the second row.
        QByteArray ten;
        for (int l = 1; l <= 10; ++l) ten += levelRecords(l, 1, 1, l * 10);
        const std::vector<LevelPie> row = levelPies(countLevelWords(ten));
        QCOMPARE(row.size(), size_t(10));
        // Nine pies fill a row, so index 9 returns to the left edge and stands 1150 lower.
        QCOMPARE(row[9].x, 600);
        QCOMPARE(row[9].y - row[0].y, 1150);
        QCOMPARE(row[0].y, 2760 - 800); // highest level 10: two rows
        // Nothing acquired at all: no pie.
        QVERIFY(levelPies(countLevelWords(levelRecords(1, 5, 0))).empty());
    }

    void totals_data() {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("acquired");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("one and one: no sentence") << 1 << 1 << QString();
        // The sentence is written in the plural throughout, so it is left out while fewer than two
        // words are acquired, however many were written.
        QTest::newRow("many written, one acquired: none") << 30 << 1 << QString();
        QTest::newRow("two and two") << 2 << 2
                                     << QString::fromUtf8("En tout, 2 mots différents ont été écrits. Parmi ceux-ci, 2 "
                                                          "sont maîtrisés.");
        QTest::newRow("25 and 12") << 25 << 12
                                   << QString::fromUtf8("En tout, 25 mots différents ont été écrits. Parmi ceux-ci, 12 "
                                                        "sont maîtrisés.");
    }
    void totals() {
        QFETCH(int, written);
        QFETCH(int, acquired);
        QFETCH(QString, sentence);
        const ProgressTotals t = progressTotals(progressWith(written, acquired));
        QCOMPARE(t.written, written);
        QCOMPARE(t.acquired, acquired);
        // A null QString equals an empty one, so the rows without a sentence expect empty bytes
        // from totalsSentence.
        QCOMPARE(fromCp1252(totalsSentence(t)), sentence);
    }

    void tableGeometry() {
        const LevelTableGeometry w = windowTableGeometry();
        QCOMPARE(w.band(), 763);
        QCOMPARE(w.columnLine(-1), 70);
        QCOMPARE(w.columnLine(0), 1570);
        QCOMPARE(w.columnLine(12), 1570 + 12 * 635);
        // One band of 763 and two rows of 296 below the top at 1000 give 2355.
        QCOMPARE(w.rowLine(1, 2), 1000 + 763 + 296 * 2);
        const LevelTableGeometry p = paperTableGeometry(8800);
        // The table starts 1800 below the place it is given; 8800 is also where reportPlaces puts
        // the second report of a page.
        QCOMPARE(p.top, 10600);
        QCOMPARE(p.right(), 1000 + 1850 + 12 * 660 + 20);
        // The table's right edge stays on an A4 page (11906 twips wide).
        QVERIFY(p.right() < 11906);
    }

    void dates_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("december") << QDate(2026, 12, 14) << QString::fromUtf8("14 décembre 2026");
        // The day is written without a leading zero and without "er", even for the first of the
        // month.
        QTest::newRow("first of february") << QDate(2027, 2, 1) << QString::fromUtf8("1 février 2027");
        QTest::newRow("august") << QDate(2026, 8, 31) << QString::fromUtf8("31 août 2026");
    }
    void dates() {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(QLocale::English)); // the system's language never shows
        QCOMPARE(fromCp1252(frenchDate(date)), text);
        QLocale::setDefault(QLocale::system());
    }

    void acquiredOfList_data() {
        QTest::addColumn<int>("acquired");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("5 of 12") << 5 << 12 << QByteArray("5 des 12 mots de cette liste sont acquis.");
        QTest::newRow("1 of 12") << 1 << 12 << QByteArray("1 des 12 mots de cette liste est acquis.");
        // French takes the singular for 0 as well as for 1, and an empty list still gives a
        // sentence.
        QTest::newRow("0 of 0") << 0 << 0 << QByteArray("0 des 0 mots de cette liste est acquis.");
    }
    void acquiredOfList() {
        QFETCH(int, acquired);
        QFETCH(int, listed);
        QFETCH(QByteArray, text);
        QCOMPARE(acquiredOfListSentence(acquired, listed), text);
    }

    void wordListEntries() {
        QByteArray bank;
        addSentence(bank, "Il joue de la (fl\xfbte) ce soir.");   // 0
        addSentence(bank, "Il est (s\xfbr) de lui.");              // 1
        addSentence(bank, "Une (maison) rouge.");                 // 2
        QByteArray progress = freshWordProgress();
        // Progress is indexed by word number, so this marks "maison" as acquired, and it gets its
        // star in both levels.
        progress[2] = char(103);
        QByteArray list = lessonRecord(0, 3, false) + lessonRecord(2, 3, false) + lessonRecord(2, 7, true) +
                          lessonRecord(1, 4, false);
        QByteArray noLevel = lessonRecord(1, 1, false);
        noLevel[4] = char(90);
        list += noLevel; // prints nothing, takes no place
        const WordList plain = pupilWordList(list, progress, bank, false);
        QCOMPARE(plain.entries.size(), size_t(4));
        QCOMPARE(plain.entries[0].text, QByteArray("fl\xfbte (3)"));
        QCOMPARE(plain.entries[1].text, QByteArray("* maison (3)"));
        QCOMPARE(plain.entries[2].text, QByteArray("* maison (7)")); // a word in two levels, twice
        // The count is of entries and not of different words: "maison" is listed twice and counts
        // twice.
        QCOMPARE(plain.acquired, 2);
        const WordList folded = pupilWordList(list, progress, bank, true);
        QCOMPARE(folded.entries[0].text, QByteArray("flute (3)"));
        // Without its accent the word would read "sur", which is another French word.
        QCOMPARE(folded.entries[3].text, QByteArray("s\xfbr (4)")); // an exception keeps its accent
    }

    // Inside the class this method hides the library function of the same name, hence the lexi::
    // in the calls.
    void wordListPlaces() {
        // A4: 63 entries to a column, four columns to a page.
        const std::vector<PagePlace> places = lexi::wordListPlaces(600, 11906, 16838);
        QCOMPARE(places[0].x, 1100);
        QCOMPARE(places[0].y, 1600);
        QCOMPARE(places[62].y, 1600 + 62 * 220);
        QCOMPARE(places[63].x, 1100 + 1980);
        QCOMPARE(places[63].y, 1600);
        // Entry 251 is 3 × 63 + 62, the foot of the fourth column, and so the last one on the
        // first page.
        QCOMPARE(places[251].page, 0);
        QCOMPARE(places[251].x, 1100 + 3 * 1980);
        QCOMPARE(places[252].page, 1);
        QCOMPARE(places[252].x, 1100);
        QCOMPARE(places[252].y, 1600);
        const int bottom = wordListBottom(16838);
        for (const PagePlace& p : places) {
            QVERIFY(p.y + 220 <= bottom);      // the closing line 80 below the bottom never meets an entry
            QVERIFY(p.x + 1980 <= 11906 - 1100); // nor does a column run past the right limit
        }
        // A page too small for two columns still takes one a page.
        const std::vector<PagePlace> narrow = lexi::wordListPlaces(200, 4000, 16838);
        // Between the margins only 4000 - 2 × 1100 = 1800 twips remain, less than one column of
        // 1980. The column count must not drop to zero, so each page holds 63 entries.
        QCOMPARE(narrow[63].page, 1);
        QCOMPARE(narrow[63].x, 1100);
    }

    void reportPlaces_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::newRow("three on two pages") << 3 << 2;
        // An even count fills its last page exactly and must not open an empty one.
        QTest::newRow("four on two pages, no third") << 4 << 2;
        QTest::newRow("one") << 1 << 1;
    }
    void reportPlaces() {
        QFETCH(int, count);
        QFETCH(int, pages);
        const std::vector<PagePlace> places = lexi::reportPlaces(count);
        QCOMPARE(places.back().page + 1, pages);
        for (int k = 0; k < count; ++k) QCOMPARE(places[size_t(k)].y, k % 2 == 0 ? 1000 : 8800);
    }

    void csvFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << QString::fromUtf8("Élodie") << QString::fromUtf8("Élodie");
        QTest::newRow("formula") << "=1+2" << "'=1+2";
        QTest::newRow("plus") << "+33" << "'+33";
        QTest::newRow("minus") << "-1" << "'-1";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("separator") << "Dupont;Martin" << "\"Dupont;Martin\"";
        QTest::newRow("quote") << "l\"ami" << "\"l\"\"ami\"";
        // The apostrophe is put in first and the quotes go around the result, so it stands inside
        // them, where the spreadsheet sees it as the first character of the cell.
        QTest::newRow("formula with separator") << "=A1;B2" << "\"'=A1;B2\"";
        QTest::newRow("line break") << "a\nb" << "\"a\nb\"";
        QTest::newRow("empty") << "" << "";
    }
    void csvFields() {
        QFETCH(QString, field);
        QFETCH(QString, written);
        QCOMPARE(csvField(field), written);
    }

    void exportRows() {
        Globals p;
        // The literal is split because "a" is a hexadecimal digit and would otherwise be read as
        // part of the \xe9 escape.
        p.FirstName = "L\xe9" "a";
        p.LastName = "=HYPERLINK(\"x\")";
        p.LevelFrom = 3;
        p.LevelTo = 5;
        p.LessonList = levelRecords(3, 10, 4) + levelRecords(5, 2, 2, 20);
        p.WordProgress = progressWith(9, 6);
        const QStringList header = exportHeader();
        // Seven columns about the pupil and one for each of the 36 levels.
        QCOMPARE(header.size(), 43);
        QCOMPARE(header.mid(0, 7).join(QLatin1Char(';')),
                 QString::fromUtf8("Groupe;Nom;Prénom;Premier niveau;Dernier niveau;Mots écrits;Mots acquis"));
        QCOMPARE(header.last(), QStringLiteral("Niveau 36"));
        const QStringList row = exportRow("05", p);
        QCOMPARE(row.size(), 43);
        // The row still holds the plain name; the apostrophe and the doubled quotes are added only
        // by csvLine.
        QCOMPARE(row.mid(0, 7), QStringList({"05", "=HYPERLINK(\"x\")", QString::fromUtf8("Léa"), "3", "5", "9", "6"}));
        // Level n stands at index 7 + n - 1 and shows the acquired words, 4 here, not the 10
        // listed. A level without any shows 0 instead of an empty cell.
        QCOMPARE(row[7 + 2], QStringLiteral("4")); // level 3
        QCOMPARE(row[7 + 4], QStringLiteral("2")); // level 5
        QCOMPARE(row[7], QStringLiteral("0"));
        const QByteArray line = csvLine(row);
        QVERIFY(line.startsWith("05;\"'=HYPERLINK(\"\"x\"\")\";L\xc3\xa9" "a;3;5;9;6;0;0;4;"));
        QVERIFY(line.endsWith("\r\n"));

        Globals damaged;
        damaged.FirstName = "Paul";
        damaged.LastName = "?";
        const QStringList bad = damagedExportRow("05", damaged);
        // The row for a damaged file keeps the full width, with the message in the fourth column,
        // so the columns stay aligned.
        QCOMPARE(bad.size(), 43);
        QCOMPARE(bad.mid(0, 4), QStringList({"05", "?", "Paul", QString::fromUtf8("fichier abîmé")}));
        // The document opens with the UTF-8 byte order mark, by which spreadsheets recognise the
        // encoding of the accents.
        QVERIFY(exportDocument("x\r\n").startsWith("\xef\xbb\xbfGroupe;Nom;Pr\xc3\xa9nom;"));
    }
};

QTEST_GUILESS_MAIN(TestLearningReport)
#include "tst_learningreport.moc"
