#pragma once
// The one order of the editors' word lists, in which the bundled levels are written too: French
// alphabetical order, capitals and small letters alike, and byte order between words that order
// holds equal. A level saved by the editor follows it, so that a level opened and saved unchanged
// keeps its bytes.
#include "core/data/sentencebank.h"

#include <QByteArray>
#include <vector>

namespace lexi {

// Negative, 0 or positive; 0 only for the same bytes.
int compareWords(const QByteArray& a, const QByteArray& b);
inline bool wordBefore(const QByteArray& a, const QByteArray& b) { return compareWords(a, b) < 0; }

// The words in that order; words of the same text by their number.
std::vector<BankWord> sortedWords(std::vector<BankWord> words);

} // namespace lexi
