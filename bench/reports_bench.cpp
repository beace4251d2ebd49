// Measures the teacher's waits on the learning report over a group of 40 pupils with full files
// (every level's words in their lists, half of them acquired): opening the report, one page change
// (next pupil, read and drawn), printing all 40 reports to PDF, the class export, and one pupil's
// word list. Runs offscreen unless told otherwise; documents go to a temporary folder, or to the
// folder named on the command line, with pictures of both modes of the report and of the guide at
// the scale of the screen it runs on, and the bundled guide printed.
//   bench/reports_bench [folder]
//   QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1920x1080x24" bench/reports_bench folder
#include "core/codec.h"
#include "core/data/pupilfile.h"
#include "core/data/sentencebank.h"
#include "core/lesson/scheduler.h"
#include "core/state/scale.h"
#include "core/state/globals.h"
#include "ui/common/dialogs.h"
#include "ui/common/picturebank.h"
#include "ui/common/printing.h"
#include "ui/common/scaling.h"
#include "ui/management/guideviewer.h"
#include "ui/reports/learningreport.h"
#include "ui/reports/reporthandover.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include "screenbench.h"
#include "timing.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>

using namespace lexi;
using namespace lexi::ui;

namespace {

constexpr int kPupils = 40;
constexpr int kWordsPerLevel = 40;

void settle() { bench::settle(5, false); }

// The management report once its first pupil is shown; sleeps in the event loop until then.
LearningReport* shownReport() {
    LearningReport* r = nullptr;
    while (!(r = openScreen<LearningReport>()) || r->current() < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return r;
}

// Pupil p: every level's 40 words in his list, words acquired in turn by pupil.
Globals fullPupil(int p) {
    Globals g;
    g.FirstName = "Pr\xe9nom" + QByteArray::number(p);
    g.LastName = "Nom" + QByteArray::number(p);
    g.PupilActivities = "ABCDEFGHIJ";
    g.LevelFrom = 1;
    g.LevelTo = 36;
    g.WordProgress = freshWordProgress();
    g.LevelsChosen = freshLevelsChosen();
    for (int level = 1; level <= 36; ++level) {
        for (int k = 0; k < kWordsPerLevel; ++k) {
            const int w = (level - 1) * kWordsPerLevel + k;
            QByteArray r = lessonRecord(w, level, false);
            const bool acquired = (k + p) % 2 == 0;
            r[3] = acquired ? char(104) : char(97);
            g.WordProgress[w] = r[3];
            g.LessonList += r;
        }
    }
    return g;
}

} // namespace

int main(int argc, char** argv) {
    bench::offscreenUnlessTold();
    QApplication app(argc, argv);
    bench::setUpProgram();
    setBoxResponder([](const BoxRecord&) { return BoxAnswer::Ok; });

    QTemporaryDir dir;
    QTemporaryDir tempDocs;
    const QString docsPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tempDocs.path();
    QDir().mkpath(docsPath);
    QDir::setCurrent(dir.path());
    resetForNextPupil();
    QByteArray bank;
    for (int w = 0; w < 36 * kWordsPerLevel; ++w) addSentence(bank, "Je lis le (mot" + QByteArray::number(w) + ") ici.");
    Globals& g = G();
    g.SentenceBankText = bank;
    setPrintRedirect(PrintRedirect{QString(), docsPath});

    ReportSelection selection;
    selection.group = "05";
    selection.groupSize = kPupils;
    QDir().mkpath(dir.filePath(QStringLiteral("mots#05")));
    for (int p = 0; p < kPupils; ++p) {
        const QString file = dir.filePath(QStringLiteral("mots#05/PUPIL%1.AAA").arg(p));
        bench::writeFile(file, pupilFileBytes(fullPupil(p)));
        selection.files << file;
        selection.listedNames << "Nom" + QByteArray::number(p);
    }

    MainWindow* main = bench::showMainWindow();
    bench::useScale(1.6);
    settle();

    std::printf("LEXIPLUME learning report, %d pupils of %d words (%s)\n", kPupils, 36 * kWordsPerLevel,
                qPrintable(QGuiApplication::platformName()));
    bench::Samples open, steps, print, exported, words;
    for (int run = 0; run < 3; ++run) {
        LearningReport* r = nullptr;
        open.add(bench::timeMs([&] {
            openManagementReport(selection, ReportReturns{});
            r = shownReport();
            r->repaint();
        }));
        for (int p = 1; p < kPupils; ++p) {
            steps.add(bench::timeMs([&] {
                r->nextPupil();
                r->repaint();
            }));
        }
        print.add(bench::timeMs([&] { r->printChosenReports(); }));
        exported.add(bench::timeMs([&] { r->exportChosenReports(); }));
        words.add(bench::timeMs([&] { r->printShownWords(); }));
        r->unload();
        settle();
    }
    std::printf("open the report over %d pupils: %8.1f ms (best of 3)\n", kPupils, open.best());
    std::printf("page change (read + draw):    %8.1f ms median, %.1f ms worst of %zu\n", steps.median(),
                steps.worst(), steps.size());
    std::printf("print all %d reports to PDF:  %8.1f ms (best of 3)\n", kPupils, print.best());
    std::printf("export %d pupils (CSV):       %8.1f ms (best of 3)\n", kPupils, exported.best());
    std::printf("word list of %d words to PDF: %8.1f ms (best of 3)\n", 36 * kWordsPerLevel, words.best());
    const QStringList made = QDir(docsPath).entryList(QDir::Files);
    std::printf("%lld documents written\n", qlonglong(made.size()));
    if (argc > 1) {
        // Pictures of the report and the guide as the teacher and the pupil see them, at the scale
        // of the screen the program runs on (under Xvfb, the whole screen as it shows).
        QScreen* screen = QGuiApplication::primaryScreen();
        computeScaleFactor(screen->geometry().width(), screen->geometry().height(), screen->logicalDotsPerInchX());
        g.DrawScale = g.ScaleFactor * g.PixelRatio;
        main->setGeometry(screen->geometry());
        settle();
        auto picture = [&](QWidget* w, const QString& name) {
            QPixmap shot = screen->grabWindow(0);
            if (shot.isNull()) shot = w->grab(); // offscreen: the screen alone
            shot.save(QDir(docsPath).filePath(name + QStringLiteral(".png")));
        };
        const QString size = QStringLiteral("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height());
        openManagementReport(selection, ReportReturns{});
        LearningReport* r = shownReport();
        settle();
        picture(r, QStringLiteral("management-") + size);
        r->unload();
        settle();
        const Globals p = fullPupil(3);
        g.LessonList = p.LessonList.left(5 * (kWordsPerLevel * 20 + 7)); // 20 levels and a bit
        g.WordProgress = p.WordProgress;
        openPupilReport();
        settle();
        if ((r = openScreen<LearningReport>())) {
            picture(r, QStringLiteral("pupil-") + size);
            r->unload();
        }
        settle();
        // The bundled guide, shown and printed.
        QFile::copy(QStringLiteral(LEXI_BENCH_SHARE_DIR "/defaults/mots.txt"), dir.filePath(QStringLiteral("mots.txt")));
        g.AppFolder = dir.path() + QLatin1Char('/');
        openManagementScreenByCode(99);
        for (int i = 0; i < 20; ++i) settle();
        if (GuideViewer* guide = openScreen<GuideViewer>()) {
            picture(guide, QStringLiteral("guide-") + size);
            guide->print();
        }
    }
    setPrintRedirect(std::nullopt);
    delete main;
    return 0;
}
