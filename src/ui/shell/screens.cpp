#include "ui/shell/screens.h"

#include "core/state/globals.h"
#include "ui/lesson/feuille4.h"
#include "ui/management/parametre.h"
#include "ui/reports/felicite.h"
#include "ui/setup/feuille1.h"
#include "ui/setup/feuille3.h"
#include "ui/shell/mdi1.h"
#include "ui/shell/messages.h"

namespace lexi::ui {

namespace {
template <class T> T* showScreen() {
    QWidget* desk = desktopWidget();
    if (!desk) return nullptr;
    auto* s = new T(desk);
    s->show();
    s->raise();
    return s;
}

template <class T> void closeScreen() {
    if (T* s = openScreen<T>()) s->unload();
}
} // namespace

void openIdentificationCard() { showScreen<Feuille1>(); }
void closeIdentificationCard() { closeScreen<Feuille1>(); }

void reopenIdentificationCard() {
    closeIdentificationCard();
    openIdentificationCard();
    tileScreens();
}

void openSettingsScreen() { showScreen<parametre>(); }

void openActivityChoice() { showScreen<Feuille3>(); }
void openLessonScreen() { showScreen<Feuille4>(); }
void openCongratulations() { showScreen<felicite>(); }

void closeMessagePanel() {
    closeScreen<messages>();
    G().MessagePanelOpen = 0;
}

void unloadLessonScreens() {
    // Report, activity choice, lesson, congratulations, then the message panel.
    closeScreen<Feuille3>();
    closeScreen<Feuille4>();
    closeScreen<felicite>();
    closeMessagePanel();
}

void setDeskColour(const QColor& colour) {
    if (QWidget* desk = desktopWidget()) {
        QPalette dp = desk->palette();
        dp.setColor(QPalette::Window, colour);
        desk->setPalette(dp);
    }
}

void tileScreens() {
    if (MDI1* m = MDI1::instance()) m->tile();
}

bool openManagementScreenByCode(int code) {
    switch (code) {
    case 5: openSettingsScreen(); return true;
    default: return false;
    }
}

} // namespace lexi::ui
