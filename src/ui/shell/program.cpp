#include "ui/shell/program.h"

#include "core/data/pupilfile.h"
#include "core/shell/summary.h"
#include "core/state/accessstate.h"
#include "core/state/day.h"
#include "core/state/globals.h"
#include "core/state/lessoninprogress.h"
#include "core/state/paths.h"
#include "core/state/pupilrecord.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/screens.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace lexi::ui {

namespace {
bool gEnded = false;
int gExitStatus = 0;
std::function<void()> gEnd = [] { endProcess(gExitStatus); };
#ifdef Q_OS_UNIX
int gSignalPipe[2] = {-1, -1};

void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(gSignalPipe[0], &c, 1);
}
#endif
} // namespace

void endProcess(int code) {
    // The speech library reads its service's answers on a thread of its own, blocked inside a
    // stdio stream that it keeps locked while it waits; a service that never answers keeps it
    // there for ever. Flushing every stream waits for that lock, and so would exit handlers and
    // static destructors: only the two standard streams are flushed, each only when nobody holds
    // it, and the process ends without running anything else.
    for (std::FILE* stream : {stdout, stderr}) {
        if (::ftrylockfile(stream) != 0) continue;
        ::fflush_unlocked(stream);
        ::funlockfile(stream);
    }
    std::_Exit(code);
}

void setProgramEnd(std::function<void()> end) {
    gEnd = std::move(end);
    gEnded = false;
    gExitStatus = 0;
    resetWaits();
}

bool programEnded() { return gEnded; }

int programExitStatus() {
    return gExitStatus;
}

void savePupilIfSignedIn() {
    if (!paths().StudentFilePath.isEmpty() && lessonInProgress().PupilSignedIn)
        writePupilFile(paths().StudentFilePath);
}

void savePupilWithoutAsking() {
    auto retry = std::move(hooks().askRetry);
    auto inform = std::move(hooks().inform);
    hooks().askRetry = nullptr;
    hooks().inform = nullptr;
    savePupilIfSignedIn();
    hooks().askRetry = std::move(retry);
    hooks().inform = std::move(inform);
}

void showDailySummary() {
    PupilRecord& g = pupilRecord();
    // Without a finished lesson there is nothing to sum up, and the words of the lesson under way
    // still count for a summary shown later.
    if (day().LessonsToday <= 0) return;
    messageBox(dailySummaryText(day(), g.WordProgress), BoxIcon::Warning, BoxButtons::Ok, "BILAN");
    day().LessonsToday = 0;
    day().WordsWrittenToday = 0;
    day().WordsRightToday = 0;
}

void quitProgram() {
    if (gEnded) return;
    savePupilIfSignedIn();
    showDailySummary();
    gEnded = true;
    endAllWaits();
    if (gEnd) gEnd();
}

void quitProgramAfterFailure() {
    if (gEnded) return;
    gExitStatus = 1;
    quitProgram();
}

void restartProgram() {
    // A pupil who finished all his words has already been signed out, but his day still gets its
    // summary, as when quitting.
    savePupilIfSignedIn();
    showDailySummary();
    closeIdentificationCard();
    closeManagementScreens();
    accessState().AccessLevel = 0;
    resetLessonState();
    resetForNextPupil();
    openIdentificationCard();
    tileScreens();
}

void endWithoutAsking() {
    if (gEnded) return;
    savePupilWithoutAsking();
    gEnded = true;
    endAllWaits();
    if (gEnd) gEnd();
}

void sessionEnding() {
    if (gEnded) return;
    savePupilWithoutAsking();
    QTimer::singleShot(0, qApp, [] {
        if (gEnded) return;
        gEnded = true;
        endAllWaits();
        if (gEnd) gEnd();
    });
}

void installSessionGuards() {
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager&) { sessionEnding(); });
#ifdef Q_OS_UNIX
    // A termination signal (shutdown, kill) is turned into an event, where saving is safe.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) == 0) {
        auto* notifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
            char c;
            [[maybe_unused]] const auto n = ::read(gSignalPipe[1], &c, 1);
            endWithoutAsking();
        });
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
    }
#endif
}

} // namespace lexi::ui
