#pragma once
// The level editor without a window: the bank's words in the editors' order, a level file opened
// into its two lists, the lists merged back into the file's records, and the chooser's counts.
// A list row is the word's rank in the order of all words, so the three lists share one order.
#include "core/data/levelfile.h"
#include "core/data/sentencebank.h"

#include <QByteArray>
#include <vector>

namespace lexi {

class WordCatalogue {
public:
    WordCatalogue() = default;
    // Every word of the bank (as many as it holds), sorted in the editors' order.
    explicit WordCatalogue(const QByteArray& bank);
    int size() const { return int(m_sorted.size()); }
    const BankWord& at(int rank) const { return m_sorted[size_t(rank)]; }
    const std::vector<BankWord>& sorted() const { return m_sorted; }
    // Rank of word number n, -1 when there is no such word.
    int rankOfNumber(int number) const;
    // Rank of the first row holding exactly this word, -1 when none does.
    int findWord(const QByteArray& word) const;

private:
    std::vector<BankWord> m_sorted;
    std::vector<int> m_rankOfNumber;
};

struct LevelLists {
    QByteArray title;           // trimmed
    std::vector<int> mandatory; // ranks, in order
    std::vector<int> optional;
};

// A level file as the editor opens it: records with a number that is blank, negative, not a
// number or not below the number of words are dropped. A missing file gives empty lists.
LevelLists openLevelLists(const WordCatalogue& words, const QByteArray& file);

// The records of a save: the lists walked with the words in their common order; a word in both
// lists is saved once, as mandatory; a word repeated in a list once; a word listed once per
// sentence with the number of its first row. The ranks must be in order.
LevelContent mergeLevelLists(const WordCatalogue& words, const QByteArray& title, const std::vector<int>& mandatory,
                             const std::vector<int>& optional);

// Words of a level file of that length: (length - 25) div 5, never below 0.
int levelRecordCount(qint64 fileLength);
// "Niveau 7 (12) ........."
QByteArray chooserLabel(int level, int count);

} // namespace lexi
