#pragma once
// The ways out of a session: quitting, restarting, the daily summary, and the saving of the
// signed-in pupil whatever ends the program (menu, window, desktop logout, termination signal).
#include <functional>

namespace lexi::ui {

// Saves the signed-in pupil, shows the day's summary, restores the display and ends the program.
void quitProgram();
// The same for a start that cannot go on (a data file missing or damaged): the process ends with
// status 1, so that a script or a launcher that started it sees the failure.
void quitProgramAfterFailure();
void showDailySummary();
// "&Redémarrer le logiciel": saves, summarises and opens a fresh identification card.
void restartProgram();
// Saves the signed-in pupil when one is signed in. A failed write asks Retry/Cancel: the person
// in front gives the work up only by choosing Cancel.
void savePupilIfSignedIn();
// The same where nobody can answer (the desktop session ending, a termination signal, a close
// asked by the system): no box; a failed write leaves the old file whole.
void savePupilWithoutAsking();

// Ends the process at once with `code`, waiting for no other thread: no exit handler, no static
// destructor, no stream flushed but the standard ones when they are free.
[[noreturn]] void endProcess(int code);
// Saves the signed-in pupil without asking and ends the program: the way out where nobody is
// there to answer (a termination signal, the event loop stopped by the system).
void endWithoutAsking();

// The desktop session ends (the session manager asks the program to save, at a logout): saves
// what the pupil did without asking, and ends the program once back in the event loop, so that
// the session manager is first told that the save is done.
void sessionEnding();

// What ending the process means; tests replace it to observe a quit instead of dying.
void setProgramEnd(std::function<void()> end);
bool programEnded();
// The status the process ends with: 0, or 1 after quitProgramAfterFailure.
int programExitStatus();

// Saves the pupil and ends the program when the desktop session ends (the session manager's
// request to save) or a termination signal arrives.
void installSessionGuards();

// An unexpected fault inside a lesson routine ends the program in order, saving the pupil first.
template <class F> void guarded(F&& f) {
    try {
        f();
    } catch (...) {
        quitProgram();
    }
}

} // namespace lexi::ui
