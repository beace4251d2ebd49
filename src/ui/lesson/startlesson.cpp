
/*
 * Plans the next lesson from the screen the pupil was on, then either opens the lesson screen or
 * reopens the identification card.
 */
#include "core/lesson/scheduler.h"
#include "core/state/screenstate.h"
#include "ui/common/dialogs.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/screens.h"

namespace lexi::ui {

void startNextLesson() {
    // Read before anything is closed, so planning starts from the screen being left.
    const int entryScreen = screenState().ActiveScreen;
    closeIdentificationCard();
    unloadLessonScreens();
    const LessonPlan plan = planNextLesson(entryScreen);
    if (plan == LessonPlan::OpenLesson) {
        if (MainWindow* m = MainWindow::instance()) m->updateMasteredTotal();
        screenState().ActiveScreen = 0;
        openLessonScreen();
        tileScreens();
        return;
    }
    if (plan == LessonPlan::BackToCardFinished) messageBox("Tu as termin\xe9 TOUS les mots choisis.", BoxIcon::None);
    reopenIdentificationCard();
}

} // namespace lexi::ui
