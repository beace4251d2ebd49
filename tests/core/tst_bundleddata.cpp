// The content the program ships with, read back from the generated files with the program's own
// readers: every rule a lesson relies on must hold for every word, sentence and level.
#include "testutil.h"

#include "core/activities/catalogue.h"
#include "core/activities/funfacts.h"
#include "core/activities/lettergrid.h"
#include "core/data/levelfile.h"
#include "core/data/sentencebank.h"
#include "core/data/wordbank.h"

#include <QDirIterator>
#include <QSet>
#include <QtTest>

using namespace lexi;
using namespace lexitest;

namespace {
// The build or test runner must set LEXI_SHARE_DIR. Without it the paths would start at the root
// directory and the files would not be found.
QString share() { return QString::fromLocal8Bit(qgetenv("LEXI_SHARE_DIR")); }
QByteArray defaults(const QString& name) { return readBytes(share() + QStringLiteral("/defaults/") + name); }
// The file name is the number padded with zeros to four digits, so picture 7 is looked up as
// 0007.svg.
bool pictureFileExists(int number) {
    return QFile::exists(share() + QStringLiteral("/pictures/%1.svg").arg(number, 4, 10, QLatin1Char('0')));
}
} // namespace

class TestBundledData : public QObject {
    Q_OBJECT
private slots:
    // Reads the bank record by record, then once more through scanBankWords. The record's position
    // is the word's number, which is why the records must be whole and the two readings must
    // agree.
    void everySentenceObeysTheRules() {
        const QByteArray bank = defaults(QStringLiteral("phrases.mot"));
        QVERIFY(!bank.isEmpty());
        // Records have a fixed length and are found by multiplication, so one byte too many or too
        // few would shift all that follow it.
        QCOMPARE(bank.size() % kSentenceRecord, 0);
        const int records = int(bank.size() / kSentenceRecord);
        QVERIFY2(records >= 900, qPrintable(QString::number(records)));
        QVERIFY(records <= kWordCount);
        QSet<QByteArray> words;
        for (int w = 0; w < records; ++w) {
            const QByteArray s = trimBlanks(sentenceOf(bank, w));
            const QString where = QStringLiteral("record %1: %2").arg(w).arg(fromCp1252(s));
            QVERIFY2(s.size() >= 20 && s.size() <= 80, qPrintable(where));
            // The brackets mark the word to be learnt; a second pair would make it unclear which
            // one is meant.
            QVERIFY2(s.count('(') == 1 && s.count(')') == 1, qPrintable(where));
            bool ok = false;
            const QByteArray word = wordOfSentence(s, &ok);
            QVERIFY2(ok && word.size() >= 2 && word.size() <= 15, qPrintable(where));
            for (char c : word)
                QVERIFY2(c != ' ' && !(c >= '0' && c <= '9') && !QByteArray(";,!?.:").contains(c), qPrintable(where));
            // The test comes before the insertion, so the record reported is the later of the two
            // that share a word.
            QVERIFY2(!words.contains(word), qPrintable(where + QStringLiteral(" (a second sentence)")));
            words.insert(word);
        }
        // The editors number the words by scanning the bank: the scan must agree with the records.
        const auto scanned = scanBankWords(bank);
        QCOMPARE(int(scanned.size()), records);
        QCOMPARE(scanned.back().number, records - 1);
    }

    // Parses each level and checks it from three sides: its own size and form, the program's two
    // qualifying functions, and the words it refers to in both banks.
    void everyLevelQualifies() {
        const QByteArray bank = defaults(QStringLiteral("phrases.mot"));
        const int records = int(bank.size() / kSentenceRecord);
        const QByteArray wordBank = defaults(QStringLiteral("listemot.mot"));
        // The set counts a word once however many levels use it, while entries and pictured count
        // it again in every level.
        QSet<int> inLevels;
        int pictured = 0, entries = 0;
        for (int n = 1; n <= kLevelCount; ++n) {
            const QByteArray file = defaults(QString::fromLatin1(levelFileName(n)));
            const QString where = QStringLiteral("level %1").arg(n);
            QVERIFY2(file.size() > kLevelTitle, qPrintable(where));
            // The number of records is passed in so that word numbers can be checked against the
            // bank; the byte comparison below would then show up an entry that was dropped.
            const LevelContent c = parseLevel(file, records);
            QVERIFY2(!c.title.isEmpty(), qPrintable(where));
            // The identification card and the message panel both show it: eleven mandatory words
            // first, nineteen in all.
            QVERIFY2(c.mandatory.size() >= 11 && c.mandatory.size() + c.optional.size() >= 19, qPrintable(where));
            // Mandatory words first, every record valid: the file is exactly what the editor writes.
            QCOMPARE(levelBytes(c), file);
            QVERIFY2(levelQualifiesForButton(file) && levelQualifiesForPanel(file), qPrintable(where));
            for (const auto* part : {&c.mandatory, &c.optional})
                for (int w : *part) {
                    inLevels.insert(w);
                    ++entries;
                    if (findWordPicture(wordBank, wordOfSentence(sentenceOf(bank, w))) > 0) ++pictured;
                }
        }
        QVERIFY2(inLevels.size() >= 2800, qPrintable(QString::number(inLevels.size())));
        // Not every word can be drawn (verbs, little words, ideas); the picture table must not be lost.
        QVERIFY2(pictured >= 650, qPrintable(QStringLiteral("%1 of %2").arg(pictured).arg(entries)));
    }

