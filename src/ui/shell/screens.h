#pragma once
// Opening and closing the screens hosted by the main window. Each screen is created when opened
// and destroyed when closed; at most one of each kind exists.
#include <QWidget>

namespace lexi::ui {

// The main window's desk, nullptr before the main window is loaded.
QWidget* desktopWidget();

// The open screen of type T, or nullptr.
template <class T> T* openScreen() {
    QWidget* desk = desktopWidget();
    if (!desk) return nullptr;
    const auto all = desk->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
    for (T* s : all)
        if (!s->isUnloading()) return s;
    return nullptr;
}

void openIdentificationCard();   // IdentificationCard
void closeIdentificationCard();
void reopenIdentificationCard(); // close and open again
void openSettingsScreen();       // SettingsEditor
void openActivityChoice();       // ActivityChoice
void openLessonScreen();         // LessonScreen
// Chooses the next lesson (its activity and its words) and opens the lesson screen, or sends the
// pupil back to the identification card when no word is left for him (ui/lesson/startlesson.cpp).
void startNextLesson();
void openCongratulations();      // Congratulations
void closeLessonScreen();        // LessonScreen
// The identification card, opened (and the screens tiled) unless it is open already.
void ensureIdentificationCard();
// Closes the learning report when it is shown over the current screen (ReportOverlay).
void closeReportOverlay();
void closeMessagePanel();        // messages
// The hook that closes a lesson's screens at its end: report, activity choice, lesson, congratulations, message panel.
void unloadLessonScreens();
void tileScreens();
// The colour of the main window around the screens (some activities turn it grey).
void setDeskColour(const QColor& colour);

// Screens that others open or close through a hand-over (the learning report, which the lesson
// screen dismisses) are installed; once, when the main window is built.
void installScreenOpeners();

// Management entries whose screens are not part of this build yet report false.
bool openManagementScreenByCode(int code);
// A restart from a management screen: every management screen (and the password prompt) goes.
void closeManagementScreens();
// Leaving the program or restarting it (menus, the window's close box): when a screen holds work
// not saved, asks whether to leave all the same (No is the default). True to leave.
bool leavingConfirmed();

} // namespace lexi::ui
