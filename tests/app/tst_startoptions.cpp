// The program itself, started as a school's computer manager or a menu entry starts it: its
// options, and the data folder it checks, prepares or refuses before any window opens.
#include "mounts.h"
#include "testutil.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace lexitest;

namespace {

const QString kProgram = QStringLiteral(LEXI_PROGRAM);
const QByteArray kSchool = "Niveau de la classe de Mme Roux\r\n";

QString defaultsFolder() {
    return qEnvironmentVariable("LEXI_SHARE_DIR") + QStringLiteral("/defaults");
}

QStringList defaultFiles() {
    return QDir(defaultsFolder()).entryList(QDir::Files, QDir::Name);
}

// Every file under `folder` with its bytes, hidden ones included: what "nothing written" compares.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.insert(QDir(folder).relativeFilePath(it.filePath()),
                     it.fileInfo().isFile() ? readBytes(it.filePath()) : "<dir>");
    }
    return files;
}

// A start with no display at all and a home of its own, as on a fresh account.
struct Start {
    QTemporaryDir home;
    QProcess process;
    QByteArray out;
    QByteArray err;

    void run(const QStringList& args, const QString& workingFolder = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workingFolder.isEmpty() ? home.path() : workingFolder);
        process.start(kProgram, args);
        process.waitForStarted();
    }
    // The status of a start that ends by itself.
    int finish() {
        if (!process.waitForFinished(60000)) return -1;
        out = process.readAllStandardOutput();
        err = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // True once the program works in `folder`: the folder has then been checked and prepared.
    bool reaches(const QString& folder) {
        const QString cwd = QStringLiteral("/proc/%1/cwd").arg(process.processId());
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            if (process.state() != QProcess::Running) return false;
            if (QFileInfo(QFile::symLinkTarget(cwd)) == QFileInfo(folder)) return true;
            QTest::qWait(20);
        }
        return false;
    }
    ~Start() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};

} // namespace