    // Pupils' files and teachers' own levels refer to words by number: every number released keeps
    // its word, byte for byte, whatever the sources become.
    void theReleasedWordsKeepTheirNumbers() {
        // Only the numbers in the released list are pinned. Words may still be added to the bank
        // after them, but not inserted between them or reordered.
        const auto words = scanBankWords(defaults(QStringLiteral("phrases.mot")));
        QFile list(QString::fromLocal8Bit(qgetenv("LEXI_SOURCE_DIR")) + QStringLiteral("/tests/core/data/released-words.tsv"));
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        int released = 0;
        while (!list.atEnd()) {
            // The last character is cut as the line end, so every line of the list, the last one
            // too, must finish with a newline.
            const QString line = QString::fromUtf8(list.readLine()).chopped(1);
            if (line.startsWith(QLatin1Char('#'))) continue;
            const int number = line.section(QLatin1Char('\t'), 0, 0).toInt();
            // Released numbers must run 0, 1, 2 and so on without a gap. Comment lines are skipped
            // before this point and do not advance the count.
            QCOMPARE(number, released);
            // This bound check has to precede the two lookups below, which index the scanned words
            // directly.
            QVERIFY2(number < int(words.size()), qPrintable(line));
            QCOMPARE(words[size_t(number)].number, number);
            QCOMPARE(words[size_t(number)].word, toCp1252(line.section(QLatin1Char('\t'), 1)));
            ++released;
        }
        // The fixed total catches a list that was cut short, which the loop alone would accept. It
        // has to be raised whenever words are added to the list.
        QCOMPARE(released, 1120);
    }

    void theWordsTheRulesExerciseAreThere() {
        const auto words = scanBankWords(defaults(QStringLiteral("phrases.mot")));
        int circumflex = 0, apostrophe = 0, hyphen = 0, capital = 0, exception = 0;
        for (const auto& w : words) {
            const QString t = fromCp1252(w.word);
            // The two codes are î and û. Each condition adds 0 or 1, so a word counts once in a
            // group, though it may belong to several: "dû" is also counted as an exception.
            circumflex += t.contains(QChar(0xee)) || t.contains(QChar(0xfb));
            apostrophe += t.contains(QLatin1Char('\''));
            hyphen += t.contains(QLatin1Char('-'));
            capital += t[0].isUpper();
            exception += QStringList{QString::fromUtf8("sûr"), QString::fromUtf8("mûre"), QString::fromUtf8("dû")}.contains(t);
        }
        QVERIFY(circumflex >= 5);
        QVERIFY(apostrophe >= 1);
        QVERIFY(hyphen >= 3);
        QVERIFY(capital >= 1);
        QVERIFY(exception >= 1);
    }

    // Goes both ways through the picture table: every entry must lead to a file, and looking up
    // its word must give back the same number. A word listed twice with different numbers fails
    // the second check.
    void everyPictureNumberHasItsPicture() {
        const QByteArray wordBank = defaults(QStringLiteral("listemot.mot"));
        QVERIFY(wordBank.startsWith("\r\n"));
        int entries = 0;
        for (const QByteArray& line : wordBank.split('\n')) {
            // Splitting at the line feed leaves the carriage return on each line; it has to go
            // before the last four characters are read as the picture number.
            const QByteArray entry = line.chopped(line.endsWith('\r') ? 1 : 0);
            if (entry.isEmpty()) continue;
            ++entries;
            const int n = entry.right(4).toInt();
            QVERIFY2(n > 0 && pictureFileExists(n), entry.constData());
            QCOMPARE(findWordPicture(wordBank, entry.chopped(4)), n);
        }
        QVERIFY(entries >= 600);
        for (int k = 1; k <= kHiddenPictureCount; ++k)
            QVERIFY2(pictureFileExists(hiddenPictureNumber(k)), qPrintable(QString::number(hiddenPictureNumber(k))));
        // These 20 numbers come from pictureNumber and not from the word table, so the loop above
        // does not cover them.
        for (int index = 500; index <= 519; ++index) QVERIFY(pictureFileExists(pictureNumber(3, index)));
    }

