#include "core/state/globals.h"

#include <QDir>

namespace lexi {

namespace {
Globals* gState = nullptr;
Hooks* gHooks = nullptr;
} // namespace

Globals& G() {
    if (!gState) gState = new Globals;
    return *gState;
}

Hooks& hooks() {
    if (!gHooks) gHooks = new Hooks;
    return *gHooks;
}

// Each part is a slice of the one state, so that resetAllGlobals resets them all at once.
ProgramPaths& paths() {
    return G();
}
Banks& banks() {
    return G();
}
ManagementSettings& settings() {
    return G();
}
LessonInProgress& lessonInProgress() {
    return G();
}
Day& day() {
    return G();
}
AccessState& accessState() {
    return G();
}
DisplayState& displayState() {
    return G();
}
ScreenState& screenState() {
    return G();
}
PupilRecord& pupilRecord() {
    return G();
}

void resetAllGlobals() {
    G() = Globals();
    forgetPupilFileBase();
}

QByteArray freshWordProgress() { return QByteArray(kWordCount, '#'); }
QByteArray freshLevelsChosen() { return QByteArray(40, '#'); }

QChar pathSeparator() { return QDir::separator(); }

QString currentFolder() {
    QString dir = QDir::toNativeSeparators(QDir::currentPath());
    if (!dir.endsWith(pathSeparator())) dir += pathSeparator();
    return dir;
}

void resetForNextPupil() {
    Globals& g = G();
    g.AppFolder = currentFolder();
    g.LessonListPos = 0;
    g.LastName.clear();
    g.FirstName.clear();
    g.AllowedActivities = g.DefaultActivities;
    g.PupilActivities.clear();
    g.PupilOptionalWords = g.OptionalWordsDefault;
    g.PupilLongDisplay = g.LongWordDisplay;
    g.StudentFilePath.clear();
    g.PupilSignedIn = false;
    g.LessonWordsDone = 0;
    g.HelpedSlots.clear();
    g.RepeatLesson = false;
    g.LevelFrom = -1;
    g.LessonList.clear();
    clearProgress(g);
    g.ReportOverlay = false;
    g.LessonsToday = 0;
    g.WordsWrittenToday = 0;
    g.WordsRightToday = 0;
    // Whoever comes next, his file is compared with what was read of his own.
    forgetPupilFileBase();
    if (hooks().updateMasteredTotal) hooks().updateMasteredTotal();
}

void resetLessonState() {
    Globals& g = G();
    g.LessonListPos = 0;
    g.RepeatLesson = false;
    g.HelpedSlots.clear();
    g.LessonWordsDone = 0;
    g.LessonList.clear();
    if (hooks().unloadLessonScreens) hooks().unloadLessonScreens();
    // A pupil who chooses his activities or his levels stays signed in, so he returns to his
    // choices; a pupil with everything assigned is forgotten.
    if (g.PupilActivities != "0" && g.LevelFrom > 0) {
        g.PupilSignedIn = false;
        g.LastName.clear();
        g.FirstName.clear();
        g.AllowedActivities = g.DefaultActivities;
        g.PupilLongDisplay = g.LongWordDisplay;
        g.PupilOptionalWords = g.OptionalWordsDefault;
    }
    g.LevelNumber = 0;
    g.CurrentActivity = 0;
}

} // namespace lexi
