/*
 * Orders words by French collation and settles ties by their bytes. compareWords handles a single
 * pair and sortedWords a whole list through precomputed keys; both rest on the same collator and
 * byteOrder, and a change to one must be matched in the other or their orders part.
 */
#include "core/management/wordorder.h"

#include "core/codec.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace lexi {

namespace {
const QCollator& collator() {
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::French, QLocale::France));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

int byteOrder(const QByteArray& a, const QByteArray& b) {
    // Unsigned bytes, so that accented letters come after the plain ones.
    const int n = int(std::min(a.size(), b.size()));
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i]) return code(a[i]) < code(b[i]) ? -1 : 1;
    // When one word begins the other, the shorter comes first: "chat" before "chats".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}
} // namespace

int compareWords(const QByteArray& a, const QByteArray& b) {
    if (a == b) return 0;
    const int c = collator().compare(fromCp1252(a), fromCp1252(b));
    return c != 0 ? c : byteOrder(a, b);
}

std::vector<BankWord> sortedWords(std::vector<BankWord> words) {
    // Sort keys make a whole bank quick to order; they compare as the collator does.
    struct Keyed {
        QCollatorSortKey key;
        const BankWord* word;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(words.size());
    // The entries point into words, which must not be resized or reordered until out is filled.
    for (const BankWord& w : words) keyed.push_back({collator().sortKey(fromCp1252(w.word)), &w});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        const int c = x.key.compare(y.key);
        if (c != 0) return c < 0;
        const int b = byteOrder(x.word->word, y.word->word);
        if (b != 0) return b < 0;
        // std::sort does not keep equal elements in their first order; the number makes the result
        // the same each time.
        return x.word->number < y.word->number;
    });
    std::vector<BankWord> out;
    out.reserve(words.size());
    for (const Keyed& k : keyed) out.push_back(*k.word);
    return out;
}

} // namespace lexi
