#pragma once
// Every screen is designed for 640 x 480 and magnified by one factor to the real display.
#include <QByteArray>

namespace lexi {

struct ScaleResult {
    float scaleFactor = 1.0f;
    float pixelRatio = 1.0f;
};

// widthPx/heightPx: the display in pixels; dpi: its horizontal dots per inch.
ScaleResult computeScale(int widthPx, int heightPx, double dpi);
// Stores the result in ScaleFactor and PixelRatio (DrawScale is set by the start-up).
void computeScaleFactor(int widthPx, int heightPx, double dpi);

} // namespace lexi
