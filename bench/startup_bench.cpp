// Start-up benchmark: time from process start to the first painted title screen, and resident
// memory once the main window and the identification card are up. Run it through
// bench/run-startup.sh, which gives it a real X display of the wanted size and a data folder.
#include "core/state/globals.h"
#include "ui/common/scaling.h"
#include "ui/shell/titlescreen.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Seconds since the process started, from the kernel's own record of the start.
double sinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    lexi::ui::installFontSubstitutes();
    lexi::ui::setProgramEnd([] { QCoreApplication::exit(1); });
    double firstPaint = -1;
    auto* title = new lexi::ui::TitleScreen;
    QObject::connect(title, &lexi::ui::TitleScreen::firstPainted, [&] { firstPaint = sinceProcessStart(); });
    if (!title->load()) return 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        lexi::ui::MainWindow* main = lexi::ui::MainWindow::instance();
        if (!main || !main->isVisible() || lexi::G().ActiveScreen != 1) return;
        poll.stop();
        QTimer::singleShot(500, [&] {
            const QSize s = QGuiApplication::primaryScreen()->size();
            std::printf("display %dx%d (scale %.2f): first title paint %.0f ms after process start; "
                        "resident memory with the main window up: %.1f MiB\n",
                        s.width(), s.height(), double(lexi::G().ScaleFactor), firstPaint * 1000.0,
                        residentKiB() / 1024.0);
            QCoreApplication::exit(0);
        });
    });
    poll.start(20);
    return app.exec();
}
