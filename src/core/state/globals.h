#pragma once
// The whole state of the program: the parts below, each in its own header with what it holds and
// who changes it, the signed-in pupil's record (his file's content) among them. Single UI thread,
// so no locking. Texts are Windows-1252 bytes; folders and file paths are the file system's own
// names (QString), whatever characters they hold; yes/no values are bool (the files' readers and
// writers turn them into the -1 / 0 the files store). A routine takes the parts it uses; this
// header is for the resets, the routines that move a whole lesson, and the tests, which set up the
// whole state at once.
#include "core/state/accessstate.h"
#include "core/state/banks.h"
#include "core/state/day.h"
#include "core/state/display.h"
#include "core/state/hooks.h"
#include "core/state/lessoninprogress.h"
#include "core/state/paths.h"
#include "core/state/pupilrecord.h"
#include "core/state/screenstate.h"
#include "core/state/settings.h"
#include "core/state/sizes.h"

#include <QByteArray>
#include <QString>

namespace lexi {

struct Globals : ProgramPaths,
                 Banks,
                 ManagementSettings,
                 LessonInProgress,
                 Day,
                 AccessState,
                 DisplayState,
                 ScreenState,
                 PupilRecord {};

Globals& G();
// Fresh state, as at process start (tests use it between cases).
void resetAllGlobals();

// Before a pupil signs in: no pupil and no progress (the menu's total of words mastered says so),
// the settings' defaults for his choices, the day's counters at 0.
void resetForNextPupil();
// The end of a lesson: the lesson in progress ends, its screens go, and a pupil who had nothing
// to choose is signed out.
void resetLessonState();

} // namespace lexi
