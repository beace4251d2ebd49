// Measures the animations of the typing activities (the crane, the lighted board, the balloons, the
// ducks): the processor time of each animation step at two magnifications, the most expensive one
// reported, and the processor share of the program over a right answer's whole animation on the
// real clock. Then the six activities where the pupil types, with the rest of a word typed at 12
// keys a second: how many letters the box keeps, and how long after the last key the box and the
// drawing show them all.
// Runs offscreen unless told otherwise (QT_QPA_PLATFORM=xcb under a real or virtual display).
//   bench/typing_bench
#include "core/activities/catalogue.h"
#include "core/codec.h"
#include "core/state/clock.h"
#include "core/state/globals.h"
#include "ui/activities/activity.h"
#include "ui/activities/strips/strips.h"
#include "ui/common/pace.h"
#include "ui/common/textbox.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/messagepanel.h"
#include "ui/shell/screens.h"

#include "screenbench.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace lexi;
using namespace lexi::ui;

namespace {

// Long words, so that every animation runs its full length.
const char* const kWords[10] = {"commer\xe7"
                                "ant",
                                "balan\xe7oire",
                                "photographie",
                                "fran\xe7"
                                "ais",
                                "c\x9cur",
                                "jardinier",
                                "papillon",
                                "maison",
                                "bateau",
                                "chocolat"};

using bench::openLesson;
using bench::threadCpuMs;
using bench::useScale;

// The pupil can type: the word is in place and its row drawn.
bool ready(LessonScreen* lesson) {
    if (G().InputBusy || openScreen<MessagePanel>()) return false;
    auto* strips = dynamic_cast<Strips*>(lesson->activity());
    TextBox* box = lesson->activity()->answerBox();
    return !strips || (!strips->animating() && strips->shownLetters() == toCp1252(box->text()));
}

// Lets events run (sleeping in the event loop, as the program does) until the condition holds.
bool runUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QEventLoop loop;
        QTimer::singleShot(25, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void typeKeys(QWidget* box, const QByteArray& text) {
    for (char c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, fromCp1252(QByteArray(1, c)));
        QApplication::sendEvent(box, &press);
    }
}

void key(QWidget* box, Qt::Key k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

// A manual clock that times the work between two waits (processor time of the user-interface
// thread): each advance closes one animation step.
class StepClock : public ManualClock {
  public:
    void advance(double seconds) override {
        if (m_timing) m_steps.push_back(threadCpuMs() - m_since);
        ManualClock::advance(seconds);
        m_since = threadCpuMs();
    }
    void start() {
        m_steps.clear();
        m_timing = true;
        m_since = threadCpuMs();
    }
    std::vector<double> stop() {
        m_timing = false;
        return m_steps;
    }

  private:
    bool m_timing = false;
    double m_since = 0;
    std::vector<double> m_steps;
};

struct StepCost {
    double worst = 0;  // ms, the most expensive step
    double median = 0; // ms
    int steps = 0;
};

// One pass over a lesson's animations, step by step: for three words, letters typed at the end
// and inside the word and one erased inside (the strips' growth, slides and shrinking; the board's
// relighting), then the right answer (the board's three effects, the flight, the swim, the crane's
// hoist, carry, departure and next arrival). Each step is the work done between two waits.
std::vector<double> onePass(int n, StepClock& clock) {
    std::vector<double> all;
    LessonScreen* lesson = openLesson(n);
    if (!lesson || !runUntil([&] { return ready(lesson); })) return all;
    for (int w = 0; w < 3 && !lesson->lessonOver(); ++w) {
        if (!runUntil([&] { return ready(lesson); })) break;
        TextBox* box = lesson->activity()->answerBox();
        const QByteArray word = G().SlotWord[lesson->state().WordSlot];
        const QByteArray typed = toCp1252(box->text());
        box->end(false);
        if (!dynamic_cast<Strips*>(lesson->activity())) {
            // No wait while typing here: each key is one step (the board lights the text again).
            for (char c : word.mid(typed.size())) {
                const double t = threadCpuMs();
                typeKeys(box, QByteArray(1, c));
                bench::settle(3);
                all.push_back(threadCpuMs() - t);
            }
            box->setText(fromCp1252(typed));
            box->end(false);
        }
        clock.start();
        typeKeys(box, word.mid(typed.size()));
        box->setCursorPosition(1);
        typeKeys(box, "x");
        bench::settle(50);
        runUntil([&] { return ready(lesson); });
        key(box, Qt::Key_Backspace);
        bench::settle(50);
        runUntil([&] { return ready(lesson); });
        const std::vector<double> typing = clock.stop();
        all.insert(all.end(), typing.begin(), typing.end());
        clock.advance(2.5); // the second press of "Continue" may come
        const int slot = lesson->state().WordSlot;
        clock.start();
        key(box, Qt::Key_Return);
        runUntil([&] { return lesson->lessonOver() || (lesson->state().WordSlot > slot && ready(lesson)); });
        const std::vector<double> right = clock.stop();
        all.insert(all.end(), right.begin(), right.end());
    }
    unloadLessonScreens();
    bench::settle(20);
    return all;
}

// The same lesson played seven times: the first fills the picture caches, the others are measured;
// each step's cost is its median over them, so that a one-off (a cursor blink, the system) does not
// pass for the cost of a step.
StepCost measureSteps(int n, double scale) {
    useScale(scale);
    StepClock clock;
    setClock(&clock);
    std::vector<std::vector<double>> passes;
    for (int pass = 0; pass < 7; ++pass) {
        std::vector<double> steps = onePass(n, clock);
        if (pass > 0) passes.push_back(std::move(steps));
    }
    setClock(nullptr);
    StepCost cost;
    size_t count = passes.front().size();
    for (const auto& p : passes)
        count = std::min(count, p.size());
    bench::Samples medians;
    for (size_t i = 0; i < count; ++i) {
        bench::Samples v;
        for (const auto& p : passes)
            v.add(p[i]);
        medians.add(v.median());
    }
    if (medians.empty()) return cost;
    cost.worst = medians.worst();
    cost.median = medians.median();
    cost.steps = int(count);
    return cost;
}

struct Share {
    double wall = 0; // s
    double cpu = 0;  // s
};

// A right answer on the real clock, from the press of Enter until the next word can be typed.
Share measureShare(int n, double scale) {
    useScale(scale);
    setClock(nullptr);
    Share share;
    LessonScreen* lesson = openLesson(n);
    if (!lesson || !runUntil([&] { return ready(lesson); })) return share;
    TextBox* box = lesson->activity()->answerBox();
    const QByteArray word = G().SlotWord[lesson->state().WordSlot];
    box->end(false);
    typeKeys(box, word.mid(box->text().size()));
    runUntil([&] { return ready(lesson); });
    const bench::Stopwatch watch;
    key(box, Qt::Key_Return);
    runUntil([&] { return lesson->state().WordSlot == 1 && ready(lesson); });
    share.wall = watch.wallSeconds();
    share.cpu = watch.cpuSeconds();
    unloadLessonScreens();
    bench::settle(20);
    return share;
}

struct Burst {
    int typed = 0;      // letters typed
    int kept = 0;       // letters the box holds at the end
    double keys = 0;    // s, from the first key to the last
    double catchUp = 0; // s, from the last key until the box and the drawing show every letter
    double share = 0;   // % of one processor over the whole burst
};

// The rest of the first word typed at 12 keys a second on the real clock, each key posted as the
// window system would deliver it, whatever the screen is doing.
Burst measureBurst(int n, double scale) {
    useScale(scale);
    setClock(nullptr);
    Burst b;
    LessonScreen* lesson = openLesson(n);
    if (!lesson || !runUntil([&] { return ready(lesson); })) return b;
    TextBox* box = lesson->activity()->answerBox();
    box->end(false);
    const QByteArray word = G().SlotWord[lesson->state().WordSlot];
    const int hint = int(box->text().size());
    const QByteArray rest = word.mid(hint);
    b.typed = int(rest.size());
    const bench::Stopwatch watch;
    int next = 0;
    double lastKey = 0;
    const auto strike = [&] {
        if (next >= rest.size()) return;
        const QString c = fromCp1252(rest.mid(next++, 1));
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, c));
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, c));
        lastKey = watch.wallSeconds();
    };
    QTimer keyboard;
    keyboard.setTimerType(Qt::PreciseTimer);
    keyboard.setInterval(83);
    QObject::connect(&keyboard, &QTimer::timeout, strike);
    strike();
    keyboard.start();
    // The keyboard's timer goes on during the animations' waits; this loop only sees the end.
    runUntil([&] { return next >= rest.size(); });
    keyboard.stop();
    runUntil([&] { return ready(lesson) && lesson->keysWaiting() == 0; });
    b.keys = lastKey;
    b.catchUp = watch.wallSeconds() - lastKey;
    b.share = 100.0 * watch.cpuSeconds() / std::max(1e-9, watch.wallSeconds());
    b.kept = int(box->text().size()) - hint;
    unloadLessonScreens();
    bench::settle(20);
    return b;
}

} // namespace

