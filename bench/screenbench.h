// What the benchmarks of the screens set up alike: the program offscreen unless told otherwise,
// the main window at a given magnification, and a pupil's lesson of one activity over a small
// sentence bank.
#pragma once

#include "core/lesson/scheduler.h"
#include "core/data/sentencebank.h"
#include "core/state/globals.h"
#include "core/state/sizes.h"
#include "ui/common/picturebank.h"
#include "ui/common/scaling.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/lesson/speech.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace bench {

// Before the application is made: offscreen, unless QT_QPA_PLATFORM names a platform.
inline void offscreenUnlessTold() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Once it is made: the program's fonts and bundled files; closing every window or the program's
// own end does not stop the measure.
inline void setUpProgram() {
    QApplication::setQuitOnLastWindowClosed(false);
    lexi::ui::installFontSubstitutes();
    lexi::ui::setShareDir(QStringLiteral(LEXI_BENCH_SHARE_DIR));
    lexi::ui::setProgramEnd([] {});
}

// Lets the posted events run `rounds` times; with `deleting`, what waits to be deleted goes too.
inline void settle(int rounds, bool deleting = true) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        if (deleting) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A fixture written plainly: the program's own writer would make the set-up wait on the disk for
// every file.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The pictures loaded and the main window shown.
inline lexi::ui::MainWindow* showMainWindow() {
    lexi::ui::PictureBank::instance().ensureLoaded();
    auto* main = new lexi::ui::MainWindow;
    main->show();
    return main;
}

// Every drawing at magnification `scale`, the main window sized for it.
inline void useScale(double scale) {
    lexi::Globals& g = lexi::G();
    g.ScaleFactor = float(scale);
    g.PixelRatio = 1.0f;
    g.DrawScale = float(scale);
    if (lexi::ui::MainWindow* m = lexi::ui::MainWindow::instance()) m->resize(lexi::ui::sizePx(640, 480));
}

// The lessons' desk, measured without the speech service: `dir` the current folder, a sentence
// bank of one sentence a word (written there too), the word bank `wordBank`, the main window shown.
template <size_t N>
lexi::ui::MainWindow* openLessonDesk(const QTemporaryDir& dir, const char* const (&words)[N],
                                     const QByteArray& wordBank) {
    lexi::ui::setSentenceSpeaker(lexi::ui::makeSystemSpeaker(QString()));
    QDir::setCurrent(dir.path());
    lexi::resetForNextPupil();
    QByteArray bank;
    for (const char* w : words)
        lexi::addSentence(bank, QByteArray("Voici le (") + w + ") du jour.");
    writeFile(dir.filePath(QStringLiteral("phrases.mot")), bank);
    lexi::Globals& g = lexi::G();
    g.SentenceBankText = bank;
    g.WordBankText = wordBank;
    return showMainWindow();
}

// A pupil whose list holds the bank's first ten words, nothing saved, his lesson of activity n
// opened.
inline lexi::ui::LessonScreen* openLesson(int n) {
    lexi::Globals& g = lexi::G();
    g.FirstName = "BENCH";
    g.LastName = "MARK";
    g.PupilSignedIn = false; // nothing is saved
    g.PupilActivities = QByteArray(1, lexi::activityLetter(n));
    g.AllowedActivities = g.PupilActivities;
    g.LevelFrom = 1;
    g.WordProgress = lexi::freshWordProgress();
    g.LessonList.clear();
    for (int k = 0; k < 10; ++k)
        g.LessonList += lexi::lessonRecord(k, 1, false);
    g.LessonListPos = 0;
    g.LessonWordsDone = 0;
    g.RepeatLesson = false;
    g.CurrentActivity = qint16(n);
    lexi::ui::startNextLesson();
    settle(50);
    return lexi::ui::openScreen<lexi::ui::LessonScreen>();
}

} // namespace bench
