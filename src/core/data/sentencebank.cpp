/*
 * Treats the bank as one byte string in which record w starts at byte w * 80. Reading and
 * replacing go by that offset, while searching and counting go by the brackets around the words.
 * The two agree as long as each record holds exactly one bracketed word, which sentenceBankIsSound
 * checks only in part: it wants at least one.
 */
#include "core/data/sentencebank.h"

namespace lexi {

QByteArray sentenceOf(const QByteArray& bank, int w) {
    if (w < 0) return {};
    // mid() gives an empty array past the end, so only negative numbers need the test above.
    return bank.mid(qsizetype(w) * kSentenceRecord, kSentenceRecord);
}

QByteArray wordOfSentence(const QByteArray& sentence, bool* ok) {
    const qsizetype open = sentence.indexOf('(');
    const qsizetype close = open < 0 ? -1 : sentence.indexOf(')', open + 1);
    if (ok) *ok = close >= 0;
    if (close < 0) return {};
    return sentence.mid(open + 1, close - open - 1);
}

std::vector<BankWord> scanBankWords(const QByteArray& bank) {
    std::vector<BankWord> words;
    qsizetype from = 0;
    int n = 0;
    while (true) {
        const qsizetype open = bank.indexOf('(', from);
        if (open < 0) break;
        const qsizetype close = bank.indexOf(')', open + 1);
        if (close < 0) {
            from = open + 10;
            continue;
        }
        // The number counts the words found so far and is not worked out from the byte position.
        words.push_back({bank.mid(open + 1, close - open - 1), n++});
        from = close + 1;
    }
    return words;
}

int recordOfWord(const QByteArray& bank, const QByteArray& word) {
    // Both brackets are part of the search, so "chat" does not match "(chats)". A hit at byte 165
    // gives record 165 / 80 = 2.
    const qsizetype p = bank.indexOf("(" + word + ")");
    return p < 0 ? -1 : int(p / kSentenceRecord);
}

QByteArray padRecord(const QByteArray& sentence) {
    return sentence.left(kSentenceRecord).leftJustified(kSentenceRecord, ' ');
}

int addSentence(QByteArray& bank, const QByteArray& sentence) {
    // With three words the new record is 3, and the bank is extended to at least 320 bytes before
    // the write.
    const int record = int(scanBankWords(bank).size());
    while (bank.size() < qsizetype(record + 1) * kSentenceRecord)
        bank += QByteArray(kSentenceRecord, ' ');
    replaceSentence(bank, record, sentence);
    return record;
}

void replaceSentence(QByteArray& bank, int record, const QByteArray& sentence) {
    // The padded text is exactly 80 bytes, so the records after it keep their offsets.
    bank.replace(qsizetype(record) * kSentenceRecord, kSentenceRecord, padRecord(sentence));
}

bool sentenceBankIsSound(const QByteArray& bank) {
    if (bank.isEmpty() || bank.size() % kSentenceRecord != 0) return false;
    for (qsizetype r = 0; r < bank.size(); r += kSentenceRecord) {
        const QByteArray record = bank.mid(r, kSentenceRecord);
        const qsizetype open = record.indexOf('(');
        const qsizetype close = open < 0 ? -1 : record.indexOf(')', open);
        // One test refuses three cases: no "(", no ")" after it (close is -1), and an empty "()".
        if (close <= open + 1) return false;
    }
    return true;
}

} // namespace lexi
