#pragma once
// The word bank "listemot.mot" (word + four-digit picture number + CR LF, each entry preceded by
// CR LF) and the numbering of the picture bank's three banks.
#include <QByteArray>
#include <vector>

namespace lexi {

// Picture number of the word, 0 when the word has no entry. Exact, case-sensitive match.
int findWordPicture(const QByteArray& wordBank, const QByteArray& word);

struct PictureSlot {
    int bank = 0;  // 1, 2 or 3 (dessins1..3); 0 = no picture
    int index = 0; // index inside that bank
};
// Number 1..470 -> bank 1, 471..940 -> bank 2, 941.. -> bank 3 (index 500..519: screen pictures).
PictureSlot pictureSlot(int number);
inline int pictureNumber(int bank, int index) { return (bank - 1) * 470 + index + 1; }

// The bank's owner answers whether a picture exists at (bank, index).
class PictureLookup {
public:
    virtual ~PictureLookup() = default;
    virtual bool hasPicture(int bank, int index) const = 0;
};

// ShowWordPicture without the display: trims the word (left in `word`), finds the picture number
// (from the word, or the number given when the word is empty) and returns the slot of an existing
// picture; number becomes -1 when a picture was found, 0 otherwise.
PictureSlot ShowWordPicture(qint16& number, QByteArray& word, const QByteArray& wordBank,
                            const PictureLookup& bank);

// Whether the picture table can be the program's: after a first line of any kind, every line is
// a word and its four-digit number, and the last one ends with CR LF, as the generator writes it.
// A table damaged in place (random bytes) fails this.
bool wordBankIsSound(const QByteArray& wordBank);

// Entries for the generator: the file's bytes for (word, number) pairs.
QByteArray wordBankBytes(const std::vector<std::pair<QByteArray, int>>& entries);

} // namespace lexi
