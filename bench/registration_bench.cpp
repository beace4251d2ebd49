// Measures the registration screen on a full pupils' folder: 100 groups of 40 pupils whose files
// are full (every word asked, a long lesson list, a lesson in progress). Three steps, each timed
// from the teacher's action to the screen ready for the next one, through the real widgets:
//   - building the grid of groups (the 100 folders looked at, the grid drawn);
//   - opening a group of 40 in the modify screen (40 files read, sorted, listed);
//   - deleting a whole group in the delete screen (40 files and the folder, then the grid again).
//   - registering a pupil on all 36 bundled levels with their optional words, the longest lesson
//     list the program ships (the card's "Inscription suivante" until the file is written and the
//     card ready for the next pupil).
// Each step runs 20 times (20 different groups for the deletion); the median and the worst are
// given in wall-clock time and in processor time of the interface thread. The files have just
// been written, so they are read from the system's cache, as on a school's server after the first
// teacher of the day.
// Runs offscreen unless told otherwise.
//   bench/registration_bench
#include "core/data/files.h"
#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "core/management/registration.h"
#include "core/state/clock.h"
#include "core/state/globals.h"
#include "ui/common/dialogs.h"
#include "ui/common/textbox.h"
#include "ui/management/registrationcard.h"
#include "ui/management/registrationscreen.h"

#include "screenbench.h"
#include "timing.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

using namespace lexi;
using namespace lexi::ui;

namespace {

constexpr int kGroups = 100;
constexpr int kPupils = 40;
constexpr int kRuns = 20;

void pump() { bench::settle(10); }

// A pupil who has worked a long time: every word asked, 36 levels in his list, a lesson under way.
QByteArray fullPupilFile(const QByteArray& first, const QByteArray& last) {
    Globals p;
    p.FirstName = first;
    p.LastName = last;
    setNewPupilRecord(p, p);
    p.PupilActivities = "ABCDEFGHIJ";
    p.LevelFrom = 1;
    p.LevelTo = 36;
    for (int w = 0; w < kWordCount; ++w) p.WordProgress[w] = char(w % 3 ? 150 : 97);
    for (int w = 0; w < 1500; ++w) p.LessonList += lessonRecord(w, 1 + w / 42, w % 5 == 0);
    p.EnvelopeTotal = 1234;
    p.LessonWordsDone = 4;
    for (int k = 0; k < 10; ++k) {
        p.SlotRecordPos[k] = 5 * k;
        p.SlotSentence[k] = "Le petit (chat) dort sur le tapis du salon pendant que la pluie tombe.";
        p.SlotWord[k] = "chat";
    }
    return pupilFileBytes(p);
}

QByteArray nameOf(int i) { return QByteArray(1, char('A' + i / 26 % 26)) + char('A' + i % 26) + "LICE"; }

// Wall-clock and interface thread's processor time, in ms.
struct Figures {
    bench::Samples wall, cpu;
    void print(const char* what) const {
        std::printf("%-44s wall median %7.2f ms, worst %7.2f ms | cpu median %7.2f ms, worst %7.2f ms\n", what,
                    wall.median(), wall.worst(), cpu.median(), cpu.worst());
    }
};

// Times `action` and the events it leaves behind until `done` holds.
template <class A, class D> void measure(Figures& f, A action, D done) {
    const double c0 = bench::threadCpuMs();
    f.wall.add(bench::timeMs([&] {
        action();
        while (!done()) QCoreApplication::processEvents();
    }));
    f.cpu.add(bench::threadCpuMs() - c0);
}

RegistrationScreen* openScreen(QWidget* desk, int mode) {
    G().ManagementMode = qint16(mode);
    auto* s = new RegistrationScreen(desk);
    s->show();
    pump();
    return s;
}

void typeGroup(RegistrationScreen* s, int group) {
    s->eleve[0]->clear();
    for (QChar c : QString::number(group)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(s->eleve[0], &press);
    }
}

} // namespace

