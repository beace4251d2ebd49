#pragma once
// The sentence bank "phrases.mot": one 80-character record per word, the word between "(" and ")".
// A word's number is the index of its record; records are never moved or removed.
#include <QByteArray>
#include <vector>

namespace lexi {

inline constexpr int kSentenceRecord = 80;

// The 80 characters of record w ("" beyond the end of the bank).
QByteArray sentenceOf(const QByteArray& bank, int w);
// Text between the first "(" and the next ")"; ok=false when either is missing.
QByteArray wordOfSentence(const QByteArray& sentence, bool* ok = nullptr);

struct BankWord {
    QByteArray word;
    int number = 0;
};
// Words in record order, found by scanning for "(" then ")"; a "(" without ")" moves the scan on
// by 10 characters.
std::vector<BankWord> scanBankWords(const QByteArray& bank);

// 0-based record number holding "(" + word + ")", or -1.
int recordOfWord(const QByteArray& bank, const QByteArray& word);
// Appends a record after the last word (extending with blank records as needed); returns its number.
int addSentence(QByteArray& bank, const QByteArray& sentence);
void replaceSentence(QByteArray& bank, int record, const QByteArray& sentence);
QByteArray padRecord(const QByteArray& sentence);

// Whether the bank can be the program's: whole records, each holding a word between "(" and ")",
// as the sentence editor and the generator write them. A bank damaged in place (random bytes)
// fails this; an empty one too.
bool sentenceBankIsSound(const QByteArray& bank);

} // namespace lexi
