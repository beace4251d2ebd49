// LEXIPLUME: the program starts on its title page, in the folder that holds its data files.
#include "core/codec.h"
#include "core/data/files.h"
#include "ui/common/picturebank.h"
#include "ui/common/scaling.h"
#include "ui/shell/titlescreen.h"
#include "ui/shell/program.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace {

// Run in place when the working folder holds the data files; otherwise (an installed program
// started from a menu) work in the user's own data folder, prepared from the bundled defaults
// the first time and never overwritten afterwards.
void chooseDataFolder() {
    if (QFile::exists(QStringLiteral("listemot.mot"))) return;
    const QString defaults = lexi::ui::shareDir() + QStringLiteral("/defaults");
    if (!QFile::exists(defaults + QStringLiteral("/listemot.mot"))) return;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data)) return;
    QDir target(data);
    if (!target.exists(QStringLiteral("listemot.mot"))) {
        QDirIterator it(defaults, QDir::Files);
        while (it.hasNext()) {
            it.next();
            const QString to = target.filePath(it.fileName());
            if (!QFile::exists(to)) QFile::copy(it.filePath(), to);
        }
    }
    QDir::setCurrent(data);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lexiplume"));
    QApplication::setOrganizationName(QStringLiteral("lexiplume"));
    QApplication::setQuitOnLastWindowClosed(false);
    lexi::ui::installFontSubstitutes();
    chooseDataFolder();
    lexi::ui::installSessionGuards();

    // The program never returns from here: returning would run the exit handlers and the static
    // destructors, which may wait for the speech library's thread (see endProcess).
    auto* title = new lexi::ui::TitleScreen;
    if (!title->load()) lexi::ui::endProcess(1);
    app.exec();
    // The event loop stopped without a quit of the program's own (the session manager's "die", a
    // quit asked by the system): save and end as after a termination signal.
    lexi::ui::EndWithoutAsking();
    lexi::ui::endProcess(0);
}
