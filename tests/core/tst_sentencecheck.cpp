// The sentence editor's seven checks, in their order, with their messages.
#include "testutil.h"

#include "core/management/sentencecheck.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

// Needed for the verdict column, as addColumn and QFETCH look up the type of a column by its
// metatype.
Q_DECLARE_METATYPE(lexi::SentenceVerdict)

class TestSentenceCheck : public QObject {
    Q_OBJECT
private slots:
    // Each refused sentence passes the checks that come before the one it is meant for, so the
    // verdict shows which check stopped it. The word being edited is "chien" throughout, and the
    // messages that quote the edited word quote that one.
    void checks_data() {
        QTest::addColumn<QByteArray>("sentence");
        QTest::addColumn<bool>("newWord");
        QTest::addColumn<SentenceVerdict>("verdict");
        QTest::addColumn<QByteArray>("message");
        // Doubled, the line end handed to checkSentence leaves an empty line between the two
        // sentences of a message.
        const QByteArray crlf2 = "\r\n\r\n";
        // The same empty text has two outcomes: a new word is given up without a message, while an
        // existing one must keep a sentence.
        QTest::newRow("empty, new word") << QByteArray() << true << SentenceVerdict::Abandoned << QByteArray();
        QTest::newRow("empty") << QByteArray() << false << SentenceVerdict::Empty
                               << cp("Le mot « chien » doit être décrit dans une phrase.") + crlf2 +
                                      cp("Dans cette phrase, le mot doit être placé entre parenthèses.");
        QTest::newRow("19 characters") << QByteArray("Le (chien) dort ici") << false << SentenceVerdict::TooShort
                                       << "La phrase est trop courte." + crlf2 +
                                              cp("Une phrase doit compter au moins 20 caractères.");
        // Sits on both lower limits, 20 characters and a word of 2. cp makes "é" a single byte; as
        // UTF-8 the sentence would be 21 bytes long and miss the limit.
        QTest::newRow("20 characters, word of 2") << cp("Il est (au) marché..") << false
                                                  << SentenceVerdict::Accepted << QByteArray();
        QTest::newRow("no closing parenthesis") << QByteArray("Le (chien du voisin jappe.") << false
                                                << SentenceVerdict::NoParentheses
                                                << cp("Le mot « chien » doit être placé entre parenthèses.") + crlf2 +
                                                       "Exemple : Le (chien) du voisin jappe souvent.";
        QTest::newRow("two words in parentheses") << QByteArray("Le (chien) du (voisin) jappe.") << false
                                                  << SentenceVerdict::SeveralParentheses
                                                  << cp("Seulement un mot doit être placé entre parenthèses.");
        QTest::newRow("another word that has a sentence") << QByteArray("Le (chat) du voisin dort.") << false
                                                          << SentenceVerdict::WordHasSentence
                                                          << cp("Il existe déjà une phrase qui décrit le mot « chat ».");
        // "chien" is among the listed words as well, so this row shows that a sentence may keep
        // its own word.
        QTest::newRow("its own word") << QByteArray("Le (chien) du voisin dort.") << false << SentenceVerdict::Accepted
                                      << QByteArray();
        // Each sign is there once, so the two parenthesis checks pass, but nothing lies between
        // "(" and a later ")" and the length check refuses it. Had "chat" been taken as the word,
        // the verdict would be WordHasSentence.
        QTest::newRow("parentheses the wrong way") << QByteArray("Le )chat( du voisin dort.") << false
                                                   << SentenceVerdict::WordLength
                                                   << cp("Le mot placé entre parenthèses doit compter entre 2 et 15 caractères.");
        QTest::newRow("one letter") << QByteArray("Le (a) du voisin dort bien.") << false << SentenceVerdict::WordLength
                                    << cp("Le mot placé entre parenthèses doit compter entre 2 et 15 caractères.");
        // The letters a to p make 16, one more than the limit.
        QTest::newRow("sixteen letters") << QByteArray("Le (abcdefghijklmnop) du voisin.") << false
                                         << SentenceVerdict::WordLength
                                         << cp("Le mot placé entre parenthèses doit compter entre 2 et 15 caractères.");
        // The blank belongs to the word: "chien " has 6 characters, passes the length check and
        // fails on its last one. The message spells the blank out, since nothing would show
        // between the quotes.
        QTest::newRow("blank after the word") << QByteArray("Le (chien ) du voisin jappe.") << false
                                              << SentenceVerdict::ForbiddenCharacter
                                              << cp("Le mot ne peut pas contenir le caractère « ESPACE ».");
        QTest::newRow("digit") << QByteArray("Le (chien2) du voisin jappe.") << false
                               << SentenceVerdict::ForbiddenCharacter
                               << cp("Le mot ne peut pas contenir le caractère « 2 ».");
        QTest::newRow("full stop") << QByteArray("Le (ch.en) du voisin jappe.") << false
                                   << SentenceVerdict::ForbiddenCharacter
                                   << cp("Le mot ne peut pas contenir le caractère « . ».");
    }
    void checks() {
        QFETCH(QByteArray, sentence);
        QFETCH(bool, newWord);
        QFETCH(SentenceVerdict, verdict);
        QFETCH(QByteArray, message);
        // Tells checkSentence which words already have a sentence.
        const auto listed = [](const QByteArray& w) { return w == "chat" || w == "chien"; };
        const SentenceCheck c = checkSentence(sentence, "chien", newWord, listed, "\r\n");
        QCOMPARE(c.verdict, verdict);
        QCOMPARE(c.message, message);
    }

    // An empty result means that the whole text can be written. "œ" and the curly apostrophe exist
    // in Windows-1252, though not in Latin-1, and must pass. The dog takes two QChars in a QString
    // and has to come back whole, not as half of a surrogate pair.
    void unwritableCharacters() {
        QCOMPARE(firstUnwritable(QString::fromUtf8("Un cœur à l’été")), QString());
        QCOMPARE(firstUnwritable(QString::fromUtf8("Le (chien) 🐶 jappe")), QString::fromUtf8("🐶"));
        QCOMPARE(firstUnwritable(QString::fromUtf8("Łukasz")), QString::fromUtf8("Ł"));
    }
};

// These checks work on plain values, so a core application without a screen is enough.
QTEST_GUILESS_MAIN(TestSentenceCheck)
#include "tst_sentencecheck.moc"
