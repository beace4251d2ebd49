/*
 * Computes the positions, sizes and animation paths of the balloon and duck letter strips. The
 * paths are returned as complete lists of successive pixel values, to be played from front to
 * back.
 */
#include "core/activities/strips.h"

namespace lexi {

DesignRect stripArea(int activity) {
    return activity == kDuckActivity ? DesignRect{0, 293, 640, 56} : DesignRect{0, 0, 640, 72};
}

int stripPlaceLeft(int answerLeft, int place) {
    return answerLeft + kStripPitch * (place - 1);
}

const std::array<BalloonFrame, kBalloonFrames>& balloonFrames() {
    // The columns are points, height and width, with height before width.
    static const std::array<BalloonFrame, kBalloonFrames> frames{{
        {8, 12, 10},
        {10, 21, 16},
        {12, 29, 22},
        {14, 37, 27},
        {18, 48, 35},
        {24, 56, 41},
    }};
    return frames;
}

// The frame must be 0 to 5, as the array access is unchecked. Frame 0, 10 wide, in a place at 100
// starts at 115.5.
double balloonBoxLeft(int placeLeft, int frame) {
    return placeLeft + (41 - balloonFrames()[frame].width) / 2.0;
}

int balloonBoxTop(int frame) {
    return kBalloonBottom - balloonFrames()[frame].height;
}

int balloonPicture(int place) {
    return place % 2 == 0 ? 510 : 511;
}

bool balloonRaised(int place) {
    return place % 2 != 0;
}

std::vector<int> duckRows(bool appearing) {
    std::vector<int> rows;
    if (appearing)
        for (int v = 54; v >= 0; v -= 6)
            rows.push_back(v);
    else
        for (int v = 0; v <= 54; v += 6)
            rows.push_back(v);
    return rows;
}

std::vector<int> insertSlide(int x0) {
    std::vector<int> lefts;
    // The pitch is no multiple of 10, so from 100 the list ends at 140 and the last 2 pixels are
    // left to the final placing.
    for (int x = x0; x <= x0 + kStripPitch; x += 10)
        lefts.push_back(x);
    return lefts;
}

std::vector<int> removeSlide(int x1) {
    std::vector<int> lefts;
    for (int x = x1; x >= x1 - kStripPitch; x -= 10)
        lefts.push_back(x);
    return lefts;
}

std::vector<int> flightOffsets() {
    std::vector<int> tops;
    // The last top, -72, equals the balloon strip's height and so takes it wholly off the screen.
    for (int y = 0; y >= -72; y -= 8)
        tops.push_back(y);
    return tops;
}

std::vector<int> swimOffsets(int wordEnd) {
    std::vector<int> lefts;
    for (int o = 0; o <= wordEnd; o += 20)
        lefts.push_back(o);
    return lefts;
}

} // namespace lexi