class TestStartOptions : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY2(defaultFiles().contains("listemot.mot"), qPrintable(defaultsFolder())); }

    void helpAndVersionNeedNoDisplay() {
        Start help;
        help.run({"--help"});
        QCOMPARE(help.finish(), 0);
        const QString text = QString::fromUtf8(help.out);
        QVERIFY2(text.contains("--dossier DOSSIER, --data DOSSIER") && text.contains("--version"),
                 qPrintable(text));
        QVERIFY2(text.contains(help.home.filePath(".local/share/lexiplume/lexiplume")), qPrintable(text));
        QCOMPARE(help.err, QByteArray());

        Start version;
        version.run({"--version"});
        QCOMPARE(version.finish(), 0);
        QCOMPARE(version.out, QByteArray("lexiplume " LEXI_VERSION "\n"));
    }

    // Each refusal: one line on standard error that says why, status 2, and nothing written,
    // neither in the folder given nor in the user's own.
    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("folderKind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << QStringList{"--dossier", "@"} << "missing"
                                        << "n'existe pas";
        QTest::newRow("a file, not a folder") << QStringList{"--data=@"} << "file"
                                              << "n'est pas un dossier";
        QTest::newRow("read-only folder") << QStringList{"--dossier", "@"} << "read-only"
                                          << "est en lecture seule";
        QTest::newRow("unknown option") << QStringList{"--dossier", "@", "--plume"} << "empty"
                                        << "Option inconnue : --plume.";
        QTest::newRow("folder name missing") << QStringList{"--dossier"} << ""
                                             << "doit être suivie du nom d'un dossier";
        QTest::newRow("folder without its option") << QStringList{"@"} << "empty"
                                                   << "Argument inattendu";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(QString, folderKind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QString::fromUtf8("école"));
        std::optional<Mount> mount;
        if (folderKind == "file") QVERIFY(writeBytes(folder, "pas un dossier"));
        if (folderKind == "empty" || folderKind == "read-only") QVERIFY(QDir().mkdir(folder));
        if (folderKind == "read-only") {
            mount.emplace(Mount::readOnly(folder));
            if (!mount->ready()) QSKIP(qPrintable(mount->why()));
        }
        const auto before = snapshot(dir.path());
        for (QString& a : args)
            a.replace("@", folder);

        Start start;
        start.run(args);
        QCOMPARE(start.finish(), 2);
        const QString err = QString::fromUtf8(start.err);
        QVERIFY2(err.startsWith("lexiplume: ") && err.endsWith('\n') && err.count('\n') == 1,
                 qPrintable(err));
        QVERIFY2(err.contains(reason), qPrintable(err));
        if (!folderKind.isEmpty() && folderKind != "empty") QVERIFY2(err.contains(folder), qPrintable(err));
        QCOMPARE(start.out, QByteArray());
        QCOMPARE(snapshot(dir.path()), before);
        QCOMPARE(snapshot(start.home.path()), (QMap<QString, QByteArray>{}));
    }

    // Folders the program works in: an empty one is filled from the defaults, a school's files
    // are never replaced, and a prepared folder is left exactly as the school left it (a level
    // changed, another deleted on purpose).
    void startsInTheFolderGiven_data() {
        QTest::addColumn<QString>("folderKind");
        QTest::newRow("empty") << "empty";
        QTest::newRow("school's files, no word bank yet") << "school";
        QTest::newRow("prepared, then changed by the school") << "prepared";
    }
    void startsInTheFolderGiven() {
        QFETCH(QString, folderKind);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QString::fromUtf8("salle informatique"));
        QVERIFY(QDir().mkdir(folder));
        QMap<QString, QByteArray> expected;
        for (const QString& name : defaultFiles())
            expected.insert(name, readBytes(QDir(defaultsFolder()).filePath(name)));
        if (folderKind == "school" || folderKind == "prepared") {
            if (folderKind == "prepared") {
                for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                    QVERIFY(writeBytes(QDir(folder).filePath(it.key()), it.value()));
                QVERIFY(QFile::remove(QDir(folder).filePath("Niveau2.mot")));
                expected.remove("Niveau2.mot");
            }
            QVERIFY(writeBytes(QDir(folder).filePath("Niveau1.mot"), kSchool));
            QVERIFY(writeBytes(QDir(folder).filePath("defaut"), kSchool));
            expected.insert("Niveau1.mot", kSchool);
            expected.insert("defaut", kSchool);
        }

        Start start;
        start.run({"--dossier", folder});
        QVERIFY2(start.reaches(folder), start.process.readAllStandardError().constData());
        QCOMPARE(snapshot(folder), expected);
        // The user's own folder is not made when a folder is given.
        QVERIFY(!QFileInfo::exists(start.home.filePath(".local/share/lexiplume")));
    }

    // Started from the menu (no option, in the home folder): the user's own folder, prepared the
    // first time. Started in a folder that holds the data files: that folder, as it is.
    void withoutTheOption() {
        Start fromMenu;
        fromMenu.run({});
        const QString own = fromMenu.home.filePath(".local/share/lexiplume/lexiplume");
        QVERIFY2(fromMenu.reaches(own), fromMenu.process.readAllStandardError().constData());
        QCOMPARE(QDir(own).entryList(QDir::Files, QDir::Name), defaultFiles());

        QTemporaryDir data;
        QVERIFY(writeBytes(data.filePath("listemot.mot"), kSchool));
        Start inPlace;
        inPlace.run({}, data.path());
        QVERIFY2(inPlace.reaches(data.path()), inPlace.process.readAllStandardError().constData());
        QCOMPARE(QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"listemot.mot"});
        QVERIFY(!QFileInfo::exists(inPlace.home.filePath(".local/share/lexiplume")));
    }
};

QTEST_GUILESS_MAIN(TestStartOptions)
#include "tst_startoptions.moc"
