#pragma once
// The sentence editor's checks of a sentence before it goes into the bank, in the order the
// editor makes them, with their messages; and the refusal of a character the bank's code page
// cannot hold.
#include <QByteArray>
#include <QString>
#include <functional>

namespace lexi {

inline constexpr int kMinSentence = 20;
inline constexpr int kMinWord = 2;
inline constexpr int kMaxWord = 15;

enum class SentenceVerdict {
    Accepted,
    Abandoned,          // an empty sentence for a new word: nothing is written, nothing said
    Empty,              // 1
    TooShort,           // 2
    NoParentheses,      // 3
    SeveralParentheses, // 4
    WordHasSentence,    // 5
    WordLength,         // 6
    ForbiddenCharacter, // 7
};

struct SentenceCheck {
    SentenceVerdict verdict = SentenceVerdict::Accepted;
    QByteArray word;    // the word between the parentheses (when there is one)
    QByteArray message; // the warning, empty when none is shown
};

// `sentence` is the trimmed box; `listed` tells whether the word list holds a word.
SentenceCheck checkSentence(const QByteArray& sentence, const QByteArray& currentWord, bool newWord,
                            const std::function<bool(const QByteArray&)>& listed, const QByteArray& crlf);

// The first character (a surrogate pair counts as one) that Windows-1252 cannot write; "" when
// there is none.
QString firstUnwritable(const QString& text);
// "<what> contient le caractère « c », que le logiciel ne peut pas enregistrer."
QString unwritableText(const QString& what, const QString& character);

} // namespace lexi
