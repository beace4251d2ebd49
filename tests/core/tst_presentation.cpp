/*
 * Checks how a stored sentence, its word marked by parentheses, becomes what a lesson says and
 * shows: the spoken sentence, the word itself, the text with a run of # in the word's place, the
 * room for the answer, and the cut into lines. The text from displayedText ends in a blank and
 * goes on to cutSentence, which measures it with the function it is handed. No state passes from
 * one test to another. Each slot ending in _data fills the table that the slot of the same name
 * then runs through, row by row.
 */
#include "testutil.h"

#include "core/lesson/presentation.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

namespace {
// Every character 10 units wide, so that each cut can be worked out by hand.
double tenPerCharacter(const QByteArray& text) { return 10.0 * double(text.size()); }
} // namespace

class TestPresentation : public QObject {
    Q_OBJECT
private slots:
    // What the speaker reads: the word in its sentence, as a sentence.
    void spokenSentence_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("spoken");
        QTest::newRow("word in the middle") << QByteArray("Voici le (chat) du jour.") << QByteArray("Voici le chat du jour.");
        QTest::newRow("word first, accents kept")
            << cp("(École) et maison.") << cp("École et maison.");
        QTest::newRow("elided article") << QByteArray("Il mange l'(orange).") << QByteArray("Il mange l'orange.");
        // Three rules meet here: the ends are trimmed, a run of blanks shrinks to one, and the
        // blanks just inside the parentheses go away with them. The next row shows that a line
        // break counts as a blank too.
        QTest::newRow("blanks around and inside")
            << QByteArray("  Le  ( chien )  court. ") << QByteArray("Le chien court.");
        QTest::newRow("line break of a long sentence")
            << QByteArray("Le (bateau)\r\nflotte.") << QByteArray("Le bateau flotte.");
        QTest::newRow("nothing") << QByteArray() << QByteArray();
    }
    void spokenSentence() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, spoken);
        // The lexi:: prefix is needed: inside the class the plain name finds this slot, which
        // takes no argument and hides the function under test.
        QCOMPARE(lexi::spokenSentence(stored), spoken);
    }

    void gapAndAnswerBox_data() {
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("answerLeft");
        // In the activities with an answer box the gap is the word's length plus 3, at most 15, so
        // 9 letters give 12 and 13 give 15. The box takes as many characters as the gap. Here each
        // further character moves its left edge 21 units: a gap of 12 starts at 67, one of 15 at
        // 67 - 3 * 21 = 4.
        QTest::newRow("panel, 9 letters") << 3 << 9 << 12 << 12 << 67;
        QTest::newRow("panel, 13 letters: 15 not 16") << 3 << 13 << 15 << 15 << 4;
        QTest::newRow("balloons, 4 letters") << 5 << 4 << 7 << 7 << 172;
        QTest::newRow("ducks, 15 letters") << 8 << 15 << 15 << 15 << 4;
        // Halves round to the even neighbour: 32.5 becomes 32 and, in the next row, 11.5 becomes
        // 12. Rounding halves up would give 33 here, so a plain "add 0.5 and cut" does not pass.
        QTest::newRow("bingo, 9 letters: half of 65 rounds to 32") << 7 << 9 << 12 << 12 << 32;
        QTest::newRow("bingo, 11 letters: half of 23 rounds to 12") << 7 << 11 << 14 << 14 << 12;
        QTest::newRow("bingo, 8 letters") << 7 << 8 << 11 << 11 << 43;
        QTest::newRow("fir tree, 4 letters") << 9 << 4 << 7 << 7 << 369;
        QTest::newRow("fir tree, 12 letters: kept off the tree") << 9 << 12 << 15 << 15 << 292;
        QTest::newRow("fir tree, 10 letters") << 9 << 10 << 13 << 13 << 297;
        // From here on the gap is 5 whatever the word's length, and a maxLength of 0 goes with the
        // lack of an answer box.
        QTest::newRow("hidden drawing: fixed gap") << 1 << 9 << 5 << 0 << 0;
        QTest::newRow("crane: fixed gap") << 2 << 12 << 5 << 0 << 0;
        QTest::newRow("puzzle: fixed gap") << 4 << 3 << 5 << 0 << 0;
        QTest::newRow("flowers: fixed gap") << 6 << 9 << 5 << 0 << 0;
        QTest::newRow("tables: fixed gap") << 10 << 14 << 5 << 0 << 0;
    }
    void gapAndAnswerBox() {
        QFETCH(int, activity);
        QFETCH(int, letters);
        QFETCH(int, gap);
        QFETCH(int, maxLength);
        QFETCH(int, answerLeft);
        QCOMPARE(gapLength(activity, letters), gap);
        const AnswerBox box = answerBoxFor(activity, letters);
        QCOMPARE(box.maxLength, maxLength);
        QCOMPARE(box.answerLeft, answerLeft);
    }

    void answerRowOfTheLetterGrids_data() {
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("left");
        // A letter more moves the row 17.5 units to the left in this grid and 20.5 in the flowers.
        // The exact halves again go to the even number: 247.5 up to 248, but 212.5 down to 212.
        QTest::newRow("squares, 4 letters: 247.5 rounds to 248") << 1 << 4 << 248;
        QTest::newRow("squares, 6 letters: 212.5 rounds to 212") << 1 << 6 << 212;
        QTest::newRow("squares, 5 letters") << 1 << 5 << 230;
        QTest::newRow("flowers, 4 letters: 235.5 rounds to 236") << 6 << 4 << 236;
        QTest::newRow("flowers, 5 letters") << 6 << 5 << 215;
        QTest::newRow("not a grid") << 3 << 5 << 0;
    }
    void answerRowOfTheLetterGrids() {
        QFETCH(int, activity);
        QFETCH(int, letters);
        QFETCH(int, left);
        QCOMPARE(answerRowLeft(activity, letters), left);
    }

    void hints_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("hint");
        QTest::addColumn<QByteArray>("answer");
        // The second hint letter comes at 8 letters, not before. The starting answer is the hint
        // filled with blanks to the word's length: 1 + 6 for "chapeau", 2 + 6 for the next word.
        QTest::newRow("7 letters: one hint letter") << QByteArray("chapeau") << QByteArray("c") << QByteArray("c      ");
        QTest::newRow("8 letters: two") << cp("éléphant") << cp("él") << cp("él      ");
        QTest::newRow("one letter") << QByteArray("a") << QByteArray("a") << QByteArray("a");
        QTest::newRow("two letters") << QByteArray("il") << QByteArray("i") << QByteArray("i ");
    }
    void hints() {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, hint);
        QFETCH(QByteArray, answer);
        QCOMPARE(hintLetters(word), hint);
        QCOMPARE(initialAnswerLetters(word), answer);
    }

    void wordAndDisplayedText_data() {
        QTest::addColumn<QByteArray>("sentence");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("text");
        // The gap follows the number passed in, not the word: four letters, five marks. It has two
        // blanks on each side where the sentence has one, and the whole text ends in a blank.
        QTest::newRow("word in the middle") << QByteArray("Le chat (dort) bien.") << 5 << QByteArray("dort")
                                            << QByteArray("Le chat  #####  bien. ");
        // An elided article takes no blank before the gap and a full stop none after it.
        QTest::newRow("after an elided article") << QByteArray("Il a vu l'(arbre).") << 8 << QByteArray("arbre")
                                                 << QByteArray("Il a vu l'########. ");
        QTest::newRow("word first") << cp("(Noël) arrive.") << 7 << cp("Noël") << QByteArray(" #######  arrive. ");
        // The presented word stops at 15 characters, the same limit as the longest gap.
        QTest::newRow("long word cut to 15") << QByteArray("Un mot (anticonstitutionnellement).") << 15
                                             << QByteArray("anticonstitutio") << QByteArray("Un mot  ###############. ");
        // Without parentheses the word is empty and the sentence stays whole, still with the blank
        // at its end.
        QTest::newRow("no parentheses") << QByteArray("Pas de mot.") << 5 << QByteArray() << QByteArray("Pas de mot. ");
    }

    // The word or its gap against its neighbours, as French typography writes them: joined to an
    // elided article and to a closing mark, a blank before ":", ";", "!", "?" and "»".
    void wordAgainstItsNeighbours_data() {
        QTest::addColumn<QByteArray>("sentence");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("spoken");
        // The bytes are Windows-1252: \x92 is the apostrophe, \x85 the ellipsis, \xab and \xbb the
        // guillemets. One literal is split after \x92 because a hexadecimal escape runs on through
        // every hexadecimal digit, and the "e" of "elle" would be taken into it.
        const struct {
            const char* name;
            const char* sentence;
            // Before "!" the shown text tells the two spellings apart: two blanks if the sentence
            // has one there, one blank if it has none. The spoken text has a single blank in both
            // cases.
            const char* shown;
            const char* spoken;
        } rows[] = {
            {"elided article", "Papa change l'(ampoule) de la lampe.", "Papa change l'#####  de la lampe. ",
             "Papa change l'ampoule de la lampe."},
            {"elided article starting the sentence", "L'(avion) vole.", "L'#####  vole. ", "L'avion vole."},
            {"typographic apostrophe", "Il faut qu\x92(elle) parte.", "Il faut qu\x92#####  parte. ",
             "Il faut qu\x92" "elle parte."},
            {"blank after the apostrophe dropped", "Voici l' (arbre) vert.", "Voici l'#####  vert. ",
             "Voici l'arbre vert."},
            {"full stop", "Je range mon (sac).", "Je range mon  #####. ", "Je range mon sac."},
            {"comma", "Le soir, mon (chat), il dort.", "Le soir, mon  #####, il dort. ",
             "Le soir, mon chat, il dort."},
            {"blank before a comma dropped", "Un (chat) , un chien.", "Un  #####, un chien. ",
             "Un chat, un chien."},
            {"ellipsis", "Il y avait un (loup)\x85", "Il y avait un  #####\x85 ", "Il y avait un loup\x85"},
            {"both sides", "C'est l'(orage).", "C'est l'#####. ", "C'est l'orage."},
            {"exclamation keeps its blank", "Quelle belle (f\xeate) !", "Quelle belle  #####  ! ",
             "Quelle belle f\xeate !"},
            {"exclamation written against the word", "Quelle belle (f\xeate)!", "Quelle belle  ##### ! ",
             "Quelle belle f\xeate !"},
            {"colon keeps its blank", "Il fait (chaud) : attention !", "Il fait  #####  : attention ! ",
             "Il fait chaud : attention !"},
            {"question mark", "O\xf9 est le (chat) ?", "O\xf9 est le  #####  ? ", "O\xf9 est le chat ?"},
            {"closing guillemet keeps its blank", "Il dit \xab (bonjour) \xbb.", "Il dit \xab  #####  \xbb. ",
             "Il dit \xab bonjour \xbb."},
            {"hyphen written against the word", "(Vas)-tu au parc ?", " #####-tu au parc ? ", "Vas-tu au parc ?"},
            {"a dash between blanks is no hyphen", "Le (chat) - dit-il - dort.", "Le  #####  - dit-il - dort. ",
             "Le chat - dit-il - dort."},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << QByteArray(r.sentence) << QByteArray(r.shown) << QByteArray(r.spoken);
    }
    void wordAgainstItsNeighbours() {
        QFETCH(QByteArray, sentence);
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, spoken);
        // The gap is fixed at 5, so the number of marks in the expected texts says nothing about
        // the word.
        QCOMPARE(displayedText(sentence, 5), shown);
        QCOMPARE(lexi::spokenSentence(sentence), spoken);
    }
    void wordAndDisplayedText() {
        QFETCH(QByteArray, sentence);
        QFETCH(int, gap);
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, text);
        QCOMPARE(presentedWord(sentence), word);
        QCOMPARE(displayedText(sentence, gap), text);
    }

    void lineCutting_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QByteArray>("fullText");
        QTest::addColumn<int>("gapLine");
        QTest::addColumn<double>("gapLeft");
        // When the article is carried down, the line it leaves keeps its last blank, "Il regarde
        // ", unlike a line cut in the ordinary way. This text has no gap, hence -1 and 0.
        QTest::newRow("an elided article goes down with its word")
            << QByteArray("Il regarde l' arbre. ") << 150.0 << QList<QByteArray>{"Il regarde ", "l'arbre."}
            << QByteArray("Il regarde \r\nl'arbre.") << -1 << 0.0;
        // The gap's left edge is the width of what precedes it on its own line: "l'" is 20 here.
        // In the next row everything stays on one line and "Il regarde l'" gives 130.
        QTest::newRow("gap after l' never separated from it")
            << displayedText("Il regarde l'(arbre).", 5) << 150.0 << QList<QByteArray>{"Il regarde", "l'#####."}
            << QByteArray("Il regarde\r\nl'#####.") << 1 << 20.0;
        QTest::newRow("same sentence, room for it") << displayedText("Il regarde l'(arbre).", 5) << 300.0
                                                    << QList<QByteArray>{"Il regarde l'#####."}
                                                    << QByteArray("Il regarde l'#####.") << 0 << 130.0;
        // "Tu vois ##### " is 140 wide and fits, but the comma and its blank would bring it to
        // 160. The comma may not start a line, so it joins the gap above and loses the blank
        // between them.
        QTest::newRow("comma pulled back") << QByteArray("Tu vois ##### , dit Paul. ") << 150.0
                                           << QList<QByteArray>{"Tu vois #####,", "dit Paul."}
                                           << QByteArray("Tu vois #####,\r\ndit Paul.") << 0 << 80.0;
        // The mark is pulled back without a new check of the width: the first line ends up 190
        // wide, equal to the limit, which would otherwise call for a cut.
        QTest::newRow("closing guillemet pulled back")
            << cp("Il a crié « ##### » puis rien. ") << 190.0 << QList<QByteArray>{cp("Il a crié « #####»"), "puis rien."}
            << cp("Il a crié « #####»\r\npuis rien.") << 0 << 120.0;
        // The first line would be "Il a dit « " once the gap no longer fits, 170 against 150. An
        // opening guillemet may not end a line, so it goes down and puts the gap at 20.
        QTest::newRow("opening guillemet goes down")
            << cp("Il a dit « ##### » . ") << 150.0 << QList<QByteArray>{"Il a dit ", cp("« ##### » .")}
            << cp("Il a dit \r\n« ##### » .") << 1 << 20.0;
        QTest::newRow("several marks pulled back") << QByteArray("Tu es ##### ?! Oui. ") << 150.0
                                                   << QList<QByteArray>{"Tu es #####?!", "Oui."}
                                                   << QByteArray("Tu es #####?!\r\nOui.") << 0 << 60.0;
        // Pulling the last mark back leaves nothing for a second line. The full text still ends
        // with the line break already made, but the count is 1, so the count cannot be had by
        // counting breaks.
        QTest::newRow("a mark at the end makes no empty line")
            << cp("Où est le ##### ? ") << 170.0 << QList<QByteArray>{cp("Où est le #####?")}
            << cp("Où est le #####?\r\n") << 0 << 100.0;
        QTest::newRow("word wider than the limit alone on its line")
            << QByteArray("Un anticonstitutionnellement mot. ") << 50.0
            << QList<QByteArray>{"Un", "anticonstitutionnellement", "mot."}
            << QByteArray("Un\r\nanticonstitutionnellement\r\nmot.") << -1 << 0.0;
        // The width includes the blank after the last word: "ab cd " is 60, which is cut at a
        // limit of 60 and fits at 61.
        QTest::newRow("as wide as the limit: cut") << QByteArray("ab cd ") << 60.0 << QList<QByteArray>{"ab", "cd"}
                                                   << QByteArray("ab\r\ncd") << -1 << 0.0;
        QTest::newRow("narrower than the limit: one line") << QByteArray("ab cd ") << 61.0 << QList<QByteArray>{"ab cd"}
                                                           << QByteArray("ab cd") << -1 << 0.0;
        // Only four lines are stored, while lineCount, gapLine and fullText take in the fifth. A
        // gapLine of 4 is therefore past the last stored line and must be checked before it is
        // used as an index.
        QTest::newRow("five lines, four kept") << QByteArray("aa bb cc dd ##### ") << 40.0
                                               << QList<QByteArray>{"aa", "bb", "cc", "dd", "#####"}
                                               << QByteArray("aa\r\nbb\r\ncc\r\ndd\r\n#####") << 4 << 0.0;
    }
    void lineCutting() {
        QFETCH(QByteArray, text);
        QFETCH(double, limit);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QByteArray, fullText);
        QFETCH(int, gapLine);
        QFETCH(double, gapLeft);
        const SentenceLayout layout = cutSentence(text, "#####", limit, tenPerCharacter);
        QCOMPARE(layout.fullText, fullText);
        QCOMPARE(layout.lineCount, int(lines.size()));
        // All four places are looked at, so those past the last line must be empty.
        for (int k = 0; k < 4; ++k) QCOMPARE(layout.lines[k], k < lines.size() ? lines[k] : QByteArray());
        QCOMPARE(layout.gapLine, gapLine);
        QCOMPARE(layout.gapLeft, gapLeft);
    }

    void lonelyOpeningGuillemetDoesNotLoop() {
        // The guillemet cannot leave a line it is alone on; the cut still ends.
        const SentenceLayout layout = cutSentence(cp("« anticonstitutionnellement » "), "#####", 40.0, tenPerCharacter);
        // Carrying the guillemet down would leave an empty line and the same text to cut again, so
        // it stays alone on its line. The closing one is pulled back behind the long word, which
        // again leaves a break at the end that counts for no line.
        QCOMPARE(layout.fullText, cp("«\r\nanticonstitutionnellement»\r\n"));
        QCOMPARE(layout.lineCount, 2);
    }
};

// The guiless main needs no display: widths come from tenPerCharacter, not from a font.
QTEST_GUILESS_MAIN(TestPresentation)
#include "tst_presentation.moc"