int main(int argc, char** argv) {
    bench::offscreenUnlessTold();
    QApplication app(argc, argv);
    bench::setUpProgram();
    QTemporaryDir dir;
    MainWindow* main = bench::openLessonDesk(dir, kWords, "\r\nphotographie0001\r\nchocolat0002\r\n");

    std::printf("LEXIPLUME typing activities (%s)\n", qPrintable(QGuiApplication::platformName()));
    std::printf("Processor time of one animation step (drawing, and showing it on the screen):\n");
    std::printf("%-24s %6s %7s %18s %14s\n", "activity", "scale", "steps", "worst step (ms)", "median (ms)");
    for (int n : {2, 3, 5, 8}) {
        for (double scale : {1.6, 3.2}) {
            const StepCost c = measureSteps(n, scale);
            const QString name = QString::number(n) + QLatin1Char(' ') + fromCp1252(activityLayout(n).name);
            std::printf("%s%*s %6.1f %7d %18.2f %14.2f\n", qPrintable(name), int(24 - name.size()), "", scale,
                        c.steps, c.worst, c.median);
        }
    }
    std::printf("\nA right answer's whole animation at 1024 x 768 (scale 1.6), real clock:\n");
    std::printf("%-24s %10s %14s %12s\n", "activity", "wall (s)", "processor (ms)", "share (%)");
    for (int n : {2, 3, 5, 8}) {
        const Share s = measureShare(n, 1.6);
        const QString name = QString::number(n) + QLatin1Char(' ') + fromCp1252(activityLayout(n).name);
        std::printf("%s%*s %10.2f %14.1f %12.2f\n", qPrintable(name), int(24 - name.size()), "", s.wall,
                    s.cpu * 1000, s.wall > 0 ? 100.0 * s.cpu / s.wall : 0.0);
    }
    std::printf("\nThe rest of a word typed at 12 keys a second, scale 1.6, real clock:\n");
    std::printf("%-24s %6s %6s %10s %13s %10s\n", "activity", "typed", "kept", "keys (s)", "catch-up (s)",
                "share (%)");
    for (int n : {2, 3, 5, 7, 8, 9}) {
        const Burst b = measureBurst(n, 1.6);
        const QString name = QString::number(n) + QLatin1Char(' ') + fromCp1252(activityLayout(n).name);
        std::printf("%s%*s %6d %6d %10.2f %13.2f %10.1f\n", qPrintable(name), int(24 - name.size()), "",
                    b.typed, b.kept, b.keys, b.catchUp, b.share);
    }
    delete main;
    return 0;
}
