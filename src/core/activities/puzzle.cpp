/*
 * Works out the puzzle's piece shapes, click areas, tray shuffle, row places, move lengths and
 * countdown, keeping no state between calls. Pieces and places are numbered from 1. puzzlePlace
 * turns a place into pixels and placeFromLeft turns the pixels back into a place number, the kind
 * returnsToTray judges.
 */
#include "core/activities/puzzle.h"

#include "core/state/random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lexi {

namespace {
// The homes spread from the middle outwards, so the first four pieces lie between x 260 and 350.
constexpr int kHomeX[kPuzzleMaxPieces] = {320, 350, 260, 290, 380, 410, 200, 230,
                                          440, 470, 140, 170, 500, 110, 80};
constexpr int kShuffles = 30;
constexpr int kMoveSteps = 15;
constexpr int kMinimumStride = 10;
} // namespace

PieceShape pieceShape(int piece, int letters) {
    // This test comes first because piece 1 of a one-letter word meets both conditions.
    if (piece >= letters) return PieceShape::Last;
    return piece <= 1 ? PieceShape::First : PieceShape::Middle;
}

SheetCut sheetCut(PieceShape shape) {
    switch (shape) {
    case PieceShape::First:
        return {8, 47};
    case PieceShape::Middle:
        return {60, 47};
    case PieceShape::Last:
        break;
    }
    return {108, 40};
}

HitBox pieceHitBox(int piece, int letters) {
    if (piece <= 1) return {8, 28};
    if (piece >= letters) return {0, 38};
    return {0, 35};
}

bool pieceHit(DesignPoint at, int piece, int letters, double x, double y) {
    const HitBox b = pieceHitBox(piece, letters);
    return x >= at.x + b.offset && x <= at.x + b.offset + b.width && y >= at.y && y <= at.y + 45;
}

DesignPoint trayHome(int piece) {
    if (piece < 1 || piece > kPuzzleMaxPieces) return {};
    return {kHomeX[piece - 1], piece % 2 == 1 ? 288 : 343};
}

std::array<DesignPoint, kPuzzleMaxPieces + 1> shuffledTray(int letters, Random& r) {
    std::array<DesignPoint, kPuzzleMaxPieces + 1> places{};
    for (int j = 1; j <= kPuzzleMaxPieces; ++j)
        places[j] = trayHome(j);
    // Only the word's own pieces trade places; the homes beyond them stay as they are. Below two
    // pieces there is no other piece to draw.
    const int n = std::min(letters, kPuzzleMaxPieces);
    if (n < 2) return places;
    for (int k = 0; k < kShuffles; ++k) {
        const int e = drawOneTo(r, n);
        // The other piece, drawn among the n - 1 that are not e: no draw is ever thrown away.
        int d = drawOneTo(r, n - 1);
        // Skips over e: with n = 5 and e = 3, draws 1 to 4 become 1, 2, 4 and 5.
        if (d >= e) ++d;
        std::swap(places[e], places[d]);
    }
    return places;
}

int puzzleAnswerLeft(int letters) {
    return 319 - 17 * letters;
}

DesignPoint puzzlePlace(int place, int answerLeft) {
    // For 4 letters the row starts at 251, and places 1, 2 and 3 stand at 251, 286 and 320.
    return {answerLeft + kPuzzlePitch * (place - 1) + (place > 1 ? 1 : 0), kPuzzleRowTop};
}

int placeFromLeft(int left, int answerLeft) {
    // Rounding absorbs the extra pixel of the later places: 286 - 251 = 35, and 35 / 34 rounds to
    // 1, giving place 2.
    return int(roundHalfEven(double(left - answerLeft) / kPuzzlePitch)) + 1;
}

bool returnsToTray(int piece, int place, int letters) {
    return place != piece && (place == 1 || piece == letters);
}

int pieceMoveSteps(DesignPoint from, DesignPoint to) {
    const double ax = std::abs(to.x - from.x);
    const double ay = std::abs(to.y - from.y);
    int n = kMoveSteps;
    // The longer axis decides: a move of 80 by 0 pixels stops at 8 steps of 10.
    while (n > 1 && ax / n < kMinimumStride && ay / n < kMinimumStride)
        --n;
    return n;
}

double puzzleSeconds(int letters, bool longDisplay) {
    return 30.0 * (longDisplay ? 2 : 1) + 4.0 * letters;
}

int secondsLeft(double deadline, double now) {
    return int(std::max(0L, roundHalfEven(deadline - now)));
}

} // namespace lexi
