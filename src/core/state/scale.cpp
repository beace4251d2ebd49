/*
 * Fits the 640 x 480 design to a display and stores the resulting factors in the display state.
 */
#include "core/state/scale.h"

#include "core/state/display.h"

#include <cmath>

namespace lexi {

ScaleResult computeScale(int widthPx, int heightPx, double dpi) {
    // Twips per pixel, as the design counted them (15 at 96 dots per inch).
    const int t = std::max(1, int(std::lround(1440.0 / (dpi > 0 ? dpi : 96.0))));
    const float widthTwips = float(widthPx) * t;
    const float heightTwips = float(heightPx) * t;
    ScaleResult r;
    // The tighter axis wins: 1920 x 1080 at 96 dpi gives 3 across and 2.25 down, so 2.25.
    r.scaleFactor = widthTwips / (t * 640.0f);
    const float h = heightTwips / (t * 480.0f);
    if (r.scaleFactor > h) r.scaleFactor = h;
    // Dense displays get part of their magnification through pixelRatio: 3840 x 2160 at 192 dpi
    // has t = 8, so 4.5 becomes 2.4, with a ratio of 1.875.
    r.scaleFactor = r.scaleFactor * t / 15.0f;
    if (r.scaleFactor < 1.0f) r.scaleFactor = 1.0f;
    if (r.scaleFactor > 3.2f) r.scaleFactor = 3.2f;
    r.pixelRatio = 15.0f / t;
    if (r.pixelRatio < 1.0f) r.pixelRatio = 1.0f;
    return r;
}

void computeScaleFactor(int widthPx, int heightPx, double dpi) {
    const ScaleResult r = computeScale(widthPx, heightPx, dpi);
    displayState().ScaleFactor = r.scaleFactor;
    displayState().PixelRatio = r.pixelRatio;
}

} // namespace lexi