int main(int argc, char** argv) {
    bench::offscreenUnlessTold();
    QApplication app(argc, argv);
    ManualClock manual; // the deferred steps run at once; the time measured is the work
    setClock(&manual);
    setBoxResponder([](const BoxRecord& r) { return r.buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok; });

    QTemporaryDir dir;
    Globals& g = G();
    resetForNextPupil();
    g.StudentFolder = dir.path() + QLatin1Char('/');
    std::printf("Writing %d groups of %d full pupil files...\n", kGroups, kPupils);
    qint64 bytes = 0;
    for (int group = 0; group < kGroups; ++group) {
        const QString folder = groupFolderOf(g.StudentFolder, group);
        QDir().mkpath(folder);
        for (int i = 0; i < kPupils; ++i) {
            const QByteArray first = nameOf(group * kPupils + i), last = nameOf(i * 7 + group);
            const QByteArray data = fullPupilFile(first, last);
            if (!bench::writeFile(folder + QString::fromLatin1(studentFileName(first, last)), data)) return 1;
            bytes += data.size();
        }
    }
    std::printf("%.1f MB written, %lld bytes per file\n\n", bytes / 1e6, bytes / (kGroups * kPupils));

    QWidget desk;
    desk.resize(640, 480);
    desk.show();

    Figures grid, open, remove;
    RegistrationScreen* modify = openScreen(&desk, RegistrationScreen::Modify);
    if (modify->shownGroups().size() != kGroups) return 2;
    for (int run = 0; run < kRuns; ++run) {
        // The grid empties the group box when it is built again.
        modify->eleve[0]->setText(QStringLiteral("1"));
        measure(grid, [&] { modify->resetGroupGrid(); },
                [&] { return modify->eleve[0]->text().isEmpty() && modify->shownGroups().size() == kGroups; });
    }
    for (int run = 0; run < kRuns; ++run) {
        typeGroup(modify, 10 + run);
        measure(open, [&] { modify->Commande1->click(); },
                [&] { return modify->Commande4[0]->isEnabled() && modify->Liste2->count() == kPupils; });
        modify->Commande4[1]->click();
        pump();
    }
    modify->unload();
    pump();

    RegistrationScreen* del = openScreen(&desk, RegistrationScreen::Delete);
    for (int run = 0; run < kRuns; ++run) {
        typeGroup(del, 60 + run);
        del->Commande1->click();
        pump();
        if (del->Liste3->count() != kPupils) return 3;
        measure(remove, [&] { del->Commande3[1]->click(); },
                [&] { return del->Commande1->isEnabled() && del->shownGroups().size() == kGroups - run - 1; });
    }
    del->unload();
    pump();

    // Registering on every bundled level: the program's folder holds the shipped bank and levels.
    QTemporaryDir appDir;
    const QDir defaults(QStringLiteral(LEXI_BENCH_SHARE_DIR "/defaults"));
    for (const QString& name : defaults.entryList({QStringLiteral("*.mot")}, QDir::Files))
        if (!QFile::copy(defaults.filePath(name), QDir(appDir.path()).filePath(name))) return 4;
    g.AppFolder = appDir.path() + QLatin1Char('/');
    const auto bank = readWholeFile(g.AppFolder + QStringLiteral("phrases.mot"));
    if (!bank) return 4;
    g.SentenceBankText = *bank;
    Figures registration;
    int records = 0;
    RegistrationScreen* reg = openScreen(&desk, RegistrationScreen::Register);
    typeGroup(reg, 60); // emptied by the deletions above
    reg->Commande1->click();
    pump();
    const QString group60 = groupFolderOf(g.StudentFolder, 60);
    for (int run = 0; run < kRuns; ++run) {
        const int before = int(QDir(group60).entryList(QDir::Files).size());
        reg->eleve[1]->setText(QString::fromLatin1(nameOf(run)));
        reg->eleve[2]->setText(QStringLiteral("LEVELS"));
        reg->eleve[3]->setText(QStringLiteral("ABCDEFGHIJ"));
        reg->eleve[4]->setText(QStringLiteral("1"));
        reg->eleve[5]->setText(QStringLiteral("36"));
        reg->card->Option1[0]->setChecked(true); // the optional words too
        measure(registration, [&] { reg->Commande3[0]->click(); }, [&] {
            return int(QDir(group60).entryList(QDir::Files).size()) == before + 1 && reg->eleve[1]->text().isEmpty();
        });
        if (run == 0) {
            const auto data = readWholeFile(group60 + QString::fromLatin1(studentFileName(nameOf(0), "LEVELS")));
            PupilRecord read;
            if (!data || !parsePupilFile(*data, read, false).ok()) return 5;
            records = int(read.LessonList.size() / 5);
        }
    }
    reg->unload();
    pump();

    grid.print("Group grid (100 groups)");
    open.print("Open a group of 40, sorted list shown");
    remove.print("Delete a group of 40, grid again");
    registration.print(qPrintable(QStringLiteral("Register on levels 1-36 (%1 records)").arg(records)));
    setClock(nullptr);
    return 0;
}
