/*
 * Sets up a pink screen of 639 by 453 design pixels and places it.
 */
#include "ui/reports/felicite.h"

#include "ui/common/scaling.h"

namespace lexi::ui {

felicite::felicite(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("felicite"));
    setDesignSizePixels(639, 453);
    setBackground(QColor(255, 128, 128));
    place();
}

} // namespace lexi::ui
