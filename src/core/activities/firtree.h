#pragma once
// The fir tree of activity 9 "Le sapin": the 80 spots where the baubles hang, hung in turn (the
// 81st bauble of a lesson goes back to the first spot), the row of baubles the pupil types and
// their flight onto the tree. Positions are design pixels of the 640 x 480 screen.
#include "core/activities/catalogue.h"

namespace lexi {

inline constexpr int kTreeSpots = 80;
inline constexpr int kBaubleRowY = 153;
inline constexpr int kBaublePitch = 23;
inline constexpr int kBaubleWidth = 22; // the part of the 24-wide pictures that is drawn
inline constexpr int kBaubleHeight = 28;
inline constexpr int kMaxBaubles = 15;

// Spot q (0..79): where the bauble's top-left corner goes.
DesignPoint treeSpot(int q);
// The spot of the bauble hung after `counter` others.
inline int nextSpot(int counter) {
    return ((counter % kTreeSpots) + kTreeSpots) % kTreeSpots;
}
// Left edge of place p (1-based) of the bauble row.
inline int baubleX(int answerLeft, int place) {
    return answerLeft + kBaublePitch * (place - 1);
}
// A bauble's flight: c = 3n + 20 pixels to the left per step for a word of n letters, and as many
// steps as that takes to reach the spot; a spot level with or right of the row takes one step.
inline int baubleStride(int letters) {
    return 3 * letters + 20;
}
int baubleFlightSteps(int startX, int spotX, int stride);
// The colour of a word's baubles alternates from slot to slot: the even slots golden with a dark
// blue letter, the odd ones red with a white letter.
inline bool goldenBauble(int slot) {
    return slot % 2 == 0;
}

} // namespace lexi
