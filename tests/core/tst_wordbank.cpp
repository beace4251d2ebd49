/*
 * Checks the two byte formats behind words and sentences: a picture table of lines holding a word
 * and four digits, and a sentence bank of 80-byte records with the word in parentheses. Data is
 * built in memory, then looked up, split into bank and index, or judged for its layout. What the
 * writing functions produce is passed to the reading ones, so a change of format on one side alone
 * shows up here.
 */
#include "testutil.h"

#include "core/data/sentencebank.h"
#include "core/data/wordbank.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

namespace {
// Has each picture but the one at index 7, in whichever bank, so that a table entry can point to a
// missing picture.
class AllPictures : public PictureLookup {
public:
    bool hasPicture(int, int index) const override { return index != 7; }
};
} // namespace

class TestWordBank : public QObject {
    Q_OBJECT
private slots:
    void lookup_data() {
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<int>("picture");
        const QByteArray bank = "\r\nchaton0012\r\nchat0034\r\n" + cp("éléphant") + "0471\r\nchats0941\r\n";
        // "chat" first occurs in chaton0012, where letters follow it and not digits. The search
        // must go on to chat0034 instead of giving up.
        QTest::newRow("inside a longer word, then its own entry") << bank << QByteArray("chat") << 34;
        QTest::newRow("accented word") << bank << cp("éléphant") << 471;
        QTest::newRow("case counts") << bank << QByteArray("Chat") << 0;
        QTest::newRow("absent") << bank << QByteArray("chien") << 0;
        QTest::newRow("prefix of an entry only") << bank << QByteArray("cha") << 0;
        // An entry is recognised by the line end before it, so a word at the very start of the
        // table is not found and gives 0.
        QTest::newRow("first entry without leading line end")
            << QByteArray("lune0005\r\nsoleil0006\r\n") << QByteArray("lune") << 0;
    }
    void lookup() {
        QFETCH(QByteArray, bank);
        QFETCH(QByteArray, word);
        QFETCH(int, picture);
        QCOMPARE(findWordPicture(bank, word), picture);
    }

