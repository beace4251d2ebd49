#pragma once
// The whole state of the program: the parts below, each in its own header with what it holds and
// who changes it, and the signed-in pupil's record (his file's content). Single UI thread, so no
// locking. Texts are Windows-1252 bytes; folders and file paths are the file system's own names
// (QString), whatever characters they hold; flags are -1 (true) / 0 (false) because they are
// stored in files as numbers. A routine takes the parts it uses; this header is for the start-up,
// the pupil's record and the tests, which set up the whole state at once.
#include "core/state/accessstate.h"
#include "core/state/banks.h"
#include "core/state/day.h"
#include "core/state/display.h"
#include "core/state/hooks.h"
#include "core/state/lessoninprogress.h"
#include "core/state/paths.h"
#include "core/state/screenstate.h"
#include "core/state/settings.h"
#include "core/state/sizes.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

namespace lexi {

struct Globals : ProgramPaths,
                 Banks,
                 ManagementSettings,
                 LessonInProgress,
                 Day,
                 AccessState,
                 DisplayState,
                 ScreenState {
    // Record of the signed-in pupil (his file)
    QByteArray FirstName;
    QByteArray LastName;
    QByteArray PupilActivities;
    qint16 PupilLongDisplay = 0;
    qint16 PupilOptionalWords = 0;
    qint16 LevelFrom = -1;
    qint16 LevelTo = 0;
    QByteArray WordProgress;
    QByteArray LevelsChosen;
    QByteArray LessonList;
    qint32 EnvelopeTotal = 0;
    qint16 HiddenPictureIndex = 0;
    qint16 FunFactIndex = 0;
    qint16 CurrentActivity = 0;
    qint16 LessonWordsDone = 0;
    QByteArray HelpedSlots;
    // As wide as LessonListPos: a list longer than 32 767 characters keeps its offsets.
    std::array<qint32, 10> SlotRecordPos{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<QByteArray, 10> SlotSentence;
    std::array<QByteArray, 11> SlotWord; // index 10 stays empty: the end-of-lesson test reads it
    std::array<QByteArray, 10> SlotWordAsStored;
    qint16 RepeatLesson = 0;

    qint16 StatusCode = 0;
};

Globals& G();
// Fresh state, as at process start (tests use it between cases).
void resetAllGlobals();

// Before a pupil signs in: no pupil, the settings' defaults for his choices, the day's counters
// at 0.
void InitGlobals();
// The end of a lesson: the lesson in progress ends, its screens go, and a pupil who had nothing
// to choose is signed out.
void ResetLessonState();
void UnloadLessonScreens();

} // namespace lexi
