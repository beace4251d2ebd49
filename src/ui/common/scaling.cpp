#include "ui/common/scaling.h"

#include "core/state/globals.h"

#include <QApplication>
#include <QFontDatabase>
#include <cmath>

namespace lexi::ui {

double drawScale() { return G().DrawScale; }
double scaleFactor() { return G().ScaleFactor; }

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
    f.setPixelSize(std::max(1, int(std::lround(points * 4.0 / 3.0 * G().PixelRatio))));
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

void applyScaledStyle() {
    const int mark = std::max(13, px(13));
    qApp->setStyleSheet(QStringLiteral("QRadioButton::indicator, QCheckBox::indicator { width: %1px; height: %1px; }")
                            .arg(mark));
}

} // namespace lexi::ui
