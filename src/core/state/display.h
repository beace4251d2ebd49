#pragma once
// The display the screens are magnified for: every screen is designed for 640 x 480 and drawn
// ScaleFactor times larger (DrawScale, with PixelRatio for the twips of the design). The start-up
// and the title screen set them from the real display; the screens only read them.
#include <QtGlobal>

namespace lexi {

struct DisplayState {
    float ScaleFactor = 1.0f;
    float PixelRatio = 1.0f;
    float DrawScale = 1.0f;
};

DisplayState& displayState();

} // namespace lexi
