// Logging out of a school computer or stopping the program must not lose the pupil's work.
#include "uifixture.h"

#include "core/data/pupilfile.h"

#include <QElapsedTimer>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// Runs `child` in a forked process and gives its exit status, or -1 when it is still running
// after `limitMs` (it is then killed).
int statusOfChild(const std::function<void()>& child, int limitMs, qint64* elapsedMs) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(99);
    }
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (clock.elapsed() < limitMs) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            *elapsedMs = clock.elapsed();
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ::usleep(5000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

} // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    // The speech library reads its service on a thread of its own, blocked in a stdio read that
    // keeps the stream locked; a stuck service keeps it there for ever. The end of the program
    // must not wait for that lock (nor for anything else that thread holds).
    void theEndWaitsForNoThreadBlockedInAStream() {
        qint64 elapsed = 0;
        const int status = statusOfChild(
            [] {
                int pair[2];
                if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) ::_exit(98);
                std::FILE* service = ::fdopen(pair[0], "r");
                std::thread reader([service] {
                    char* line = nullptr;
                    size_t size = 0;
                    [[maybe_unused]] const auto n = ::getline(&line, &size, service); // never answered
                });
                reader.detach();
                // Until the reader holds the stream's lock.
                while (::ftrylockfile(service) == 0) {
                    ::funlockfile(service);
                    ::usleep(1000);
                }
                std::fputs("written before the end\n", stdout); // a buffered stream still gets out
                endProcess(7);
            },
            3000, &elapsed);
        QCOMPARE(status, 7);
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
    }

    // A logout: the pupil's work is on the disk before the session manager hears that the save
    // is done, and the program ends right after, without a box.
    void aLogoutSavesThenEnds() {
        ProgramHarness h;
        QDir(h.path()).mkdir(QStringLiteral("mots#03"));
        Globals& g = G();
        g.FirstName = "ZOE";
        g.LastName = "MARTIN";
        setNewPupilRecord(g, g);
        g.LevelFrom = 1;
        g.LevelTo = 2;
        g.LessonsToday = 1; // a summary to show, were anybody there
        g.WordProgress[7] = char(199);
        g.StudentFilePath = h.folder.folder() + "mots#03/" + studentFileName(g.FirstName, g.LastName);
        g.PupilSignedIn = true;
        sessionEnding();
        QCOMPARE(readBytes(g.StudentFilePath), pupilFileBytes(g));
        QCOMPARE(h.ended, 0); // the session manager is answered first
        QVERIFY(h.runUntil([&] { return h.ended > 0; }));
        QCOMPARE(h.ended, 1);
        QVERIFY(h.boxes.isEmpty());
    }

    void aTerminationSignalSavesThePupil() {
        ProgramHarness h;
        QDir(h.path()).mkdir(QStringLiteral("mots#03"));
        Globals& g = G();
        g.FirstName = "ZOE";
        g.LastName = "MARTIN";
        setNewPupilRecord(g, g);
        g.LevelFrom = 1;
        g.LevelTo = 2;
        g.WordProgress[12] = char(200);
        g.StudentFilePath = h.folder.folder() + "mots#03/" + studentFileName(g.FirstName, g.LastName);
        g.PupilSignedIn = true;
        installSessionGuards();
        std::raise(SIGTERM);
        QVERIFY(h.runUntil([&] { return h.ended > 0; }));
        QCOMPARE(readBytes(g.StudentFilePath), pupilFileBytes(g));
        QVERIFY(h.boxes.isEmpty()); // nothing asked while the session goes away
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
