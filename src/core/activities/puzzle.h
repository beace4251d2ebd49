#pragma once
// The rules of the puzzle (activity 4 "Le casse-tête"): each letter of the word is a jigsaw piece
// lying in a tray; the pieces go one by one into the answer row, where only the word's first piece
// fits the first place and only its last piece the last place (their straight edges). A countdown
// limits the time per word. Positions are design pixels of the 640 x 480 screen.
#include "core/activities/catalogue.h"

#include <QByteArray>
#include <array>

namespace lexi {

class Random;

inline constexpr int kPuzzleMaxPieces = 15;
inline constexpr int kPieceSize = 47;       // a piece's picture, square
inline constexpr int kPieceBodyHeight = 44; // what is erased where a piece stood
inline constexpr int kPuzzleRowTop = 220;
inline constexpr int kPuzzlePitch = 34; // between two places of the answer row
inline constexpr int kPuzzleBaselineY = 265;

// The three cuts of the piece and mask sheets (153 x 57): all 47 high from y = 2.
enum class PieceShape { First, Middle, Last };
struct SheetCut {
    int x = 0;
    int width = 0;
};
inline constexpr int kSheetCutTop = 2;
// Piece i (1-based) of a word of n letters; a one-letter word has the last piece's shape.
PieceShape pieceShape(int piece, int letters);
SheetCut sheetCut(PieceShape shape);

// Where a click takes a piece standing at `at`: from its left + offset over width, and 45 high
// from its top, so that a click on a tab belongs to the piece the tab fits into. A one-letter word
// takes the first piece's box.
struct HitBox {
    int offset = 0;
    int width = 0;
};
HitBox pieceHitBox(int piece, int letters);
bool pieceHit(DesignPoint at, int piece, int letters, double x, double y);

// The tray: piece j's home before the shuffle.
DesignPoint trayHome(int piece);
// The tray places of a new word: the homes, then (two letters or more) 30 exchanges between two
// different pieces drawn at random. Index 1..15; index 0 unused.
std::array<DesignPoint, kPuzzleMaxPieces + 1> shuffledTray(int letters, Random& r);
// A piece whose top is below the row stands in the tray.
inline bool inTray(int top) {
    return top > 264;
}

// Left edge of the answer row of a word of n letters (the row is centred about x = 325).
int puzzleAnswerLeft(int letters);
// Place m (1-based): one pixel further right from the second place on, so the tabs meet.
DesignPoint puzzlePlace(int place, int answerLeft);
// The place a piece in the row stands on, from its left edge.
int placeFromLeft(int left, int answerLeft);
// A piece put where it cannot fit goes back to the tray by itself: any other piece in the first
// place, and the last piece anywhere but the last place.
bool returnsToTray(int piece, int place, int letters);

// Steps of a piece's move: 15, fewer while a step would be under 10 pixels both ways; at least 1.
int pieceMoveSteps(DesignPoint from, DesignPoint to);

// Seconds given for a word: 30 (60 for a pupil with the long display time) plus 4 per letter.
double puzzleSeconds(int letters, bool longDisplay);
// Whole seconds the countdown shows, never below 0.
int secondsLeft(double deadline, double now);

} // namespace lexi
