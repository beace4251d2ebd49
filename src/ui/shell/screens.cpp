/*
 * Builds screens as children of the main window's desk and finds them again by type among those
 * children, so no pointer to an open screen is kept here. Most of the work goes through two
 * templates, showScreen to create and closeScreen to unload, and both do nothing while there is no
 * desk. Some closers also reset what is recorded beside the screens: the report overlay flag, the
 * management mode or the message panel's open state.
 */
#include "ui/shell/screens.h"

#include "core/state/accessstate.h"
#include "core/state/screenstate.h"
#include "ui/common/dialogs.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/management/accesseditor.h"
#include "ui/management/guideviewer.h"
#include "ui/management/leveleditor.h"
#include "ui/management/registrationscreen.h"
#include "ui/management/sentenceeditor.h"
#include "ui/management/settingseditor.h"
#include "ui/reports/congratulations.h"
#include "ui/reports/learningreport.h"
#include "ui/setup/activitychoice.h"
#include "ui/setup/identificationcard.h"
#include "ui/shell/access.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/messagepanel.h"

namespace lexi::ui {

namespace {
// Does not look for an open screen of the same type: reopenIdentificationCard closes first and
// ensureIdentificationCard tests first. The result is null without a desk, or when the screen
// began unloading during its own construction.
template <class T> T* showScreen() {
    QWidget* desk = desktopWidget();
    if (!desk) return nullptr;
    auto* s = new T(desk);
    // A screen may wait while it sets itself up (an activity's opening animation); a restart or a
    // quit meanwhile leaves nothing to show.
    if (s->isUnloading()) return nullptr;
    s->show();
    s->raise();
    return s;
}

// openScreen skips a screen that is already unloading, so a repeated call does not unload it
// twice.
template <class T> void closeScreen() {
    if (T* s = openScreen<T>()) s->unload();
}
} // namespace

void openIdentificationCard() { showScreen<IdentificationCard>(); }
void closeIdentificationCard() { closeScreen<IdentificationCard>(); }

void reopenIdentificationCard() {
    closeIdentificationCard();
    openIdentificationCard();
    tileScreens();
}

void openSettingsScreen() { showScreen<SettingsEditor>(); }

void openActivityChoice() { showScreen<ActivityChoice>(); }
void openLessonScreen() { showScreen<LessonScreen>(); }
void openCongratulations() { showScreen<Congratulations>(); }
void closeLessonScreen() {
    closeScreen<LessonScreen>();
}

void ensureIdentificationCard() {
    if (openScreen<IdentificationCard>()) return;
    openIdentificationCard();
    tileScreens();
}

void closeReportOverlay() {
    if (!screenState().ReportOverlay) return;
    screenState().ReportOverlay = false;
    // The learning report covers the screen it was opened from.
    closeLearningReport();
}

// The record is cleared even when no panel is found on the desk, so the two cannot disagree
// afterwards.
void closeMessagePanel() {
    closeScreen<MessagePanel>();
    setMessagePanelClosed();
}

void unloadLessonScreens() {
    // Report, activity choice, lesson, congratulations, then the message panel.
    closeScreen<LearningReport>();
    closeScreen<ActivityChoice>();
    closeScreen<LessonScreen>();
    closeScreen<Congratulations>();
    closeMessagePanel();
}

// Only the Window role changes; the other colours of the desk's palette are carried over through
// the copy.
void setDeskColour(const QColor& colour) {
    if (QWidget* desk = desktopWidget()) {
        QPalette dp = desk->palette();
        dp.setColor(QPalette::Window, colour);
        desk->setPalette(dp);
    }
}

void installScreenOpeners() {
    installLearningReport();
    LessonScreen::setReportCloser([] { closeLearningReport(); });
}

void tileScreens() {
    if (MainWindow* m = MainWindow::instance()) m->tile();
}

// True means that the code is known, not that a screen appeared: without a desk nothing opens and
// the answer is still true. Code 4 has no case and gives false, like other unlisted numbers.
bool openManagementScreenByCode(int code) {
    switch (code) {
    // The entries' order differs from the modes': 1 deletes, 2 modifies.
    case 0: openRegistrationScreen(RegistrationScreen::Register); return true;
    case 1: openRegistrationScreen(RegistrationScreen::Delete); return true;
    case 2: openRegistrationScreen(RegistrationScreen::Modify); return true;
    case 3: openRegistrationScreen(RegistrationScreen::Results); return true;
    case 5: openSettingsScreen(); return true;
    case 6: showScreen<LevelEditor>(); return true;
    case 7: showScreen<SentenceEditor>(); return true;
    case 8: showScreen<AccessEditor>(); return true;
    case 99: showScreen<GuideViewer>(); return true;
    default: return false;
    }
}

void closeManagementScreens() {
    accessState().ManagementMode = 0; // the job asked for goes with its screen
    closeScreen<PasswordPrompt>();
    closeScreen<RegistrationScreen>();
    closeScreen<SettingsEditor>();
    closeScreen<LevelEditor>();
    closeScreen<SentenceEditor>();
    closeScreen<AccessEditor>();
    closeScreen<GuideViewer>();
}

// One question covers the whole desk, however many screens hold unsaved work. Screens already
// unloading no longer count.
bool leavingConfirmed() {
    QWidget* desk = desktopWidget();
    if (!desk) return true;
    bool unsaved = false;
    for (Screen* s : desk->findChildren<Screen*>(QString(), Qt::FindDirectChildrenOnly))
        if (!s->isUnloading() && s->hasUnsavedWork()) unsaved = true;
    if (!unsaved) return true;
    // The literal is cut after \xe9 because the next letter, e, is a hexadecimal digit and would
    // be read as part of the escape.
    return askYesNo("Les modifications n'ont pas \xe9t\xe9 enregistr\xe9" "es. Voulez-vous quitter quand m\xeame ?");
}

} // namespace lexi::ui
