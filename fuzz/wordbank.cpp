// The word bank "listemot.mot": read whole at start-up; the lesson screen (and the sentence
// editor) look a word's picture up in it. The generator of the bundled data writes it.
#include "harness.h"
#include "session.h"

#include "core/codec.h"
#include "core/data/sentencebank.h"
#include "core/data/wordbank.h"

#include <QList>

#include <utility>
#include <vector>

using namespace lexi;

namespace lexifuzz {

namespace {

class EveryOtherPicture : public PictureLookup {
public:
    bool hasPicture(int bank, int index) const override { return (bank + index) % 2 == 0; }
};

// What the lesson screen does with a word: its picture, when the bank has one.
void showPicture(const QByteArray& bank, const QByteArray& word) {
    const int n = step("find a word's picture", [&] { return findWordPicture(bank, word); });
    LEXI_FUZZ_CHECK(n >= -999 && n <= 9999, "a picture number is what four characters can write");
    QByteArray shown = " " + word + " ";
    qint16 number = 0;
    const PictureSlot slot = step("show a word's picture",
                                  [&] { return findWordPicture(number, shown, bank, EveryOtherPicture()); });
    LEXI_FUZZ_CHECK(shown == trimBlanks(" " + word + " "), "the word is given back trimmed");
    LEXI_FUZZ_CHECK(number == 0 || number == -1, "the answer says whether a picture was shown");
    if (number == -1) {
        LEXI_FUZZ_CHECK(slot.bank >= 1 && slot.bank <= 3, "a picture shown comes from one of the three banks");
        LEXI_FUZZ_CHECK(pictureNumber(slot.bank, slot.index) == findWordPicture(bank, trimBlanks(word)),
                        "the picture shown is the word's own");
    }
}

} // namespace

std::vector<Seed> seeds() {
    std::vector<std::pair<QByteArray, int>> entries;
    for (const BankWord& w : scanBankWords(sampleSentenceBank())) entries.push_back({w.word, 1 + (w.number * 37) % 1165});
    std::vector<std::pair<QByteArray, int>> few(entries.begin(), entries.begin() + 12);
    few.push_back({"chat", 12});
    few.push_back({"chaton", 34});
    few.push_back({"chat", 56}); // a second entry of a word is never used
    return {{"sample-bank", wordBankBytes(entries)}, {"few-words", wordBankBytes(few)}};
}

void fuzzOne(const QByteArray& data) {
    // The file as it comes, however damaged: every lookup ends with a number or none.
    for (const BankWord& w : scanBankWords(sampleSentenceBank())) {
        if (w.number >= 40) break;
        showPicture(data, w.word);
    }
    const QList<QByteArray> lines = data.split('\n');
    for (qsizetype k = 0; k < lines.size() && k < 40; ++k) showPicture(data, lines[k].left(20));

    // The generator's file, with entries taken from the input: a word (which never holds a line
    // break) and a four-digit number. Looking a word up finds the number of its first entry.
    std::vector<std::pair<QByteArray, int>> entries;
    for (qsizetype k = 0; k < lines.size() && k < 60; ++k) {
        const QByteArray& piece = lines[k];
        QByteArray word = piece;
        word.replace('\r', "");
        entries.push_back({word.left(30), int(qHash(piece) % 10000)});
    }
    const QByteArray bank = step("write a word bank", [&] { return wordBankBytes(entries); });
    for (size_t k = 0; k < entries.size(); ++k) {
        const QByteArray& word = entries[k].first;
        if (word.isEmpty()) continue;
        int expected = entries[k].second;
        for (size_t j = 0; j < k; ++j)
            if (entries[j].first == word) {
                expected = entries[j].second;
                break;
            }
        LEXI_FUZZ_CHECK(findWordPicture(bank, word) == expected, "a word's picture is the number of its first entry");
        showPicture(bank, word);
    }
}

} // namespace lexifuzz
