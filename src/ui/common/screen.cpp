/*
 * Places a screen on its parent and carries out its closing in two stages. unload hides it, stops
 * its animation timers and emits closing; deletion follows at once, or when the last WaitScope
 * ends. The unloading flag and the wait count decide which.
 */
#include "ui/common/screen.h"

#include "ui/common/pace.h"
#include "ui/common/scaling.h"

namespace lexi::ui {

Screen::Screen(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_DeleteOnClose, false); }

void Screen::place() {
    if (!parentWidget()) return;
    // On a desk of 1000 a screen of 640 goes to 180; a wider one stays at 0, keeping its left edge
    // visible.
    move(std::max(0, (parentWidget()->width() - width()) / 2), 0);
}

bool Screen::isOpen() const { return !m_unloading && !allWaitsEnded(); }

void Screen::unload() {
    if (m_unloading) return;
    // Set before the signal, so an unload called from a closing handler returns at once.
    m_unloading = true;
    hide();
    for (AnimTimer* t : findChildren<AnimTimer*>())
        t->stop();
    emit closing();
    // Deleting the screen inside a wait on it would pull it from under the waiting routine.
    if (m_waits == 0) deleteLater();
}

Screen::WaitScope::WaitScope(Screen* screen) : m_screen(screen) {
    if (m_screen) ++m_screen->m_waits;
}

Screen::WaitScope::~WaitScope() {
    // The pointer is null if the screen was destroyed during the wait.
    if (!m_screen) return;
    if (--m_screen->m_waits == 0 && m_screen->m_unloading) m_screen->deleteLater();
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
