// LEXIPLUME: the program starts on its title page, in its data folder: the folder given with
// --dossier, else the working folder when it holds the data files, else the user's own folder,
// prepared from the bundled defaults the first time. The options are read and the folder checked
// before any window exists, so that --help, --version and a refused folder need no display.
#include "core/shell/datafolder.h"
#include "ui/common/dialogs.h"
#include "ui/common/picturebank.h"
#include "ui/common/scaling.h"
#include "ui/shell/program.h"
#include "ui/shell/titlescreen.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Status of a start refused because of its options or its data folder.
constexpr int kRefused = 2;

const QString kWordBank = QStringLiteral("listemot.mot");

QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString helpText() {
    return QStringLiteral(
               "Utilisation : lexiplume [--dossier DOSSIER]\n"
               "LEXIPLUME apprend aux enfants de 6 à 12 ans à écrire les mots.\n"
               "\n"
               "  --dossier DOSSIER, --data DOSSIER\n"
               "                  travailler dans DOSSIER, par exemple un dossier commun à tous les\n"
               "                  comptes de l'ordinateur ou sur le serveur de l'école. Il doit exister\n"
               "                  et pouvoir être lu et écrit. Un dossier qui ne contient pas encore\n"
               "                  les données reçoit celles fournies avec le programme ; un fichier\n"
               "                  déjà là n'est jamais remplacé.\n"
               "  -h, --help      afficher cette aide\n"
               "  -v, --version   afficher la version\n"
               "\n"
               "Sans --dossier, le programme travaille dans le dossier courant s'il contient les\n"
               "fichiers de données (listemot.mot...), sinon dans le dossier de l'utilisateur\n"
               "(%1), préparé au premier lancement.\n"
               "Un dossier refusé ou une option inconnue : le programme le dit et s'arrête\n"
               "(code de sortie 2).\n")
        .arg(userDataFolder());
}

struct StartOptions {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    QString folder; // given with --dossier, empty otherwise
    QString platform;
    QString problem;
};

StartOptions readOptions(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // "-platform xcb" is one option, as Qt's own options are written.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption folder({QStringLiteral("dossier"), QStringLiteral("data")}, QString(),
                                    QStringLiteral("DOSSIER"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({folder, help, version});
    // Qt's own options go on to the application object unchanged.
    const QCommandLineOption platform(QStringLiteral("platform"), QString(), QStringLiteral("x"));
    parser.addOption(platform);
    for (const char* name :
         {"platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
          "display", "geometry", "style", "stylesheet", "session"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("x")));
    for (const char* name : {"reverse", "nograb", "dograb", "sync", "widgetcount"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    StartOptions options;
    const auto refused = [&](const QString& why) {
        options.action = StartOptions::Action::Refuse;
        options.problem = why + QStringLiteral(" (lexiplume --help donne les options)");
        return options;
    };
    const QString noFolder = QStringLiteral("L'option --dossier doit être suivie du nom d'un dossier.");
    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.first();
            return refused(QStringLiteral("Option inconnue : %1%2.")
                               .arg(name.size() == 1 ? QLatin1String("-") : QLatin1String("--"), name));
        }
        // Otherwise an option that takes a value came last without one, or one that takes none was
        // given one.
        QString last = args.last();
        while (last.startsWith(QLatin1Char('-')))
            last.remove(0, 1);
        if (folder.names().contains(last)) return refused(noFolder);
        return refused(QStringLiteral("Option mal écrite : %1").arg(parser.errorText()));
    }
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("Argument inattendu : %1 ; un dossier se donne avec --dossier.")
                           .arg(parser.positionalArguments().first()));
    options.platform = parser.value(platform);
    if (parser.isSet(help)) {
        options.action = StartOptions::Action::Help;
    } else if (parser.isSet(version)) {
        options.action = StartOptions::Action::Version;
    } else {
        options.folder = parser.value(folder);
        if (parser.isSet(folder) && options.folder.isEmpty()) return refused(noFolder);
    }
    return options;
}

// Checks the folder and prepares it when it holds no data yet; the reason it cannot be used
// otherwise.
QString useFolder(const QString& folder) {
    QString problem = lexi::dataFolderProblem(folder);
    if (problem.isEmpty() && !lexi::holdsData(folder))
        lexi::fillFromDefaults(folder, lexi::ui::shareDir() + QStringLiteral("/defaults"), &problem);
    return problem;
}

// The data folder, made the working folder; the reason when there is none to work in.
QString chooseDataFolder(const QString& given) {
    QString folder;
    if (!given.isEmpty()) {
        folder = QFileInfo(given).absoluteFilePath();
    } else if (QFileInfo::exists(kWordBank)) {
        folder = QDir::currentPath();
    } else {
        folder = userDataFolder();
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return QStringLiteral("Impossible de créer le dossier «%1».")
                .arg(QDir::toNativeSeparators(folder));
    }
    const QString problem = useFolder(folder);
    if (problem.isEmpty() && !QDir::setCurrent(folder))
        return QStringLiteral("Impossible d'ouvrir le dossier «%1».").arg(QDir::toNativeSeparators(folder));
    return problem;
}

bool displayAvailable(const QString& platformOption) {
    const QString platform =
        platformOption.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platformOption;
    // A box on a platform without a screen would wait for a click nobody can give.
    if (platform.startsWith(QLatin1String("offscreen")) || platform.startsWith(QLatin1String("minimal")))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Says why the program does not start: on standard error, and in a message box as well when it
// was not started from a terminal (a menu entry, a launcher), where nobody reads standard error.
int refuse(int argc, char** argv, const QString& platform, const QString& problem) {
    std::fprintf(stderr, "lexiplume: %s\n", problem.toLocal8Bit().constData());
    std::fflush(stderr);
    if (::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO)) return kRefused;
    if (!displayAvailable(platform)) return kRefused;
    // The box is shown by a child: a display that cannot be reached makes Qt abort, and the
    // status must stay the refusal's.
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, STDERR_FILENO);
        QApplication app(argc, argv);
        lexi::ui::installFontSubstitutes();
        lexi::ui::warning(problem);
        ::_exit(0);
    }
    if (child > 0) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return kRefused;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("lexiplume"));
    QCoreApplication::setOrganizationName(QStringLiteral("lexiplume"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LEXI_VERSION));

    const StartOptions options = readOptions(argc, argv);
    switch (options.action) {
    case StartOptions::Action::Help:
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return 0;
    case StartOptions::Action::Version:
        std::printf("lexiplume %s\n", LEXI_VERSION);
        return 0;
    case StartOptions::Action::Refuse:
        return refuse(argc, argv, options.platform, options.problem);
    case StartOptions::Action::Run:
        break;
    }
    const QString problem = chooseDataFolder(options.folder);
    if (!problem.isEmpty()) return refuse(argc, argv, options.platform, problem);

    QApplication app(argc, argv);
    // Matches the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.lexiplume.Lexiplume"));
    QApplication::setQuitOnLastWindowClosed(false);
    lexi::ui::installFontSubstitutes();
    lexi::ui::installSessionGuards();

    // The program never returns from here: returning would run the exit handlers and the static
    // destructors, which may wait for the speech library's thread (see endProcess).
    auto* title = new lexi::ui::TitleScreen;
    if (!title->load()) lexi::ui::endProcess(1);
    app.exec();
    // The event loop stopped without a quit of the program's own (the session manager's "die", a
    // quit asked by the system): save and end as after a termination signal.
    lexi::ui::endWithoutAsking();
    lexi::ui::endProcess(0);
}