    void funFacts() {
        QCOMPARE(fromCp1252(funFact(1)), QString::fromUtf8("Le plus gros animal de tous les temps est la baleine "
                                                           "bleue. Elle dépasse tous les dinosaures."));
        QCOMPARE(fromCp1252(funFact(5)), QString::fromUtf8("Le chat est un gros dormeur.  Dans une journée, un chat "
                                                           "dort environ 14 heures sur 24."));
        QCOMPARE(fromCp1252(funFact(50)), QString::fromUtf8("La plus haute montagne du monde est l'Éverest; son "
                                                            "sommet atteint 8849 mètres."));
        for (int k = 1; k <= 50; ++k) {
            // The three facts compared letter by letter above are exempt from the length limits.
            if (k == 1 || k == 5 || k == 50) continue;
            QVERIFY2(funFact(k).size() >= 80 && funFact(k).size() <= 126, qPrintable(QString::number(k)));
        }
        QVERIFY(funFact(51).isEmpty());
    }

    void theGuideIsReadyToPrint() {
        const QByteArray guide = defaults(QStringLiteral("mots.txt"));
        QVERIFY(guide.size() > 10000);
        // Equal counts mean that every line feed has a carriage return before it.
        QVERIFY(!guide.contains("\n\n") && guide.count('\n') == guide.count("\r\n")); // CR LF only
        QVERIFY(guide.contains("\r\n_\r\n"));
        QVERIFY(fromCp1252(guide).contains(QString::fromUtf8("modifier les paramètres")));

        // Tables are tab-aligned lines that the viewer does not wrap; every other line is a
        // paragraph. The key table names each letter of the lesson's palette, and the level table
        // gives each level the title it is shipped with.
        const QList<QByteArray> lines = guide.split('\n');
        QSet<char> keys;
        QSet<int> levels;
        const QByteArray bank = defaults(QStringLiteral("phrases.mot"));
        // The line is taken by value because the chop below changes it, while the list stays as it
        // was split.
        for (QByteArray line : lines) {
            line.chop(line.endsWith('\r') ? 1 : 0);
            if (!line.contains('\t')) continue;
            QVERIFY2(line.size() - line.count('\t') <= 60, line.constData());
            const QList<QByteArray> cells = line.split('\t');
            // A one-byte cell is taken as a key name. Single digits from other tables land in the
            // set too, without harm, as only the accent letters are looked up in it.
            for (const QByteArray& cell : cells)
                if (cell.size() == 1) keys.insert(cell[0]);
            bool number = false;
            const int n = cells.first().toInt(&number);
            // A level row starts with a number in range and has at least three cells. Heading rows
            // fail toInt and are passed over, as are shorter rows that happen to start with a
            // number.
            if (number && n >= 1 && n <= kLevelCount && cells.size() > 2) {
                const LevelContent c = parseLevel(defaults(QString::fromLatin1(levelFileName(n))), int(bank.size() / kSentenceRecord));
                QCOMPARE(cells.last(), c.title);
                levels.insert(n);
            }
        }
        for (int i = 0; i < kAccentCount; ++i) QVERIFY2(keys.contains(kAccentLetters[i]), qPrintable(QString::number(i)));
        // As a set, levels ignores repeated rows, so the size is right only when every level has
        // its row in the guide.
        QCOMPARE(levels.size(), kLevelCount);
    }

    void theInstalledAssetsStaySmall() {
        qint64 total = 0;
        QDirIterator it(share(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            total += it.fileInfo().size();
        }
        // The limit is 80 MiB, or 83,886,080 bytes, summed over all files in all subdirectories.
        QVERIFY2(total < 80LL * 1024 * 1024, qPrintable(QString::number(total)));
    }
};

QTEST_GUILESS_MAIN(TestBundledData)
#include "tst_bundleddata.moc"
