#include "ui/common/screen.h"

#include "ui/common/scaling.h"

namespace lexi::ui {

Screen::Screen(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_DeleteOnClose, false); }

void Screen::place() {
    if (!parentWidget()) return;
    move(std::max(0, (parentWidget()->width() - width()) / 2), 0);
}

void Screen::unload() {
    if (m_unloading) return;
    m_unloading = true;
    hide();
    deleteLater();
}

void Screen::setDesignSizeTwips(double w, double h) { setFixedSize(sizeTw(w, h)); }
void Screen::setDesignSizePixels(double w, double h) { setFixedSize(sizePx(w, h)); }

void Screen::setBackground(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

} // namespace lexi::ui
