/*
 * Builds a bare light grey screen, marks screen 3 as the active one and places it.
 */
#include "ui/setup/feuille3.h"

#include "core/state/globals.h"

namespace lexi::ui {

Feuille3::Feuille3(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("Feuille3"));
    G().ActiveScreen = 3;
    setDesignSizeTwips(9600, 6645);
    setBackground(QColor(192, 192, 192));
    place();
}

} // namespace lexi::ui
