// Measures what the pupil waits for on the lesson screen: one step of an animated move, a full
// redraw of the screen, and the processor time the program takes while it only waits (a 2-second
// pause, the help message's animation). Runs offscreen unless told otherwise.
//   bench/lesson_bench
#include "core/activities/catalogue.h"
#include "core/codec.h"
#include "core/state/clock.h"
#include "core/state/globals.h"
#include "core/state/settings.h"
#include "ui/activities/activity.h"
#include "ui/activities/lettergrid/lettergrid.h"
#include "ui/common/pace.h"
#include "ui/common/scaling.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/messagepanel.h"
#include "ui/shell/screens.h"

#include "screenbench.h"
#include "timing.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace lexi;
using namespace lexi::ui;

namespace {

const char* const kWords[10] = {"chat",
                                "chien",
                                "lune",
                                "\xe9"
                                "cole",
                                "for\xeat",
                                "bateau",
                                "maison",
                                "jardin",
                                "pomme",
                                "v\xe9lo"};

// A pupil with the ten words, his lesson of activity n opened, the first picture and fun fact next.
LessonScreen* openLesson(int n) {
    Globals& g = G();
    g.HiddenPictureIndex = 1;
    g.FunFactIndex = 1;
    return bench::openLesson(n);
}

struct StepCost {
    double step = 0;   // ms per animation step (move, events, paint)
    double redraw = 0; // ms per full redraw of the screen
    double paints = 0; // screen paints per step (1: every step is shown)
};

StepCost measure(int n, double scale) {
    bench::useScale(scale);
    LessonScreen* lesson = openLesson(n);
    StepCost cost;
    if (!lesson) return cost;
    auto* grid = dynamic_cast<LetterGrid*>(lesson->activity());
    FieldItem* item = nullptr;
    for (FieldItem* it : grid->items())
        if (!it->isHidden() && grid->atHome(it)) item = it;
    // Steps: the item goes into the row and back, 20 steps each way as a pupil's click does; the
    // waits take no time on the manual clock, so what is timed is the moving and painting.
    ManualClock manual;
    setClock(&manual);
    const QPoint home = item->pos();
    const QPoint row = ptPx(lesson->state().AnswerLeft + 2, n == 6 ? 309 : 317);
    const int steps = moveSteps(home, row, 20, int(std::lround(15 * scale)));
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    lesson->installEventFilter(&counter);
    bench::Samples perStep;
    for (int r = 0; r < 6; ++r) {
        bool moved = true;
        const double ms = bench::timeMs([&] {
            moved = animateMove(item, home, row, 20) && animateMove(item, row, home, 20);
        });
        if (!moved) break;
        perStep.add(ms / (2.0 * std::max(1, steps - 1)));
    }
    setClock(nullptr);
    lesson->removeEventFilter(&counter);
    cost.step = perStep.median();
    cost.paints = counter.paints / 6.0 / (2.0 * std::max(1, steps - 1));

    bench::Samples grabs;
    for (int r = 0; r < 8; ++r) {
        QPixmap shot;
        const double ms = bench::timeMs([&] { shot = lesson->grab(); });
        if (r > 0) grabs.add(ms); // the first one fills the caches
        if (shot.isNull()) break;
    }
    cost.redraw = grabs.median();
    unloadLessonScreens();
    bench::settle(20);
    return cost;
}

} // namespace

int main(int argc, char** argv) {
    bench::offscreenUnlessTold();
    QApplication app(argc, argv);
    bench::setUpProgram();
    QTemporaryDir dir;
    MainWindow* main = bench::openLessonDesk(dir, kWords, "\r\nchat0001\r\nchien0002\r\n");
    Globals& g = G();

    std::printf("LEXIPLUME lesson screen (%s)\n", qPrintable(QGuiApplication::platformName()));
    std::printf("%-22s %6s %14s %16s %16s\n", "activity", "scale", "step (ms)", "paints per step",
                "full redraw (ms)");
    for (int n : {1, 6}) {
        for (double scale : {1.0, 1.6, 3.2}) {
            const StepCost c = measure(n, scale);
            const QString name = QString::number(n) + QLatin1Char(' ') + fromCp1252(activityLayout(n).name);
            std::printf("%s%*s %6.1f %14.2f %16.2f %16.2f\n", qPrintable(name), int(22 - name.size()), "",
                        scale, c.step, c.paints, c.redraw);
        }
    }

    // Waiting on the real clock.
    setClock(nullptr);
    bench::useScale(1.6);
    {
        const bench::Stopwatch watch;
        QWidget on;
        if (!waitFor(&on, 2.0)) std::printf("the wait was cut short\n");
        std::printf("wait of 2 s: %.3f s of wall time, %.1f ms of processor time\n", watch.wallSeconds(),
                    watch.cpuSeconds() * 1000);
    }
    {
        g.HelpedSlots = "3";
        g.CurrentActivity = 1;
        const bench::Stopwatch watch;
        MessagePanel* panel = openMessagePanel(kWordContent, "bateau");
        QEventLoop loop;
        QObject::connect(panel, &MessagePanel::wordShown, &loop, &QEventLoop::quit);
        loop.exec();
        std::printf("help message \"bateau\": %.3f s of wall time, %.1f ms of processor time\n",
                    watch.wallSeconds(), watch.cpuSeconds() * 1000);
    }
    delete main;
    return 0;
}
