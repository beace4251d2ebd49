#pragma once
// Checking an answer and keeping score: a word answered right without help at its first showing is
// acquired at once; after a help it must be written right without help 2 (or 3) times in a row.
// Helps lower the word's status and are counted for the lesson's envelopes.
#include <QByteArray>

namespace lexi {

// The lesson screen's own values that the check reads and changes (they live as long as the
// screen; the rest is shared state).
struct LessonScreenState {
    int WordSlot = 0;            // slot of the word on screen
    int WordHelps = 0;           // helps given on that word since it was shown
    QByteArray AnswerLetters;    // the answer built by clicks (activities 1, 4, 6, 10)
    int AnswerLeft = 0;          // left edge of the answer row, design pixels
    int SentenceWidth = 0;       // width of a sentence line, design pixels
    double CheckBlockedUntil = 0; // clock time before which a new press is refused
};

enum class PressResult {
    Ignored, // the engine is busy: the press does nothing
    Blocked, // a second press within 2 seconds: only the button is redrawn
    Judge,   // the answer is to be judged; InputBusy is now set
};

// A press on "Continue" at clock time now. A press on a word with no help yet counts as a word
// written today, even when it is refused as a double press.
PressResult beginCheck(LessonScreenState& s, double now);

// Comparisons are exact (case and accents count). The click activities 1, 4 and 6 compare the
// answer row as it is, the tables (10) without blanks at either end; the typing activities (2, 3, 5, 7,
// 8, 9) compare the trimmed text and also accept the spelling of the sentence bank, so a pupil who
// types the circumflex that the NoCircumflex setting removed is not punished for it.
bool answerIsRight(int activity, const QByteArray& answer, const QByteArray& slotWord,
                   const QByteArray& slotWordAsStored);

// A right answer: with no help on this showing, one more success in the word's run, or the word
// acquired when the run is long enough (never while a lesson is being repeated). Then the lesson
// moves to the next word.
void scoreRight(LessonScreenState& s);
// A wrong answer: a help on this word, recorded for the lesson's envelopes; the status drops by one
// (not below "0") and the run starts again. Returns the word, for the message panel; InputBusy
// stays set until the panel closes.
QByteArray scoreWrong(LessonScreenState& s);

// Helps allowed in a lesson for the setting HelpLimitChoice (0..3); the default 8 otherwise.
int helpLimitFor(int helpLimitChoice);

} // namespace lexi
