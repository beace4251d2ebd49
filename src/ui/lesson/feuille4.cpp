/*
 * Records screen 4 as active in the globals, then sizes, colours and places the screen.
 */
#include "ui/lesson/feuille4.h"

#include "core/state/globals.h"

namespace lexi::ui {

Feuille4::Feuille4(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("Feuille4"));
    G().ActiveScreen = 4;
    setDesignSizeTwips(9585, 6900);
    setBackground(QColor(128, 255, 255));
    place();
}

} // namespace lexi::ui
