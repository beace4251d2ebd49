/*
 * Turns a level file's word numbers into rows of one sorted catalogue, and rows back into numbers.
 * WordCatalogue sorts the bank once and keeps a table from number to rank; openLevelLists reads
 * that table, and mergeLevelLists walks the same order to return to numbers. Both must be given
 * the same catalogue, since a rank means something only within it.
 */
#include "core/management/levellists.h"

#include "core/management/wordorder.h"

#include <algorithm>

namespace lexi {

WordCatalogue::WordCatalogue(const QByteArray& bank) {
    const std::vector<BankWord> words = scanBankWords(bank);
    m_sorted = sortedWords(words);
    m_rankOfNumber.assign(words.size(), -1);
    // The reverse of the sort: if word number 7 lands at rank 2, m_rankOfNumber[7] becomes 2.
    for (int r = 0; r < int(m_sorted.size()); ++r) m_rankOfNumber[size_t(m_sorted[size_t(r)].number)] = r;
}

int WordCatalogue::rankOfNumber(int number) const {
    if (number < 0 || number >= int(m_rankOfNumber.size())) return -1;
    return m_rankOfNumber[size_t(number)];
}

int WordCatalogue::findWord(const QByteArray& word) const {
    // Equal words stand together; the first of them is found by bisection in the one order.
    const auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), word,
                                     [](const BankWord& w, const QByteArray& x) { return compareWords(w.word, x) < 0; });
    if (it == m_sorted.end() || it->word != word) return -1;
    return int(it - m_sorted.begin());
}

LevelLists openLevelLists(const WordCatalogue& words, const QByteArray& file) {
    const LevelContent content = parseLevel(file, words.size());
    LevelLists lists;
    lists.title = content.title;
    for (int w : content.mandatory) lists.mandatory.push_back(words.rankOfNumber(w));
    for (int w : content.optional) lists.optional.push_back(words.rankOfNumber(w));
    // mergeLevelLists needs ascending ranks, which the file's order does not promise.
    std::stable_sort(lists.mandatory.begin(), lists.mandatory.end());
    std::stable_sort(lists.optional.begin(), lists.optional.end());
    return lists;
}

LevelContent mergeLevelLists(const WordCatalogue& words, const QByteArray& title, const std::vector<int>& mandatory,
                             const std::vector<int>& optional) {
    LevelContent out;
    out.title = title;
    size_t m = 0, o = 0;
    for (int r = 0; r < words.size(); ++r) {
        const QByteArray& w = words.at(r).word;
        bool found = false, isOptional = false;
        // Entries are matched by word, not by rank, so a word's first row uses up its entries in
        // both lists. With one word at ranks 4 and 5, optional {5} and mandatory {4} both go at r
        // = 4.
        while (o < optional.size() && words.at(optional[o]).word == w) {
            ++o;
            found = isOptional = true;
        }
        // Must follow the optional loop: isOptional cleared last lets mandatory win.
        while (m < mandatory.size() && words.at(mandatory[m]).word == w) {
            ++m;
            found = true;
            isOptional = false;
        }
        if (found) (isOptional ? out.optional : out.mandatory).push_back(words.at(r).number);
    }
    return out;
}

int levelRecordCount(qint64 fileLength) { return fileLength <= kLevelTitle ? 0 : int((fileLength - kLevelTitle) / 5); }

QByteArray chooserLabel(int level, int count) {
    return "Niveau " + QByteArray::number(level) + " (" + QByteArray::number(count) + ") .........";
}

} // namespace lexi
