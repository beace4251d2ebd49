#pragma once
// The lighted board of "Le panneau lumineux": a dot matrix of 89 x 13 lamps that lights the typed
// word, right-aligned, in a 6 x 12 font of the French capitals, then plays one of three effects
// when the word is right. Only the figures live here (letters, lamp places, the effects' steps);
// the lesson screen draws them. Positions are design pixels of the 640 x 480 screen.
#include "core/activities/catalogue.h"

#include <QByteArray>
#include <vector>

namespace lexi {

inline constexpr int kBoardColumns = 89;
inline constexpr int kBoardRows = 13;
inline constexpr int kBoardCells = 15;  // letters the board shows at most
inline constexpr int kGlyphColumns = 6; // the sixth is never lit: it spaces the letters
inline constexpr int kGlyphRows = 12;   // row 12 of the board stays dark
inline constexpr int kGlyphSize = kGlyphColumns * kGlyphRows;
inline constexpr int kCellWidth = 36; // six lamps of 6 pixels
inline constexpr int kBoardWidth = kBoardCells * kCellWidth;

// The board's picture area: where the unlit board is saved and every effect is copied to.
inline constexpr DesignRect kBoardArea{48, 33, 537, 79};
// The board's frame behind the lamps: shadow, rim and face.
inline constexpr DesignRect kBoardShadow{34, 24, 585, 114};
inline constexpr DesignRect kBoardRim{24, 16, 585, 114};
inline constexpr DesignRect kBoardFace{40, 32, 553, 82};
// Lamps: radius and outline width before magnification.
inline constexpr double kLampRadius = 3.5;

// The letters the board can show, in glyph order: the capitals with the accents of French, the
// apostrophe and the hyphen, then Ù and Œ (où, cœur, sœur...).
const QByteArray& boardAlphabet();
// Every glyph, 72 characters "0" or "1" each in the alphabet's order: character 6i + j - 1 is row
// i (0 to 11), column j (1 to 6) of the letter's cell.
const QByteArray& boardGlyphs();
// The glyph of a character taken in capitals (é lights É); empty when the board has no such letter.
QByteArray boardGlyph(char c);

// The glyphs the board lights for a text: its characters the board knows, in order, at most 15;
// the others are skipped and leave no gap.
std::vector<QByteArray> boardLetters(const QByteArray& text);

struct Lamp {
    int column = 0; // 0 to 88
    int row = 0;    // 0 to 12
    bool operator==(const Lamp& o) const { return column == o.column && row == o.row; }
};
// The lamps lit for a text, right-aligned: its last lit letter stands in cell 14.
std::vector<Lamp> litLamps(const QByteArray& text);
// Centre of a lamp.
DesignPoint lampCentre(const Lamp& lamp);

// The effects played in turn after right words.
enum class BoardEffect {
    ScrollAway,    // the word goes on to the left and out of the board
    DropAndReturn, // the word falls out of the bottom and comes back
    RiseAndReturn, // the word rises out of the top and comes back
};
// The effect after the k-th word of the lesson is done (k counted from 1).
BoardEffect boardEffect(int wordsDone);

// How far the lit word moves left to stand in the middle: a right-aligned word of `letters` lit
// letters is centred by 270 - 18 x letters.
int centringDistance(int letters);
// Offsets of the centring scroll: 1, 13, 25... up to the distance (none when it is below 1).
std::vector<int> centringOffsets(int distance);
// Offsets of the scroll away, from the last centring offset (0 when there was none) on by 12 up to
// 540, where the board is empty.
std::vector<int> scrollAwayOffsets(int lastOffset);
// Rows of the drop (0 to 78 by 6 and back) and of the rise (78 to 0 by 6 and back).
std::vector<int> dropRows();
std::vector<int> riseRows();

} // namespace lexi