    void banksSplitTheNumbers_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("index");
        QTest::newRow("1") << 1 << 1 << 0;
        QTest::newRow("34") << 34 << 1 << 33;
        // The first two banks hold 470 pictures each: 470 is the last of bank 1, at index 469, and
        // 471 opens bank 2 at index 0.
        QTest::newRow("470") << 470 << 1 << 469;
        QTest::newRow("471") << 471 << 2 << 0;
        QTest::newRow("940") << 940 << 2 << 469;
        QTest::newRow("941") << 941 << 3 << 0;
        // Bank 3 has no such limit: 1441 - 941 = 500, an index past 469 that stays in bank 3.
        QTest::newRow("screen picture 500") << 1441 << 3 << 500;
    }
    void banksSplitTheNumbers() {
        QFETCH(int, number);
        QFETCH(int, bank);
        QFETCH(int, index);
        const PictureSlot s = pictureSlot(number);
        QCOMPARE(s.bank, bank);
        QCOMPARE(s.index, index);
        // The way back must give the same number, so both functions have to share the same limits.
        QCOMPARE(pictureNumber(bank, index), number);
    }

    void showWordPictureTrimsAndReports() {
        const QByteArray bank = "\r\nchat0034\r\ntrou0008\r\n";
        AllPictures pictures;
        qint16 n = 0;
        QByteArray word = "  chat ";
        // Both arguments are changed by the call: the word is trimmed in place and the number
        // becomes -1 when a picture is found. That is why n is set again before the later calls.
        PictureSlot s = ShowWordPicture(n, word, bank, pictures);
        QCOMPARE(word, QByteArray("chat"));
        QCOMPARE(int(n), -1);
        QCOMPARE(s.index, 33);

        word = "";
        n = 0; // an empty word with number 0 shows nothing
        s = ShowWordPicture(n, word, bank, pictures);
        QCOMPARE(int(n), 0);
        QCOMPARE(s.bank, 0);

        n = 471; // by number when the word is empty
        s = ShowWordPicture(n, word, bank, pictures);
        QCOMPARE(int(n), -1);
        QCOMPARE(s.bank, 2);

        // trou0008 leads to bank 1, index 7, which the lookup lacks. The result is then the same
        // as for nothing to show: number 0 and bank 0.
        word = "trou"; // an entry whose picture is missing from the bank
        n = 0;
        s = ShowWordPicture(n, word, bank, pictures);
        QCOMPARE(int(n), 0);
        QCOMPARE(s.bank, 0);
    }

    void generatedBankIsFoundByTheLookup() {
        const QByteArray bank = wordBankBytes({{"chat", 34}, {cp("île"), 1145}});
        // The generator begins with a line end, without which the lookup would miss the first
        // word.
        QCOMPARE(bank, QByteArray("\r\nchat0034\r\n") + cp("île") + "1145\r\n");
        QCOMPARE(findWordPicture(bank, cp("île")), 1145);
    }

    void sentenceRecords() {
        QByteArray bank;
        // The returned value is the record's number, counted from 0, and serves as its index in
        // sentenceOf.
        QCOMPARE(addSentence(bank, "Le (chien) aboie fort dans le jardin."), 0);
        QCOMPARE(addSentence(bank, "Un grand (arbre) pousse au fond de la cour."), 1);
        QCOMPARE(addSentence(bank, "Notre (maison) a un toit rouge et deux portes."), 2);
        QCOMPARE(bank.size(), 240);
        // Record 2 starts at 2 x 80 = 160 and comes back with its padding, which is why the next
        // check trims.
        QCOMPARE(sentenceOf(bank, 2), bank.mid(160, 80));
        QCOMPARE(trimBlanks(sentenceOf(bank, 0)), QByteArray("Le (chien) aboie fort dans le jardin."));
        QVERIFY(sentenceOf(bank, 3).isEmpty());

        const auto words = scanBankWords(bank);
        QCOMPARE(int(words.size()), 3);
        QCOMPARE(words[0].word, QByteArray("chien"));
        QCOMPARE(words[2].word, QByteArray("maison"));
        QCOMPARE(words[2].number, 2);
        QCOMPARE(recordOfWord(bank, "arbre"), 1);
        // Only the whole word matches. A miss is -1, since 0 is the number of a valid record.
        QCOMPARE(recordOfWord(bank, "arb"), -1);

        // The new sentence has another length, but it is padded to the same 80 bytes, so the
        // records after it keep their places.
        replaceSentence(bank, 1, "Le vieil (arbre) perd ses feuilles en automne.");
        QCOMPARE(bank.size(), 240);
        QCOMPARE(wordOfSentence(sentenceOf(bank, 1)), QByteArray("arbre"));
    }

    // What start-up accepts: files as the generator and the sentence editor write them, and not
    // files whose layout is broken.
    void soundPictureTables_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<bool>("sound");
        QTest::newRow("generated") << wordBankBytes({{"chat", 34}, {cp("île"), 1145}}) << true;
        // A table without entries is sound, while one of zero bytes is not.
        QTest::newRow("no entry") << wordBankBytes({}) << true;
        // Text before the first line end is not treated as an entry, so it needs no digits.
        QTest::newRow("a first line of its own") << QByteArray("Images\r\nchat0034\r\n") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("the last line without its end") << QByteArray("\r\nchat0034") << false;
        QTest::newRow("three digits") << QByteArray("\r\nchat034\r\n") << false;
        QTest::newRow("no word") << QByteArray("\r\n0034\r\n") << false;
        QTest::newRow("a letter for a digit") << QByteArray("\r\nchat00a4\r\n") << false;
        QTest::newRow("an empty line") << QByteArray("\r\nchat0034\r\n\r\nchien0035\r\n") << false;
    }
    void soundPictureTables() {
        QFETCH(QByteArray, table);
        QFETCH(bool, sound);
        QCOMPARE(wordBankIsSound(table), sound);
    }

    void soundSentenceBanks_data() {
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<bool>("sound");
        const QByteArray chien = padRecord("Le (chien) aboie fort dans le jardin.");
        QTest::newRow("whole records") << chien + padRecord("Un grand (arbre) pousse au fond de la cour.") << true;
        // The word and its signs take 9 bytes after the 70, so they end at byte 79 of 80 and still
        // belong to the record.
        QTest::newRow("a word at the record's very end")
            << padRecord(QByteArray(70, 'x') + " (arbres)") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("a record cut short") << chien + chien.left(40) << false;
        QTest::newRow("a record without its word") << chien + padRecord("Une phrase sans mot entre parenth\xe8ses.") << false;
        QTest::newRow("nothing between the parentheses") << padRecord("Le () aboie fort dans le jardin.") << false;
        QTest::newRow("closing before opening") << padRecord("Le )chien( aboie fort dans le jardin.") << false;
        // 78 letters and " (" fill the first record exactly, and "chien)" falls into the next. The
        // joined bytes would show a complete pair, so each record has to be judged alone.
        QTest::newRow("a word across two records")
            << padRecord(QByteArray(78, 'x') + " (") + padRecord("chien) aboie.") << false;
    }
    void soundSentenceBanks() {
        QFETCH(QByteArray, bank);
        QFETCH(bool, sound);
        QCOMPARE(sentenceBankIsSound(bank), sound);
    }

    void anOpeningWithoutClosingIsPassedOver() {
        // The last record lost its ")": the scan passes over its "(" and stops cleanly.
        QByteArray bank = padRecord("Un (chat) dort sur le lit.") + padRecord("Le (chien aboie fort.");
        const auto words = scanBankWords(bank);
        QCOMPARE(int(words.size()), 1);
        QCOMPARE(words[0].word, QByteArray("chat"));
        // Set to true beforehand, so the check passes only if the call itself clears it.
        bool ok = true;
        wordOfSentence("pas de parenth\xe8se", &ok);
        QVERIFY(!ok);
    }
};

QTEST_GUILESS_MAIN(TestWordBank)
#include "tst_wordbank.moc"
