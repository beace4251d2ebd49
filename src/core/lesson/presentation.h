#pragma once
// How a word's sentence is presented: the word becomes a gap of "#", the text is cut into lines
// that fit the activity's sentence width, and the answer row starts with one or two hint letters.
// No drawing here: the lesson screen measures text with its own font and passes the measure in.
#include <QByteArray>
#include <functional>

namespace lexi {

// The word the pupil writes: the text between the parentheses of the slot's sentence, at most 15
// characters (the answer rows have no room for more). Empty when the parentheses are missing.
QByteArray presentedWord(const QByteArray& sentence);

// Number of "#" standing for the word. The typing activities (3, 5, 7, 8, 9) put the answer box in
// the gap, so it is three wider than the word (at most 15); the others show a fixed gap of 5 that
// does not give the word's length away.
int gapLength(int activity, int wordLength);

// The sentence with the word replaced by the gap, a blank on each side of it as French typography
// allows (see wordInPlace). The slot's sentence gets a blank at its end first, so that its last
// word is measured like the others.
QByteArray displayedText(const QByteArray& sentence, int gapLength);

// The word (or its gap) put back between the text before and after it, with a blank on each side,
// except where French typography writes it against its neighbour: after an elided article ("l'",
// "qu'", with the straight or the typographic apostrophe, blanks after it dropped), before a
// closing mark ",", ".", "…", ")", "]", "}" (blanks before it dropped), and against a hyphen
// the sentence writes against the word. ":", ";", "!", "?" and the closing guillemet keep the
// blank before them.
QByteArray wordInPlace(QByteArray before, const QByteArray& word, QByteArray after);

// The answer box of the typing activities 3, 5, 7, 8 and 9, in design pixels: how many characters
// it accepts and the left edge of the row where the typed letters are drawn. Other activities get
// {0, 0}.
struct AnswerBox {
    int maxLength;
    int answerLeft;
};
AnswerBox answerBoxFor(int activity, int wordLength);

// Left edge of the answer row of the letter grids (activity 1: squares 35 wide, activity 6:
// flowers 41 wide), centred on x = 320; 0 for other activities.
int answerRowLeft(int activity, int letters);

// The sentence as it is read aloud: the word in its place without its parentheses, joined to its
// neighbours as on the screen (wordInPlace), blanks gathered, nothing before or after.
QByteArray spokenSentence(const QByteArray& sentence);

// The first letter of the word, or the first two for a word of more than 7 letters.
QByteArray hintLetters(const QByteArray& word);
// One blank per letter of the word, the hint letters at the start.
QByteArray initialAnswerLetters(const QByteArray& word);

struct SentenceLayout {
    QByteArray fullText; // every line, CR LF after each line that was cut
    QByteArray lines[4]; // the first four lines (a typing activity has four line labels)
    int lineCount = 0;
    int gapLine = -1;    // line holding the gap, -1 when none does
    double gapLeft = 0;  // width of that line's text before the gap, in the measure's units
};

// Cuts text into lines no wider than limit. A line grows a word (up to and including the next
// blank) at a time and ends before the word that makes it as wide as the limit or wider, but
// always takes at least one word. At each cut, in this order: an elided article (line ending with
// "'") moves to the next line with the word it belongs to; an opening "«" moves to the next line;
// and "»", ".", ",", ":", "?", ";", "!", "$", "%" never start a line but end the previous one.
SentenceLayout cutSentence(const QByteArray& text, const QByteArray& gap, double limit,
                           const std::function<double(const QByteArray&)>& width);

} // namespace lexi
