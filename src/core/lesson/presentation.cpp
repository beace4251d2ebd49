#include "core/lesson/presentation.h"

#include "core/codec.h"
#include "core/state/random.h"

namespace lexi {

namespace {
bool isTypingActivity(int activity) {
    return activity == 3 || activity == 5 || activity == 7 || activity == 8 || activity == 9;
}

const QByteArray kNeverStartsALine = "\xbb.,:?;!$%";

// Marks written against the word before them in French: no blank between the word and them.
// ":", ";", "!", "?" and "»" take a blank before them and are not here.
const QByteArray kClosingMarks = ",.\x85)]}";

// The straight apostrophe and the typographic one.
bool isApostrophe(char c) { return c == '\'' || c == '\x92'; }
} // namespace

QByteArray presentedWord(const QByteArray& sentence) {
    const qsizetype open = sentence.indexOf('(');
    const qsizetype close = open < 0 ? -1 : sentence.indexOf(')', open + 1);
    if (close < 0) return {};
    return sentence.mid(open + 1, close - open - 1).left(15);
}

int gapLength(int activity, int wordLength) {
    if (!isTypingActivity(activity)) return 5;
    return qMin(wordLength + 3, 15);
}

QByteArray displayedText(const QByteArray& sentence, int gapLength) {
    const QByteArray text = sentence + ' ';
    const qsizetype open = text.indexOf('(');
    const qsizetype close = open < 0 ? -1 : text.indexOf(')', open + 1);
    if (close < 0) return text;
    return wordInPlace(text.left(open), QByteArray(gapLength, '#'), text.mid(close + 1));
}

QByteArray wordInPlace(QByteArray before, const QByteArray& word, QByteArray after) {
    const QByteArray beforeEnd = trimRightBlanks(before);
    const bool elided = !beforeEnd.isEmpty() && isApostrophe(beforeEnd.back());
    // A hyphen joins only where the sentence itself writes it against the word ("dis-(moi)").
    if (elided || before.endsWith('-'))
        before = beforeEnd;
    else
        before += ' ';
    const QByteArray afterStart = trimLeftBlanks(after);
    if ((!afterStart.isEmpty() && kClosingMarks.contains(afterStart.front())) || after.startsWith('-'))
        after = afterStart;
    else
        after.prepend(' ');
    return before + word + after;
}

AnswerBox answerBoxFor(int activity, int wordLength) {
    if (!isTypingActivity(activity)) return {0, 0};
    const int n = gapLength(activity, wordLength);
    switch (activity) {
    case 7: // the bingo card leaves the left half of the screen to the sentence
        return {n, int(roundHalfEven((317 - 21 * n) / 2.0))};
    case 9: // the fir tree stands on the left; long words must not run into it
        return {n, qMax(453 - 12 * n, 292)};
    default:
        return {n, 319 - 21 * n};
    }
}

int answerRowLeft(int activity, int letters) {
    int pitch = 0;
    if (activity == 1) pitch = 35;
    else if (activity == 6) pitch = 41;
    else return 0;
    const int rowWidth = pitch * letters + 5;
    return int(roundHalfEven(320 - rowWidth / 2.0));
}

QByteArray hintLetters(const QByteArray& word) { return word.left(word.size() > 7 ? 2 : 1); }

QByteArray initialAnswerLetters(const QByteArray& word) {
    QByteArray answer(word.size(), ' ');
    const QByteArray hint = hintLetters(word);
    answer.replace(0, hint.size(), hint);
    return answer;
}

SentenceLayout cutSentence(const QByteArray& text, const QByteArray& gap, double limit,
                           const std::function<double(const QByteArray&)>& width) {
    SentenceLayout layout;
    QByteArray rest = text;
    while (!trimBlanks(rest).isEmpty()) {
        QByteArray line;
        bool cut = false;
        qsizetype taken = 0; // the line so far: rest.left(taken), ending at a blank
        while (true) {
            const qsizetype blank = rest.indexOf(' ', taken);
            if (blank < 0) {
                line = trimBlanks(rest);
                rest.clear();
                break;
            }
            if (taken > 0 && width(rest.left(blank + 1)) >= limit) {
                line = trimBlanks(rest.left(taken));
                rest = trimLeftBlanks(rest.mid(taken));
                cut = true;
                break;
            }
            taken = blank + 1;
        }
        if (cut) {
            // "l'" belongs with the word after it (often the gap itself), and an opening
            // guillemet with the quotation; neither may empty the line, or the same cut would
            // come back forever.
            if (line.endsWith('\'') && line.size() > 2) {
                rest.prepend(line.right(2));
                line.chop(2);
            }
            if (line.endsWith('\xab') && line.size() > 1) {
                line.chop(1);
                rest.prepend("\xab ");
            }
            while (!rest.isEmpty() && kNeverStartsALine.contains(rest[0])) {
                line += rest[0];
                rest.remove(0, 1);
            }
        }
        const qsizetype at = gap.isEmpty() ? -1 : line.indexOf(gap);
        if (at >= 0 && layout.gapLine < 0) {
            layout.gapLine = layout.lineCount;
            layout.gapLeft = width(line.left(at));
        }
        layout.fullText += line;
        if (cut) layout.fullText += "\r\n";
        if (layout.lineCount < 4) layout.lines[layout.lineCount] = line;
        ++layout.lineCount;
    }
    return layout;
}

QByteArray spokenSentence(const QByteArray& sentence) {
    // The word joins its sentence as it is shown: "l'orange", "chat,", never "l' orange".
    QByteArray text = sentence;
    const qsizetype open = text.indexOf('(');
    const qsizetype close = open < 0 ? -1 : text.indexOf(')', open + 1);
    if (close >= 0)
        text = wordInPlace(text.left(open), trimBlanks(text.mid(open + 1, close - open - 1)), text.mid(close + 1));
    QByteArray out;
    out.reserve(text.size());
    bool blank = false;
    for (char c : text) {
        if (c == '(' || c == ')') continue;
        // Line breaks and tabs are blanks to a voice.
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
            blank = !out.isEmpty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace lexi
