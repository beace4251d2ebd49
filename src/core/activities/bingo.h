#pragma once
// The bingo card of activity 7 "Le Bingo": 9 x 9 cells holding the letters of the lesson's words,
// laid out so that the words, written in order, cover one whole line of the card. The k-th letter
// the pupil writes covers cell cellOf(k), which holds that very letter; a line (row, column or
// diagonal) whose nine cells are covered is a bingo and ends the lesson. Positions are design
// pixels of the 640 x 480 screen.
#include "core/activities/catalogue.h"

#include <QByteArray>
#include <array>
#include <functional>

namespace lexi {

struct PupilRecord;
class Random;

inline constexpr int kBingoCells = 81;
inline constexpr int kBingoTokenRowY = 172;
inline constexpr int kBingoTokenPitch = 21;
inline constexpr int kBingoMaxTokens = 15;

// The letters of the lesson's words, slots 0 to lessonLength - 1 (those already done included).
QByteArray bingoWords(const PupilRecord& g, int lessonLength);

class BingoCard {
  public:
    // Builds the card for these words. The first half of the letters (at most 40) go to the inner
    // cells (rows and columns 2 to 8), letters up to three quarters of the total anywhere, the
    // following ones complete a row or column drawn at random, and the rest of the card takes the
    // next letters of the words written twice and of common letters. A lesson under 40 letters
    // counts as 40 (the words come round again).
    static BingoCard build(const QByteArray& words, Random& r);

    // The letters handed out, in order (letter k, 1-based, is at(k - 1)).
    const QByteArray& letters() const { return m_letters; }
    int total() const { return m_total; }       // T: letters of the words, at least 40
    int inner() const { return m_inner; }       // F
    int anywhere() const { return m_anywhere; } // K, never above the 81 cells
    char cellLetter(int cell) const;            // 1..81
    int cellOf(int k) const;                    // BingoCell(k), 1..81; 0 outside
    // The first line of the card whose nine cells all hold a letter (always one once built).
    bool hasFullLine() const;

  private:
    QByteArray m_letters;
    int m_total = 0;
    int m_inner = 0;
    int m_anywhere = 0;
    std::array<char, kBingoCells + 1> m_cell{};  // 0: empty
    std::array<int, kBingoCells + 1> m_cellOf{}; // by letter number
};

// The first and last cell of a line; {0, 0} when none.
struct BingoLine {
    int start = 0;
    int end = 0;
    bool found() const { return start > 0; }
    bool operator==(const BingoLine& o) const { return start == o.start && end == o.end; }
};
// The first line, in the order rows 1 to 9, columns 1 to 9, main diagonal, other diagonal, whose
// nine cells all pass `full`.
BingoLine findLine(const std::function<bool(int cell)>& full);

// Cells covered after `letters` letters of the lesson were written: never more than the card has.
inline int coveredCells(int letters) {
    return letters < 0 ? 0 : (letters > kBingoCells ? kBingoCells : letters);
}

// Top-left corner of cell c's letter (32 x 32).
DesignPoint bingoCellPlace(int cell);
// Centre of cell c, where the winning line is drawn through.
DesignPoint bingoCellCentre(int cell);
// Where a token lands on cell c.
DesignPoint bingoTokenOnCell(int cell);
// Left edge of place p (1-based) of the token row.
inline int bingoTokenX(int answerLeft, int place) {
    return answerLeft + kBingoTokenPitch * (place - 1);
}
// A token's flight: c = 3n + 20 pixels to the right per step for a word of n letters, and as many
// steps as that takes to reach the cell, at least one.
inline int bingoStride(int letters) {
    return 3 * letters + 20;
}
int bingoFlightSteps(int startX, int targetX, int stride);

} // namespace lexi
