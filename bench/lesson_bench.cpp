// Measures what the pupil waits for on the lesson screen: one step of an animated move, a full
// redraw of the screen, and the processor time the program takes while it only waits (a 2-second
// pause, the help message's animation). Runs offscreen unless told otherwise.
//   bench/lesson_bench
#include "core/activities/catalogue.h"
#include "core/codec.h"
#include "core/data/sentencebank.h"
#include "core/lesson/scheduler.h"
#include "core/state/clock.h"
#include "core/state/globals.h"
#include "core/state/settings.h"
#include "ui/activities/activity.h"
#include "ui/activities/lettergrid/lettergrid.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/scaling.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/lesson/speech.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/messagepanel.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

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

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void useScale(double scale) {
    Globals& g = G();
    g.ScaleFactor = float(scale);
    g.PixelRatio = 1.0f;
    g.DrawScale = float(scale);
    if (MainWindow* m = MainWindow::instance()) m->resize(sizePx(640, 480));
}

// A pupil with the ten words, his lesson of activity n opened.
LessonScreen* openLesson(int n) {
    Globals& g = G();
    g.FirstName = "BENCH";
    g.LastName = "MARK";
    g.PupilSignedIn = false; // nothing is saved
    g.PupilActivities = QByteArray(1, activityLetter(n));
    g.AllowedActivities = g.PupilActivities;
    g.LevelFrom = 1;
    g.WordProgress = freshWordProgress();
    g.LessonList.clear();
    for (int k = 0; k < 10; ++k)
        g.LessonList += lessonRecord(k, 1, false);
    g.LessonListPos = 0;
    g.LessonWordsDone = 0;
    g.RepeatLesson = false;
    g.CurrentActivity = qint16(n);
    g.HiddenPictureIndex = 1;
    g.FunFactIndex = 1;
    startNextLesson();
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    return openScreen<LessonScreen>();
}

struct StepCost {
    double step = 0;   // ms per animation step (move, events, paint)
    double redraw = 0; // ms per full redraw of the screen
    double paints = 0; // screen paints per step (1: every step is shown)
};

StepCost measure(int n, double scale) {
    useScale(scale);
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
    std::vector<double> perStep;
    for (int r = 0; r < 6; ++r) {
        QElapsedTimer t;
        t.start();
        if (!animateMove(item, home, row, 20) || !animateMove(item, row, home, 20)) break;
        perStep.push_back(t.nsecsElapsed() / 1e6 / (2.0 * std::max(1, steps - 1)));
    }
    setClock(nullptr);
    lesson->removeEventFilter(&counter);
    cost.step = median(perStep);
    cost.paints = counter.paints / 6.0 / (2.0 * std::max(1, steps - 1));

    std::vector<double> grabs;
    for (int r = 0; r < 8; ++r) {
        QElapsedTimer t;
        t.start();
        const QPixmap shot = lesson->grab();
        grabs.push_back(t.nsecsElapsed() / 1e6);
        if (shot.isNull()) break;
    }
    grabs.erase(grabs.begin()); // the first one fills the caches
    cost.redraw = median(grabs);
    unloadLessonScreens();
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return cost;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    setShareDir(QStringLiteral(LEXI_BENCH_SHARE_DIR));
    setProgramEnd([] {});
    // The lessons are measured without the speech service.
    setSentenceSpeaker(makeSystemSpeaker(QString()));

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    resetForNextPupil();
    QByteArray bank;
    for (const char* w : kWords)
        addSentence(bank, QByteArray("Voici le (") + w + ") du jour.");
    writeFile(dir.filePath(QStringLiteral("phrases.mot")), bank);
    Globals& g = G();
    g.SentenceBankText = bank;
    g.WordBankText = "\r\nchat0001\r\nchien0002\r\n";
    PictureBank::instance().ensureLoaded();
    auto* main = new MainWindow;
    main->show();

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
    useScale(1.6);
    {
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = cpuSeconds();
        QWidget on;
        if (!waitFor(&on, 2.0)) std::printf("the wait was cut short\n");
        std::printf("wait of 2 s: %.3f s of wall time, %.1f ms of processor time\n", wall.elapsed() / 1000.0,
                    (cpuSeconds() - cpu0) * 1000);
    }
    {
        g.HelpedSlots = "3";
        g.CurrentActivity = 1;
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = cpuSeconds();
        MessagePanel* panel = openMessagePanel(kWordContent, "bateau");
        QEventLoop loop;
        QObject::connect(panel, &MessagePanel::wordShown, &loop, &QEventLoop::quit);
        loop.exec();
        std::printf("help message \"bateau\": %.3f s of wall time, %.1f ms of processor time\n",
                    wall.elapsed() / 1000.0, (cpuSeconds() - cpu0) * 1000);
    }
    delete main;
    return 0;
}
