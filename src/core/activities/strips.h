#pragma once
// "Les ballons" and "Les canards": each typed letter is a balloon growing in the sky strip at the
// top of the screen, or a duck rising out of the water in a strip above the pond, in a row of
// places 42 pixels apart. These are the figures of both strips: places, the balloons' growth, the
// ducks' rise, the slides that make room for a letter or close the gap of an erased one, and the
// flight and the swim of a right word. Positions are design pixels of the 640 x 480 screen.
#include "core/activities/catalogue.h"

#include <array>
#include <vector>

namespace lexi {

inline constexpr int kStripPitch = 42;
inline constexpr int kBalloonActivity = 5;
inline constexpr int kDuckActivity = 8;

// The strip of the activity (balloons: the sky at the top; ducks: above the pond).
DesignRect stripArea(int activity);
// Left edge of place p (1-based) of the row.
int stripPlaceLeft(int answerLeft, int place);

// Balloons. A balloon grows in six frames; its box stands on the strip's bottom (y 71), centred in
// its place; the picture is cut to the box from its top-left corner and the letter printed in the
// frame's size. Odd places show the blue balloon and stand 8 higher, on a longer string.
struct BalloonFrame {
    int points;
    int height;
    int width;
};
inline constexpr int kBalloonFrames = 6;
const std::array<BalloonFrame, kBalloonFrames>& balloonFrames();
inline constexpr int kBalloonBottom = 71;
inline constexpr int kBalloonRaise = 8;
inline constexpr int kStringOffset = 24; // from the place's left edge
// Left edge of the frame's box (centred in the place: may fall on a half pixel) and its top.
double balloonBoxLeft(int placeLeft, int frame);
int balloonBoxTop(int frame);
int balloonPicture(int place); // 510 red for an even place, 511 blue for an odd one
bool balloonRaised(int place);

// Ducks: the duck rises out of the water by 6 pixels a frame. `v` is how far it still is under:
// its top 56 - v rows show at the strip's top + v.
std::vector<int> duckRows(bool appearing); // 54, 48... 0 when appearing; 0... 54 when sinking

// Room for a letter typed inside the word: the rest of the row, from the caret's place x0, moves
// right to x0 + 42 through these lefts (then it is put at x0 + 42).
std::vector<int> insertSlide(int x0);
// The gap of an erased letter closes: the rest of the row, from x1 (right of the erased place),
// moves left to x1 - 42 through these lefts (then it is put at x1 - 42).
std::vector<int> removeSlide(int x1);

// A right word: the balloons fly up out of the screen (the strip moves up through these tops), or
// the ducks swim off to the left (the strip is read from these lefts on) until the word's end E
// has gone by.
std::vector<int> flightOffsets();
std::vector<int> swimOffsets(int wordEnd);

} // namespace lexi
