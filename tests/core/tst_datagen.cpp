// The data compiler refuses faulty content sources: each fault stops it with the file, the line and
// the reason, and the data files already in place stay as they were. The sources here are a small
// content of its own (twenty words in 36 levels), changed one fault at a time.
#include "testutil.h"

#include "core/codec.h"
#include "core/data/levelfile.h"
#include "core/data/sentencebank.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <functional>

using namespace lexi;
using namespace lexitest;

namespace {

// A row's index is the word's number in the bank, and the cases below pick words by it: 0 is
// «ami», 14 «dé», 19 «aujourd'hui». Moving a row changes what those cases test.
const char* const kWords[][2] = {
    {"ami", "Léo joue dans la cour avec son (ami)."},
    {"lit", "Le soir, je dors dans mon (lit)."},
    {"rat", "Le petit (rat) grignote un morceau de fromage."},
    {"vélo", "Papi me prête son (vélo) rouge."},
    {"papa", "Mon (papa) me raconte une histoire."},
    {"lune", "Ce soir, la (lune) est toute ronde."},
    {"moto", "La (moto) roule vite sur la route."},
    {"sac", "Zoé range son goûter dans son (sac)."},
    {"bol", "Je bois mon chocolat dans un (bol)."},
    {"île", "Le bateau accoste sur une petite (île)."},
    {"ski", "L'hiver, nous faisons du (ski) à la montagne."},
    {"taxi", "Un (taxi) jaune nous emmène à la gare."},
    {"bus", "Je prends le (bus) pour aller à l'école."},
    {"ver", "Un (ver) de terre glisse dans l'herbe."},
    {"dé", "Lance le (dé) et avance ton pion !"},
    {"lama", "Au zoo, le (lama) mange du foin."},
    {"kiwi", "Le (kiwi) est un petit fruit tout poilu."},
    {"judo", "Le mercredi, Lina fait du (judo)."},
    {"pile", "Ma lampe marche avec une (pile)."},
    {"aujourd'hui", "Il fait beau (aujourd'hui) : allons au parc !"},
};
// Must equal the number of rows in kWords: the loops below index the table up to it, and nothing
// derives it from the array.
constexpr int kFixtureWords = 20;
constexpr int kLevelLines = 1 + kFixtureWords; // a title, then twelve mandatory and eight optional words

// Lines of the fixture's files (1-based): the bank and the pinned list begin with one comment line.
int bankLine(int word) { return word + 2; }
int titleLine(int level) { return (level - 1) * kLevelLines + 1; }

// The last line ends with a newline too, as in an ordinary text file.
QString fileText(const QStringList& lines) { return lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

// Sound sources held as lists of lines. A test edits the lines in memory first and calls write()
// afterwards, so the compiler meets the finished change only.
struct Fixture {
    QStringList bank, pinned, levels, allowed;

    Fixture() {
        bank << QStringLiteral("# numéro, mot, phrase");
        pinned << QStringLiteral("# numéro, mot");
        for (int n = 0; n < kFixtureWords; ++n) {
            const QString word = QString::fromUtf8(kWords[n][0]);
            // The number goes in first, then word and sentence in a single arg() call, which
            // replaces both markers in one pass and leaves the inserted texts alone.
            bank << QStringLiteral("%1\t%2\t%3").arg(n).arg(word, QString::fromUtf8(kWords[n][1]));
            pinned << QStringLiteral("%1\t%2").arg(n).arg(word);
        }
        for (int level = 1; level <= 36; ++level) {
            levels << QStringLiteral("T\t%1\tNiveau %1").arg(level);
            // Words 0 to 11 are mandatory (O) and 12 to 19 optional (F). With minimums of 11
            // mandatory words and 19 in all, a level has one to spare of each, so a case must take
            // away two to be refused.
            for (int n = 0; n < kFixtureWords; ++n)
                levels << QStringLiteral("W\t%1\t%2\t%3").arg(level).arg(n < 12 ? "O" : "F", QString::fromUtf8(kWords[n][0]));
        }
        // «Papi» opens the sentence of word 3. The case "name not allowed" removes this entry,
        // which must therefore stay the last one.
        allowed << QStringLiteral("# prénoms") << QStringLiteral("Papi");
    }

    // The assets folder the compiler reads: sources, and the screens' pictures of the real assets.
    void write(const QString& assets) const {
        // The folders must exist before the files are written: opening a file for writing does not
        // create its parent folders.
        QDir().mkpath(assets + QStringLiteral("/source"));
        QDir().mkpath(assets + QStringLiteral("/art"));
        const QString source = assets + QStringLiteral("/source/");
        QVERIFY(writeBytes(source + QStringLiteral("bank.tsv"), fileText(bank).toUtf8()));
        QVERIFY(writeBytes(source + QStringLiteral("word-numbers.tsv"), fileText(pinned).toUtf8()));
        QVERIFY(writeBytes(source + QStringLiteral("levels.tsv"), fileText(levels).toUtf8()));
        QVERIFY(writeBytes(source + QStringLiteral("spelling-allowed.txt"), fileText(allowed).toUtf8()));
        // The picture's word, «chien», is not one of the twenty; the test of sound sources expects
        // this to be accepted.
        QVERIFY(writeBytes(source + QStringLiteral("pictures.tsv"), "number\tsource\tword\n1\t1f436.svg\tchien\n"));
        QVERIFY(writeBytes(source + QStringLiteral("guide.txt"), "Guide\n_\nFin\n"));
        // The pictures come from the source tree named by the LEXI_SOURCE_DIR environment
        // variable, so the tests need it set.
        const QDir art(QString::fromLocal8Bit(qgetenv("LEXI_SOURCE_DIR")) + QStringLiteral("/assets/art"));
        for (const QString& name : art.entryList({QStringLiteral("*.svg")}, QDir::Files))
            QVERIFY(QFile::copy(art.filePath(name), assets + QStringLiteral("/art/") + name));
    }
};

// The -1 stands for a run that gave no exit code of its own. It matches neither the 0 of a success
// nor the 1 of a refusal, so a crash cannot pass for either.
struct Run {
    int exitCode = -1;
    QString errors;
};

// Runs the compiler as a separate process and collects its exit code and error output. The two
// folders are passed on as they are; the caller prepares them.
Run runCompiler(const QString& assets, const QString& out, bool spelling) {
    QStringList args{QStringLiteral("--source"), assets, QStringLiteral("--out"), out, QStringLiteral("--pictures"),
                     QString::fromLocal8Bit(qgetenv("LEXI_SOURCE_DIR")) + QStringLiteral("/assets/node_modules/@twemoji/svg")};
    // Hunspell and its dictionary are passed only on request, so a case about the form of the
    // sources does not depend on spelling.
    if (spelling)
        args << QStringLiteral("--hunspell") << QStringLiteral(LEXI_HUNSPELL) << QStringLiteral("--dictionary")
             << QStringLiteral(LEXI_FRENCH_DICTIONARY);
    QProcess p;
    p.start(QStringLiteral(LEXI_DATAGEN), args);
    // False after a minute without an end, or when the program could not start. The default Run
    // then has -1 and no text, and the destructor of QProcess kills a process that still runs.
    if (!p.waitForFinished(60000)) return {};
    // exitCode() means something only after a normal exit, hence the test of exitStatus() first.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

using Change = std::function<void(Fixture&)>;

} // namespace

class TestDataCompiler : public QObject {
    Q_OBJECT
private slots:
    // A row holds one change to the sound fixture, whether spelling is checked, and the place and
    // reason the message must give. Where a word occurs in several files, a case often changes
    // them all, so that the fault it names stays the only one.
    void faultySourcesAreRefusedWithTheirPlace_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("spelling");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("reason");

        // Makes a change that replaces one word's sentence and keeps its number and spelling. The
        // captures are copies because the change runs in the test function, after this one has
        // returned.
        const auto sentence = [](int word, const char* text) {
            return Change([=](Fixture& f) {
                f.bank[bankLine(word) - 1] =
                    QStringLiteral("%1\t%2\t%3").arg(word).arg(QString::fromUtf8(kWords[word][0]), QString::fromUtf8(text));
            });
        };
        const QString bank = QStringLiteral("bank.tsv:%1");
        QTest::newRow("no parentheses") << sentence(0, "Léo joue dans la cour avec son ami.") << false
                                        << bank.arg(bankLine(0)) << "exactly one word between parentheses";
        QTest::newRow("two words in parentheses") << sentence(0, "Léo joue dans la (cour) avec son (ami).") << false
                                                  << bank.arg(bankLine(0)) << "exactly one word between parentheses";
        // The parentheses count: 3 for «Mon», 5 for «(lit)», 1 for the mark and 2 blanks make 11.
        QTest::newRow("too short") << sentence(1, "Mon (lit) !") << false << bank.arg(bankLine(1))
                                   << "has 11 characters: 20 to 80";
        // 81 characters as stored, one byte each in Windows-1252 (84 bytes in UTF-8).
        QTest::newRow("too long") << sentence(2, "Le petit (rat) grignote des morceaux de gruyère sous l'évier, près de la fenêtre.") << false
                                  << bank.arg(bankLine(2)) << "has 81 characters: 20 to 80";
        // The arrow has no code in Windows-1252, while the accents around it do.
        QTest::newRow("not Windows-1252") << sentence(3, "Papi me prête son (vélo) rouge → vite.") << false
                                          << bank.arg(bankLine(3)) << "not writable in Windows-1252";
        QTest::newRow("another word in parentheses") << sentence(4, "Mes (papas) me racontent une histoire.") << false
                                                     << bank.arg(bankLine(4)) << "«papas», is not the word «papa»";
        // «à» is one character but two bytes in UTF-8: a check that counted bytes would find the
        // minimum of 2 met and let it through.
        QTest::newRow("word of one letter") << Change([](Fixture& f) { f.bank[bankLine(5) - 1] = QStringLiteral("5\tà\tJe vais (à) la plage avec mamie."); })
                                            << false << bank.arg(bankLine(5)) << "2 to 15 characters";
        // The sentence has «moto2» as well, so word and parentheses agree and the digit is what is
        // left to refuse.
        QTest::newRow("word with a digit") << Change([](Fixture& f) { f.bank[bankLine(6) - 1] = QStringLiteral("6\tmoto2\tLa (moto2) roule vite sur la route."); })
                                           << false << bank.arg(bankLine(6)) << "a blank, a digit or a punctuation mark";
        // Windows-1252 does have the curly apostrophe, so the check for unwritable characters
        // would not catch it; it needs a rule of its own.
        QTest::newRow("curly apostrophe") << sentence(10, "L’hiver, nous faisons du (ski) à la montagne.") << false
                                          << bank.arg(bankLine(10)) << "straight apostrophe";
        QTest::newRow("no blank before !") << sentence(14, "Lance le (dé) et avance ton pion!") << false
                                           << bank.arg(bankLine(14)) << "a blank goes before !";
        QTest::newRow("a second sentence for a word")
            << Change([](Fixture& f) {
                   f.bank << QStringLiteral("20\tami\tMon (ami) Tom vient jouer chez moi.");
                   f.pinned << QStringLiteral("20\tami");
               })
            << false << bank.arg(bankLine(20)) << "«ami» already has a sentence";
        // Replacing one character is enough because 7 has a single digit: numbers then run 6, 8,
        // 8.
        QTest::newRow("number out of place") << Change([](Fixture& f) { f.bank[bankLine(7) - 1].replace(0, 1, QStringLiteral("8")); })
                                             << false << bank.arg(bankLine(7)) << "word number 8 out of place";
        // The numbers stay in order and only the words change places, which the pinned list alone
        // can reveal. The text of word 1 is saved before its line is overwritten.
        QTest::newRow("two words swapped") << Change([](Fixture& f) {
                                               const QString lit = f.bank[bankLine(1) - 1].section(QLatin1Char('\t'), 1);
                                               f.bank[bankLine(1) - 1] = QStringLiteral("1\t") + f.bank[bankLine(2) - 1].section(QLatin1Char('\t'), 1);
                                               f.bank[bankLine(2) - 1] = QStringLiteral("2\t") + lit;
                                           })
                                           << false << bank.arg(bankLine(1)) << "word number 1 moved: it is «lit» for good";
        // The bank has no line left to point at, so the place is the word's line in the pinned
        // list: 21, after the comment line and words 0 to 18.
        QTest::newRow("a pinned word removed") << Change([](Fixture& f) { f.bank.removeLast(); }) << false
                                               << QStringLiteral("word-numbers.tsv:%1").arg(kFixtureWords + 1)
                                               << "word 19 «aujourd'hui» is missing from the bank";
        QTest::newRow("a new word not pinned") << Change([](Fixture& f) { f.bank << QStringLiteral("20\trobe\tNina met sa jolie (robe) rouge."); })
                                               << false << bank.arg(bankLine(20)) << "word number 20 «robe» is not pinned";
        const QString levels = QStringLiteral("levels.tsv:%1");
        QTest::newRow("ten mandatory words") << Change([](Fixture& f) {
                                                 for (int line : {titleLine(3) + 1, titleLine(3) + 2}) f.levels[line - 1].replace(QStringLiteral("\tO\t"), QStringLiteral("\tF\t"));
                                             })
                                             << false << levels.arg(titleLine(3)) << "level 3 has 10 mandatory words: at least 11";
        // Takes the last two lines, the higher index first so that the other does not shift. Both
        // are optional words, so the 12 mandatory ones remain and only the total, 18, is too low.
        QTest::newRow("eighteen words") << Change([](Fixture& f) { f.levels.removeAt(titleLine(36) + kFixtureWords - 1); f.levels.removeAt(titleLine(36) + kFixtureWords - 2); })
                                        << false << levels.arg(titleLine(36)) << "level 36 has 18 words: at least 19";
        QTest::newRow("long title") << Change([](Fixture& f) { f.levels[titleLine(2) - 1] = QStringLiteral("T\t2\tLes mots de tous les jours"); })
                                    << false << levels.arg(titleLine(2)) << "the title has 26 characters: at most 25";
        // A missing line has no number, so the expected place is the bare «levels» followed by the
        // colon.
        QTest::newRow("no title") << Change([](Fixture& f) { f.levels.removeAt(titleLine(5) - 1); }) << false
                                  << QStringLiteral("levels") << "level 5 has no title line";
        QTest::newRow("word without a sentence") << Change([](Fixture& f) { f.levels[titleLine(4)] = QStringLiteral("W\t4\tO\trobe"); })
                                                 << false << levels.arg(titleLine(4) + 1) << "«robe» has no sentence in the bank";
        // The second word line becomes «ami» again, as F. Eleven mandatory words remain, just
        // enough, and the place is that of the repetition, not of the first «ami».
        QTest::newRow("word twice in a level") << Change([](Fixture& f) { f.levels[titleLine(4) + 1] = QStringLiteral("W\t4\tF\tami"); })
                                               << false << levels.arg(titleLine(4) + 2) << "«ami» twice in level 4";
        QTest::newRow("misspelt sentence") << sentence(8, "Je bois mon choccolat dans un (bol).") << true
                                           << bank.arg(bankLine(8)) << "spelling: «choccolat»";
        // The classical dictionary: "ile" without its circumflex is the reformed spelling, not ours.
        QTest::newRow("reformed spelling") << Change([](Fixture& f) {
                                               f.bank[bankLine(9) - 1] = QStringLiteral("9	ile	Le bateau accoste sur une petite (ile).");
                                               f.pinned[bankLine(9) - 1] = QStringLiteral("9	ile");
                                               // The bank, the pinned list and the 36 levels all
                                               // take the new spelling; otherwise a mismatch
                                               // between them would be a second fault.
                                               for (QString& line : f.levels) line.replace(QString::fromUtf8("\tîle"), QStringLiteral("\tile"));
                                           })
                                           << true << bank.arg(bankLine(9)) << "spelling: «ile»";
        QTest::newRow("name not allowed") << Change([](Fixture& f) { f.allowed.removeLast(); }) << true << bank.arg(bankLine(3))
                                          << "spelling: «Papi»";
        // Titles are spelt-checked like sentences.
        QTest::newRow("misspelt title") << Change([](Fixture& f) { f.levels[titleLine(7) - 1] = QStringLiteral("T\t7\tLes lettres muètes"); }) << true
                                        << levels.arg(titleLine(7)) << "spelling: «muètes»";
    }

    void faultySourcesAreRefusedWithTheirPlace() {
        QFETCH(Change, change);
        QFETCH(bool, spelling);
        QFETCH(QString, place);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        Fixture fixture;
        change(fixture);
        fixture.write(dir.filePath(QStringLiteral("assets")));
        // Data files of an earlier build are in place: they must stay as they were.
        const QString out = dir.filePath(QStringLiteral("share/lexiplume"));
        QDir().mkpath(out + QStringLiteral("/defaults"));
        QVERIFY(writeBytes(out + QStringLiteral("/defaults/phrases.mot"), "earlier"));

        const Run run = runCompiler(dir.filePath(QStringLiteral("assets")), out, spelling);
        QCOMPARE(run.exitCode, 1);
        const QString expected = place + QStringLiteral(": ");
        bool found = false;
        // Place and reason must stand in the same line of output; other messages may come with it.
        for (const QString& line : run.errors.split(QLatin1Char('\n')))
            found = found || (line.contains(expected) && line.contains(reason));
        QVERIFY2(found, qPrintable(run.errors));
        QCOMPARE(readBytes(out + QStringLiteral("/defaults/phrases.mot")), QByteArray("earlier"));
        // Nothing may be added beside the earlier folder's content, and the next check wants no
        // «.new» folder left next to it.
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("defaults")});
        QVERIFY(!QFileInfo::exists(out + QStringLiteral(".new")));
    }

    // Sound sources replace the earlier files whole; a sentence is measured in Windows-1252
    // characters, so 80 of them with accents (more UTF-8 bytes) are accepted.
    void soundSourcesReplaceTheEarlierFiles() {
        QTemporaryDir dir;
        Fixture fixture;
        // 80 characters, the longest accepted, with four accented letters: 84 bytes in UTF-8.
        fixture.bank[bankLine(2) - 1] = QStringLiteral("2\trat\tLe petit (rat) grignote un morceau de gruyère sous l'évier, près de la fenêtre !");
        fixture.write(dir.filePath(QStringLiteral("assets")));
        const QString out = dir.filePath(QStringLiteral("share/lexiplume"));
        QDir().mkpath(out);
        // No build makes this file, so its absence afterwards shows that the folder was replaced
        // and not merely written over.
        QVERIFY(writeBytes(out + QStringLiteral("/stale.txt"), "from an earlier build"));

        const Run run = runCompiler(dir.filePath(QStringLiteral("assets")), out, true);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("/stale.txt")));
        QVERIFY(!QFileInfo::exists(out + QStringLiteral(".new")) && !QFileInfo::exists(out + QStringLiteral(".old")));

        const QByteArray bankBytes = readBytes(out + QStringLiteral("/defaults/phrases.mot"));
        // Records have a fixed length, so the size alone shows that there are twenty and that the
        // comment line was not compiled.
        QCOMPARE(bankBytes.size(), kFixtureWords * kSentenceRecord);
        QCOMPARE(trimBlanks(sentenceOf(bankBytes, 2)).size(), 80);
        // The last record, and a word whose apostrophe must not cut it short.
        QCOMPARE(wordOfSentence(sentenceOf(bankBytes, 19)), QByteArray("aujourd'hui"));
        const LevelContent level = parseLevel(readBytes(out + QStringLiteral("/defaults/Niveau36.mot")), kFixtureWords);
        QCOMPARE(level.title, QByteArray("Niveau 36"));
        QCOMPARE(int(level.mandatory.size()), 12);
        QCOMPARE(int(level.optional.size()), 8);
    }
};

QTEST_GUILESS_MAIN(TestDataCompiler)
#include "tst_datagen.moc"
