// Two computers, one pupil: measures what the merging save keeps when two programs save one
// pupil's file over one folder as fast as they can, and what a save costs.
//
// 1. The stress: two driver processes sign the same pupil in, then each saves his file SAVES
//    times (1000 by default), acquiring a word of its own and earning a few envelopes before each
//    save, with no pause. At the end the file must hold every word either acquired and every
//    envelope either earned: the words and envelopes missing are the losses. Run once with the
//    exchange of names the local file systems offer and once the way of the file systems that
//    cannot exchange (network shares), where a write between the check read and the rename of
//    the other program is lost.
// 2. The cost of one save (read again, merge when needed, write): unchanged file against a file
//    another program wrote since (a merge), each SAVES times; median and 95th percentile.
//
//   bench/sharedsave_bench [SAVES] [FOLDER]     FOLDER: a local folder by default (the system's
//                                               temporary folder); give a mounted share to measure
//                                               one
#include "core/data/files.h"
#include "core/data/pupilfile.h"
#include "core/data/pupilsave.h"
#include "core/lesson/scheduler.h"
#include "core/state/globals.h"

#include "timing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace lexi;

namespace {

constexpr int kDrivers = 2;

struct DriverReport {
    long saves = 0, failed = 0;
    long envelopesEarned = 0;
    double seconds = 0;
};

// The pupil both drivers work on: levels 1 to 3, 120 words in his list.
QByteArray startingFile() {
    Globals p;
    p.FirstName = "PAUL";
    p.LastName = "MARTIN";
    setNewPupilRecord(p, p);
    p.PupilActivities = "ABCDEFGHIJ";
    p.LevelFrom = 1;
    p.LevelTo = 3;
    for (int w = 0; w < 120; ++w)
        p.LessonList += lessonRecord(w, 1 + w / 40, false);
    p.EnvelopeTotal = 100;
    return pupilFileBytes(p);
}

int wordOf(int driver, int save) {
    return 200 + kDrivers * save + driver;
} // its own words

void acquire(Globals& g, int word) {
    g.WordProgress[word] = char(200);
    for (int pos = 0; pos + 5 <= g.LessonList.size(); pos += 5)
        if (recordWord(g.LessonList, pos) == word) g.LessonList[pos + 3] = char(200);
}

[[noreturn]] void drive(int driver, int saves, const QString& file, bool exchange, DriverReport* report) {
    setFileExchangeUsed(exchange);
    resetForNextPupil();
    Globals& g = G();
    const FileRead<PupilRecord> read = readPupilFile(file, false);
    if (!read.ok()) _exit(2);
    pupilRecord() = read.record;
    g.StudentFilePath = file;
    g.PupilSignedIn = true;
    QElapsedTimer t;
    t.start();
    for (int n = 0; n < saves; ++n) {
        acquire(g, wordOf(driver, n));
        const int earned = 1 + (n * 7 + driver) % 9;
        g.EnvelopeTotal += earned;
        report->envelopesEarned += earned;
        if (writePupilFile(file))
            ++report->saves;
        else
            ++report->failed;
    }
    report->seconds = t.nsecsElapsed() / 1e9;
    _exit(0);
}

struct StressResult {
    long wordsLost = 0, envelopesLost = 0, failed = 0;
    long earned = 0;
    double seconds = 0;
};

StressResult stress(const QString& folder, int saves, bool exchange) {
    StressResult r;
    const QString group = folder + QStringLiteral("/mots#01/");
    QDir(group).removeRecursively();
    QDir().mkpath(group);
    const QString file = group + QString::fromLatin1(studentFileName("PAUL", "MARTIN"));
    const QByteArray start = startingFile();
    if (!writeFileAtomic(file, start)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(2);
    }
    auto* reports = static_cast<DriverReport*>(mmap(
        nullptr, sizeof(DriverReport) * kDrivers, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    for (int d = 0; d < kDrivers; ++d)
        reports[d] = DriverReport();
    pid_t pids[kDrivers];
    for (int d = 0; d < kDrivers; ++d) {
        pids[d] = fork();
        if (pids[d] == 0) drive(d, saves, file, exchange, &reports[d]);
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "a driver stopped (status %d)\n", status);
            std::exit(2);
        }
    }
    Globals end;
    const auto data = readWholeFile(file);
    if (!data || !parsePupilFile(*data, end, false).ok()) {
        std::fprintf(stderr, "the file does not read at the end\n");
        std::exit(2);
    }
    for (int d = 0; d < kDrivers; ++d) {
        r.earned += reports[d].envelopesEarned;
        r.failed += reports[d].failed;
        r.seconds = std::max(r.seconds, reports[d].seconds);
        for (int n = 0; n < saves; ++n)
            if (end.WordProgress[wordOf(d, n)] != char(200)) ++r.wordsLost;
    }
    r.envelopesLost = 100 + r.earned - end.EnvelopeTotal;
    munmap(reports, sizeof(DriverReport) * kDrivers);
    return r;
}

// Times `saves` saves of one process; with `merging`, another program's version of the file is
// written before each (not timed), so that every save merges.
bench::Samples saveCost(const QString& folder, int saves, bool merging) {
    const QString group = folder + QStringLiteral("/mots#02/");
    QDir(group).removeRecursively();
    QDir().mkpath(group);
    const QString file = group + QString::fromLatin1(studentFileName("PAUL", "MARTIN"));
    writeFileAtomic(file, startingFile());
    resetForNextPupil();
    Globals& g = G();
    pupilRecord() = readPupilFile(file, false, g).record;
    g.StudentFilePath = file;
    g.PupilSignedIn = true;
    bench::Samples ms;
    Globals other;
    for (int n = 0; n < saves; ++n) {
        acquire(g, wordOf(0, n));
        g.EnvelopeTotal += 3;
        if (merging) {
            parsePupilFile(*readWholeFile(file), other, false);
            acquire(other, wordOf(1, n));
            other.EnvelopeTotal += 2;
            writeFileAtomic(file, pupilFileBytes(other));
        }
        QElapsedTimer t;
        t.start();
        writePupilFile(file);
        ms.add(bench::msSince(t));
    }
    QDir(group).removeRecursively();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    const int saves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QTemporaryDir own(QDir::tempPath() + QStringLiteral("/lexiplume-shared-XXXXXX"));
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : own.path();
    std::printf("pupils' folder: %s, %d saves by each of %d programs\n", qPrintable(folder), saves, kDrivers);

    for (bool exchange : {true, false}) {
        const StressResult r = stress(folder, saves, exchange);
        // A save earns five envelopes on average: the envelopes lost tell about how many saves
        // were overwritten unseen.
        const double perSave = double(r.earned) / (saves * kDrivers);
        const double lostSaves = r.envelopesLost / perSave;
        std::printf(
            "stress, %s: %.1f s; acquired words lost %ld of %d; envelopes lost %ld of %ld (about %.0f saves "
            "overwritten unseen, one in %.0f); saves failed %ld\n",
            exchange ? "names exchanged in one step" : "checked, then renamed (network shares)", r.seconds,
            r.wordsLost, saves * kDrivers, r.envelopesLost, r.earned, lostSaves,
            lostSaves > 0 ? saves * kDrivers / lostSaves : 0.0, r.failed);
    }
    setFileExchangeUsed(true);
    {
        // The writer alone, as every save was before: no read, no merge.
        const QString file = folder + QStringLiteral("/alone");
        const QByteArray bytes = startingFile();
        const bench::Samples ms = bench::timeEach(std::min(saves, 500), [&] { writeFileAtomic(file, bytes); });
        QFile::remove(file);
        std::printf("the atomic writer alone: median %.2f ms, 95th percentile %.2f ms\n", ms.median(),
                    ms.percentile(95));
    }
    for (bool merging : {false, true}) {
        const bench::Samples ms = saveCost(folder, std::min(saves, 500), merging);
        std::printf("one save, %s: median %.2f ms, 95th percentile %.2f ms\n",
                    merging ? "merging another program's save" : "file unchanged since read",
                    ms.median(), ms.percentile(95));
    }
    QDir(folder + QStringLiteral("/mots#01")).removeRecursively();
    return 0;
}
