/*
 * Looks words up directly in the bytes of the table, then turns the picture number into a bank and
 * an index. ShowWordPicture chains the two steps and asks the PictureLookup whether the picture
 * exists.
 */
#include "core/data/wordbank.h"

#include "core/codec.h"

namespace lexi {

int findWordPicture(const QByteArray& wordBank, const QByteArray& word) {
    if (word.isEmpty()) return 0;
    // The leading line end ties the match to the start of a line: "chat" is not found inside
    // "achat".
    const QByteArray needle = "\r\n" + word;
    qsizetype from = 0;
    while (true) {
        const qsizetype p = wordBank.indexOf(needle, from);
        if (p < 0) return 0;
        const qsizetype digits = p + 2 + word.size();
        // The entry matches only when exactly four characters and the line end follow the word.
        if (digits + 6 <= wordBank.size() && wordBank[digits + 4] == '\r' && wordBank[digits + 5] == '\n') {
            bool ok = false;
            const int n = wordBank.mid(digits, 4).toInt(&ok);
            return ok ? n : 0;
        }
        // A longer word such as "chaton0012" fails the test for "chat", so the search goes on
        // after this line end; the next entry's own is still ahead.
        from = p + 2;
    }
}

PictureSlot pictureSlot(int number) {
    const int index = number - 1;
    if (index < 0) return {};
    // 470 gives index 469 of bank 1, and 471 gives index 0 of bank 2.
    if (index < 470) return {1, index};
    if (index < 940) return {2, index - 470};
    return {3, index - 940};
}

PictureSlot ShowWordPicture(qint16& number, QByteArray& word, const QByteArray& wordBank,
                            const PictureLookup& bank) {
    const int incoming = number;
    // Cleared first, so that each early return reports 0.
    number = 0;
    word = trimBlanks(word);
    int picture = 0;
    // A word takes precedence: if it has no entry, the incoming number is not used instead.
    if (!word.isEmpty()) {
        picture = findWordPicture(wordBank, word);
    } else if (incoming > 0) {
        picture = incoming;
    }
    if (picture <= 0) return {};
    const PictureSlot slot = pictureSlot(picture);
    if (slot.bank == 0 || !bank.hasPicture(slot.bank, slot.index)) return {};
    number = -1;
    return slot;
}

bool wordBankIsSound(const QByteArray& wordBank) {
    if (!wordBank.endsWith("\r\n")) return false;
    // The ending checked above ensures that this search and those in the loop find a line end.
    qsizetype line = wordBank.indexOf("\r\n") + 2; // the first line is free
    while (line < wordBank.size()) {
        const qsizetype end = wordBank.indexOf("\r\n", line);
        if (end - line < 5) return false; // a word of one character at least, then four digits
        for (qsizetype i = end - 4; i < end; ++i)
            if (wordBank[i] < '0' || wordBank[i] > '9') return false;
        line = end + 2;
    }
    return true;
}

QByteArray wordBankBytes(const std::vector<std::pair<QByteArray, int>>& entries) {
    // This first line end lets findWordPicture match the first entry too.
    QByteArray out = "\r\n";
    for (const auto& [word, n] : entries) {
        out += word;
        // 7 becomes "0007". Numbers must stay within four digits, since a longer one is not cut
        // and the lookup would miss it.
        out += QByteArray::number(n).rightJustified(4, '0');
        out += "\r\n";
    }
    return out;
}

} // namespace lexi
