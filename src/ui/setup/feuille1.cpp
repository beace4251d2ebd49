/*
 * Builds a bare dark blue screen, marks screen 1 as active and, when a shell window exists, sets
 * its title and menus; a first name of one character or none leaves the program's name alone.
 */
#include "ui/setup/feuille1.h"

#include "core/state/globals.h"
#include "ui/common/scaling.h"
#include "ui/shell/mdi1.h"

namespace lexi::ui {

Feuille1::Feuille1(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("Feuille1"));
    G().ActiveScreen = 1;
    setDesignSizeTwips(9600, 6645);
    setBackground(QColor(0, 0, 128));
    if (MDI1* m = MDI1::instance()) {
        m->setTitle(G().FirstName.size() > 1 ? G().FirstName + " -- LEXIPLUME" : QByteArray("LEXIPLUME"));
        m->enableManagement(true);
        m->enableQuit(true);
        m->enableGuide(true);
        m->enableHelp(true);
        m->UpdateReportMenu();
    }
    place();
}

} // namespace lexi::ui
