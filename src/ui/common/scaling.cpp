#include "ui/common/scaling.h"

#include "core/state/display.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProxyStyle>
#include <cmath>

namespace lexi::ui {

double drawScale() {
    return displayState().DrawScale;
}
double scaleFactor() {
    return displayState().ScaleFactor;
}

int px(double designPixels) { return int(std::lround(designPixels * drawScale())); }
int tw(double twips) { return int(std::lround(twips / 15.0 * drawScale())); }
QPoint ptPx(double x, double y) { return {px(x), px(y)}; }
QPoint ptTw(double x, double y) { return {tw(x), tw(y)}; }
QSize sizePx(double w, double h) { return {px(w), px(h)}; }
QSize sizeTw(double w, double h) { return {tw(w), tw(h)}; }
QRect rectPx(double x, double y, double w, double h) { return {ptPx(x, y), sizePx(w, h)}; }
QRect rectTw(double x, double y, double w, double h) { return {ptTw(x, y), sizeTw(w, h)}; }
int lineWidth(double designWidth) { return std::max(1, int(std::floor(designWidth * drawScale() + 0.5))); }
int toDesign(int devicePixels) { return int(std::lround(devicePixels / drawScale())); }

QFont pointFont(double points, bool bold, const QString& family) {
    QFont f(family);
    // A point is 4/3 of a pixel on the 96-dpi design display.
    f.setPixelSize(std::max(1, int(std::lround(points * 4.0 / 3.0 * displayState().PixelRatio))));
    f.setBold(bold);
    return f;
}

QFont designFont(double points, bool bold, const QString& family) {
    return pointFont(points * scaleFactor(), bold, family);
}

void installFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Ms Sans Serif"), QStringLiteral("Liberation Sans"));
}

} // namespace lexi::ui

namespace lexi::ui {

namespace {
// Keeps the desktop's style and only makes the option and check marks, and the scroll bars, grow
// with the scale. A style sheet would do it too, but it stops fonts from passing from a screen to
// its controls.
class ScaledStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ScrollBarExtent:
            return std::max(base, int(std::lround(base * drawScale())));
        default: return base;
        }
    }
};
} // namespace

void applyScaledStyle() {
    if (!dynamic_cast<ScaledStyle*>(QApplication::style())) QApplication::setStyle(new ScaledStyle);
}

} // namespace lexi::ui
