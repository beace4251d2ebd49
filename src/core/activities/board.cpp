/*
 * Turns a text into the lamps of a dot matrix and lists the steps that move it across the board. A
 * letter's rank in the alphabet string is also its rank in the glyph string, so the two must
 * change together, 72 glyph characters for one letter. A text passes through boardLetters, which
 * looks characters up with boardGlyph, and litLamps then places the glyphs from the right. For the
 * scrolls, the number of lit letters gives centringDistance, that distance gives centringOffsets,
 * and the last of those offsets starts scrollAwayOffsets. The functions keep no state beyond the
 * two constant strings.
 */
#include "core/activities/board.h"

#include "core/codec.h"

namespace lexi {

namespace {

// Alphabet in glyph order (Windows-1252): the 39 letters of the board, then Ù and Œ.
const QByteArray kAlphabet = "A\xc2\xc0"
                             "BC\xc7"
                             "DE\xc9\xca\xcb\xc8"
                             "FGHI\xce\xcf"
                             "JKLMNO\xd4"
                             "PQRSTU\xdb"
                             "VWXYZ'-\xd9\x8c";

// Rows 0 to 2 carry the accents, 3 to 9 the letter, 10 and 11 the cedilla.
const QByteArray kGlyphs = "000000000000000000011100100010100010100010111110100010100010000000000000"  // A
                           "011100100010000000011100100010100010100010111110100010100010000000000000"  // Â
                           "010000001000000000011100100010100010100010111110100010100010000000000000"  // À
                           "000000000000000000111100100010100010111100100010100010111100000000000000"  // B
                           "000000000000000000011100100010100000100000100000100010011100000000000000"  // C
                           "000000000000000000011100100010100000100000100000100010011100000100011000"  // Ç
                           "000000000000000000111100100010100010100010100010100010111100000000000000"  // D
                           "000000000000000000111110100000100000111000100000100000111110000000000000"  // E
                           "000100001000000000111110100000100000111000100000100000111110000000000000"  // É
                           "011100100010000000111110100000100000111000100000100000111110000000000000"  // Ê
                           "000000010100000000111110100000100000111000100000100000111110000000000000"  // Ë
                           "010000001000000000111110100000100000111000100000100000111110000000000000"  // È
                           "000000000000000000111110100000100000111000100000100000100000000000000000"  // F
                           "000000000000000000011100100010100000100000100110100010011100000000000000"  // G
                           "000000000000000000100010100010100010111110100010100010100010000000000000"  // H
                           "000000000000000000011100001000001000001000001000001000011100000000000000"  // I
                           "011100100010000000011100001000001000001000001000001000011100000000000000"  // Î
                           "000000010100000000011100001000001000001000001000001000011100000000000000"  // Ï
                           "000000000000000000000010000010000010000010100010100010011100000000000000"  // J
                           "000000000000000000100010100100101000110000101000100100100010000000000000"  // K
                           "000000000000000000100000100000100000100000100000100000111110000000000000"  // L
                           "000000000000000000100010110110110110101010101010100010100010000000000000"  // M
                           "000000000000000000100010100010110010101010100110100010100010000000000000"  // N
                           "000000000000000000011100100010100010100010100010100010011100000000000000"  // O
                           "011100100010000000011100100010100010100010100010100010011100000000000000"  // Ô
                           "000000000000000000111100100010100010111100100000100000100000000000000000"  // P
                           "000000000000000000011100100010100010100010101010100100011010000000000000"  // Q
                           "000000000000000000111100100010100010111100101000100100100010000000000000"  // R
                           "000000000000000000011100100010100000011100000010100010011100000000000000"  // S
                           "000000000000000000111110001000001000001000001000001000001000000000000000"  // T
                           "000000000000000000100010100010100010100010100010100010011100000000000000"  // U
                           "011100100010000000100010100010100010100010100010100010011100000000000000"  // Û
                           "000000000000000000100010100010100010010100010100010100001000000000000000"  // V
                           "000000000000000000100010100010101010101010110110110110100010000000000000"  // W
                           "000000000000000000100010100010010100001000010100100010100010000000000000"  // X
                           "000000000000000000100010100010010100001000001000001000001000000000000000"  // Y
                           "000000000000000000111110000010000100001000010000100000111110000000000000"  // Z
                           "000000000000000000001100001100011000000000000000000000000000000000000000"  // '
                           "000000000000000000000000000000000000111110000000000000000000000000000000"  // -
                           "010000001000000000100010100010100010100010100010100010011100000000000000"  // Ù
                           "000000000000000000011110101000101000101110101000101000011110000000000000"; // Œ

} // namespace

const QByteArray& boardAlphabet() {
    return kAlphabet;
}

const QByteArray& boardGlyphs() {
    return kGlyphs;
}

QByteArray boardGlyph(char c) {
    // The alphabet holds capitals only, so the character is raised before the search; without this
    // a typed é would not be found.
    const qsizetype k = kAlphabet.indexOf(cp1252Upper(c));
    // The rank picks the slice: C has rank 4, so its glyph is characters 288 to 359. A space or a
    // digit has no rank and gives an empty array, which boardLetters takes as the sign to skip it.
    return k < 0 ? QByteArray() : kGlyphs.mid(k * kGlyphSize, kGlyphSize);
}

std::vector<QByteArray> boardLetters(const QByteArray& text) {
    std::vector<QByteArray> letters;
    for (char c : text) {
        // The limit counts glyphs kept, not characters read, so a skipped space uses up no cell.
        // The first 15 glyphs stay and later ones are dropped; litLamps depends on this, as a
        // sixteenth would make its first cell negative.
        if (int(letters.size()) >= kBoardCells) break;
        const QByteArray glyph = boardGlyph(c);
        if (!glyph.isEmpty()) letters.push_back(glyph);
    }
    return letters;
}

std::vector<Lamp> litLamps(const QByteArray& text) {
    const std::vector<QByteArray> letters = boardLetters(text);
    // Counted from the glyphs, not from the text, so skipped characters do not shift the word.
    // Three glyphs give 12 and fill cells 12, 13 and 14; an empty text gives 15, but then the loop
    // does not run.
    const int first = kBoardCells - int(letters.size());
    std::vector<Lamp> lamps;
    // The last cell's fifth column is lamp 14 x 6 + 4 = 88, the last one of the board. A lit sixth
    // column would give 89, off the board, so any new glyph must keep that column at 0.
    for (int k = 0; k < int(letters.size()); ++k)
        for (int i = 0; i < kGlyphRows; ++i)
            for (int j = 0; j < kGlyphColumns; ++j)
                if (letters[k][i * kGlyphColumns + j] == '1')
                    lamps.push_back({(first + k) * kGlyphColumns + j, i});
    return lamps;
}

DesignPoint lampCentre(const Lamp& lamp) {
    // Lamps stand 6 pixels apart both ways. The corner lamp, column 88 and row 12, is centred at
    // (580, 108), still inside kBoardArea.
    return {52 + 6 * lamp.column, 36 + 6 * lamp.row};
}

BoardEffect boardEffect(int wordsDone) {
    // The remainder of a negative number is negative in C++; adding 3 and reducing again keeps the
    // result within 0 to 2. Words 1, 2 and 3 get the drop, the rise and the scroll away, and word
    // 4 the drop again.
    switch (((wordsDone % 3) + 3) % 3) {
    case 0:
        return BoardEffect::ScrollAway;
    case 1:
        return BoardEffect::DropAndReturn;
    default:
        return BoardEffect::RiseAndReturn;
    }
}

int centringDistance(int letters) {
    // Five letters fill pixels 360 to 540 of the board's width. Moved 270 - 90 = 180 to the left,
    // they stand from 180 to 360, around the middle at 270. Fifteen letters give 0, for which
    // centringOffsets returns an empty list.
    return kBoardWidth / 2 - letters * kCellWidth / 2;
}

std::vector<int> centringOffsets(int distance) {
    std::vector<int> offsets;
    // The list ends on the last step that does not pass the distance, not on the distance itself:
    // 180 gives 1 to 169 in fifteen steps. The scroll away has to go on from that last offset for
    // the movement to stay even.
    for (int o = 1; o <= distance; o += 12)
        offsets.push_back(o);
    return offsets;
}

std::vector<int> scrollAwayOffsets(int lastOffset) {
    std::vector<int> offsets;
    // Adding 12 before the first entry avoids showing the current position twice. From 0 the list
    // runs from 12 to 540 in 45 steps; a start above 528 gives an empty list.
    for (int o = lastOffset + 12; o <= kBoardWidth; o += 12)
        offsets.push_back(o);
    return offsets;
}

std::vector<int> dropRows() {
    std::vector<int> rows;
    // 78 is the height of the board's 13 rows at 6 pixels each, so every step moves the word by
    // one row of lamps.
    for (int v = 0; v <= 78; v += 6)
        rows.push_back(v);
    // Starting at 78 again puts that value twice in a row in the middle. The list has 28 entries
    // and begins and ends at 0.
    for (int v = 78; v >= 0; v -= 6)
        rows.push_back(v);
    return rows;
}

std::vector<int> riseRows() {
    std::vector<int> rows;
    // The opposite order to dropRows: the list begins and ends at 78 and holds 0 twice in the
    // middle. It also has 28 entries, so both effects take the same number of steps.
    for (int v = 78; v >= 0; v -= 6)
        rows.push_back(v);
    for (int v = 0; v <= 78; v += 6)
        rows.push_back(v);
    return rows;
}

} // namespace lexi
