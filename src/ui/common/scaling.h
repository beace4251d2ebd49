#pragma once
// The one place where the 640 x 480 design becomes device pixels: design pixels are multiplied by
// DrawScale, design twips (15 per design pixel) by ScaleFactor at the display's twips per pixel,
// which comes to the same DrawScale; font points are turned into pixel sizes the same way so that
// a screen measures as designed whatever the display's dots per inch.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace lexi::ui {

double drawScale();
double scaleFactor();

int px(double designPixels);
int tw(double twips);
QPoint ptPx(double x, double y);
QPoint ptTw(double x, double y);
QSize sizePx(double w, double h);
QSize sizeTw(double w, double h);
QRect rectPx(double x, double y, double w, double h);
QRect rectTw(double x, double y, double w, double h);
// Border or line widths: DrawScale + 0.5 rounded, at least 1.
int lineWidth(double designWidth = 1.0);
// Back to design pixels (rounded), for positions read from a control.
int toDesign(int devicePixels);

// "Arial" and "Times New Roman" resolve to their metric-compatible Liberation twins.
QFont designFont(double points, bool bold = true, const QString& family = QStringLiteral("Arial"));
// A font of an exact number of points (already scaled by the caller).
QFont pointFont(double points, bool bold = true, const QString& family = QStringLiteral("Arial"));

void installFontSubstitutes();
// Option and check marks grow with the screens (the style would keep them at their small size).
void applyScaledStyle();

} // namespace lexi::ui
