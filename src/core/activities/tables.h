#pragma once
// The two tables of activity 10 "Les tableaux": five rows each, one per word of the lesson (slots
// 0 to 4 on the left, 5 to 9 on the right). Each word has a pool of 15 letter tiles under the
// tables, its own letters and common ones, shuffled; the pupil sends tiles up into the word's row
// and back down. Positions are design pixels of the 640 x 480 screen.
#include "core/activities/catalogue.h"

#include <QByteArray>

namespace lexi {

class Random;

inline constexpr int kPoolSize = 15;
inline constexpr int kPoolY = 180;
inline constexpr int kTileWidth = 16;
inline constexpr int kTileHeight = 28;

// The pool of a word: its letters followed by common letters, the first 15, after 30 exchanges
// between two places drawn at random.
QByteArray poolLetters(const QByteArray& word, Random& r);

int tableLeft(int slot);
int tableRowY(int slot);
// Letter position p (1-based) of the row of slot s.
DesignPoint tableRowPlace(int slot, int position);
// Place c (0..14) of the pool of slot s.
DesignPoint poolPlace(int slot, int place);
// The letter position a tile standing in the row of slot s holds, from its left edge.
int tableRowPosition(int slot, int left);
// A tile whose top is at least this far down stands in the pool.
inline bool inPool(int top) {
    return top >= 170;
}

} // namespace lexi
