// Measures the animations of the puzzle, the bingo, the fir tree and the tables: the steps of a
// right answer's animation at two magnifications (the waits take no time, so a step is the
// drawing, the events and the painting between two waits, in processor time), worst, 99th
// percentile and median, and the worst step of the quietest of three runs; then the share of
// processor time the same animation takes on the real clock at 1024 x 768. Runs offscreen unless
// told otherwise.
//   bench/activities_bench
#include "core/activities/catalogue.h"
#include "core/activities/puzzle.h"
#include "core/activities/tables.h"
#include "core/codec.h"
#include "core/lesson/presentation.h"
#include "core/state/clock.h"
#include "core/state/globals.h"
#include "ui/activities/activity.h"
#include "ui/activities/puzzle/puzzle.h"
#include "ui/activities/tables/tables.h"
#include "ui/common/controls.h"
#include "ui/common/pace.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/screens.h"

#include "screenbench.h"
#include "timing.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lexi;
using namespace lexi::ui;

namespace {

const char* const kWords[10] = {"bateau", "chien", "maison", "jardin", "pomme",
                                "chat",   "lune",  "tortue", "fleur",  "cheval"};

// The manual clock, noting the processor time of this thread spent between two waits: one
// animation step, the step's own work whatever else the machine runs.
class StepClock : public ManualClock {
  public:
    void advance(double seconds) override {
        ManualClock::advance(seconds);
        const double t = bench::threadCpuMs();
        if (m_recording) steps.push_back(t - m_last);
        m_last = t;
    }
    void record() {
        m_recording = true;
        m_last = bench::threadCpuMs();
        steps.clear();
    }
    void stop() { m_recording = false; }
    std::vector<double> steps;

  private:
    bool m_recording = false;
    double m_last = 0;
};

// A right answer and its animation: the pieces or tiles clicked into place one by one, or the
// word typed and checked, its tokens or baubles flying.
void playWordRight(LessonScreen* lesson, int n) {
    Globals& g = G();
    const QByteArray word = g.SlotWord[lesson->state().WordSlot];
    if (n == 4) {
        auto* puzzle = dynamic_cast<Puzzle*>(lesson->activity());
        for (int i = 1; i <= puzzle->pieceCount(); ++i) {
            const DesignPoint at = puzzle->piecePlace(i);
            const HitBox box = pieceHitBox(i, puzzle->pieceCount());
            puzzle->surfaceMouseDown(ptPx(at.x + box.offset + box.width / 2.0, at.y + 20));
        }
    } else if (n == 10) {
        auto* tables = dynamic_cast<Tables*>(lesson->activity());
        const int slot = lesson->state().WordSlot;
        for (char letter : word.mid(hintLetters(word).size())) {
            for (int c = 0; c < kPoolSize; ++c) {
                const int i = 15 * slot + c;
                if (tables->tileLetter(i) == letter && inPool(tables->tilePlace(i).y) &&
                    tables->tile(i)->isVisible()) {
                    tables->tileClicked(i);
                    break;
                }
            }
        }
    } else {
        lesson->Text1->setText(fromCp1252(word));
    }
    lesson->state().CheckBlockedUntil = 0;
    lesson->checkAnswer();
}

void closeLesson() {
    unloadLessonScreens();
    bench::settle(20);
}

struct StepFigures {
    double worst = 0;     // the longest step of all the rounds
    double bestWorst = 0; // the longest step of the quietest round: the machine's other work left out
    double p99 = 0;
    double median = 0;
    size_t steps = 0;
};

// Three lessons of four words; each step is the processor time between two waits of the animation.
StepFigures measureSteps(int n, double scale) {
    bench::useScale(scale);
    StepClock clock;
    setClock(&clock);
    StepFigures f;
    bench::Samples all;
    bench::Samples roundWorst;
    for (int round = 0; round < 3; ++round) {
        LessonScreen* lesson = bench::openLesson(n);
        if (!lesson) break;
        bench::settle(50);
        bench::Samples steps;
        for (int word = 0; word < 4 && !lesson->lessonOver(); ++word) {
            clock.record();
            playWordRight(lesson, n);
            clock.stop();
            steps.add(clock.steps);
        }
        all.add(steps);
        roundWorst.add(steps.worst());
        closeLesson();
    }
    setClock(nullptr);
    if (all.empty()) return f;
    f.worst = all.worst();
    f.bestWorst = roundWorst.best();
    f.p99 = all.percentile(99);
    f.median = all.median();
    f.steps = all.size();
    return f;
}

struct CpuFigures {
    double wall = 0;
    double cpu = 0;
};

CpuFigures measureCpu(int n) {
    bench::useScale(1.6);
    setClock(nullptr);
    CpuFigures f;
    LessonScreen* lesson = bench::openLesson(n);
    if (!lesson) return f;
    bench::settle(50);
    const bench::Stopwatch watch;
    playWordRight(lesson, n);
    f.cpu = watch.cpuSeconds();
    f.wall = watch.wallSeconds();
    closeLesson();
    return f;
}

} // namespace

int main(int argc, char** argv) {
    bench::offscreenUnlessTold();
    QApplication app(argc, argv);
    bench::setUpProgram();
    QTemporaryDir dir;
    MainWindow* main = bench::openLessonDesk(dir, kWords, "\r\nchat0001\r\nchien0002\r\n");

    std::printf("LEXIPLUME activity animations (%s)\n", qPrintable(QGuiApplication::platformName()));
    std::printf("%-22s %6s %6s %8s %8s %8s %14s\n", "activity", "scale", "steps", "median", "99 %", "worst",
                "quietest run");
    std::printf("%-22s %6s %6s %8s %8s %8s %14s\n", "", "", "", "(ms)", "(ms)", "(ms)", "worst (ms)");
    const int activities[] = {4, 7, 9, 10};
    for (int n : activities) {
        for (double scale : {1.6, 3.2}) {
            const StepFigures s = measureSteps(n, scale);
            const QString name = QString::number(n) + QLatin1Char(' ') + fromCp1252(activityLayout(n).name);
            std::printf("%s%*s %6.1f %6zu %8.2f %8.2f %8.2f %14.2f\n", qPrintable(name),
                        int(22 - name.size()), "", scale, s.steps, s.median, s.p99, s.worst, s.bestWorst);
        }
    }
    std::printf("\nA right answer's animation on the real clock at 1024 x 768 (scale 1.6)\n");
    std::printf("%-22s %10s %10s %12s\n", "activity", "wall (s)", "cpu (ms)", "cpu share");
    for (int n : activities) {
        const CpuFigures c = measureCpu(n);
        const QString name = QString::number(n) + QLatin1Char(' ') + fromCp1252(activityLayout(n).name);
        std::printf("%s%*s %10.3f %10.1f %11.2f%%\n", qPrintable(name), int(22 - name.size()), "", c.wall,
                    c.cpu * 1000, c.wall > 0 ? 100.0 * c.cpu / c.wall : 0.0);
    }
    delete main;
    return 0;
}
