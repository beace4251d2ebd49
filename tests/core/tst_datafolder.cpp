#include "mounts.h"
#include "testutil.h"

#include "core/shell/datafolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <sys/stat.h>

using namespace lexi;
using namespace lexitest;

namespace {

// Bundled defaults of a known size each: two fill a page pair of a small disk.
const QStringList kDefaults = {QStringLiteral("Niveau1.mot"), QStringLiteral("listemot.mot"),
                               QStringLiteral("mots.txt"), QStringLiteral("phrases.mot")};

QByteArray defaultBytes(const QString& name) {
    return name.toLatin1().repeated(6000 / name.size() + 1).left(6000);
}

// Every entry of a folder, hidden ones included.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT
    QTemporaryDir m_defaults;

  private slots:
    void initTestCase() {
        for (const QString& name : kDefaults)
            QVERIFY(writeBytes(m_defaults.filePath(name), defaultBytes(name)));
    }

    void problemsSayWhatIsWrong_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << "missing" << QString::fromUtf8("n'existe pas");
        QTest::newRow("file") << "file" << QString::fromUtf8("n'est pas un dossier");
        QTest::newRow("read-only") << "read-only" << QString::fromUtf8("est en lecture seule");
        QTest::newRow("writable") << "writable" << QString();
    }
    void problemsSayWhatIsWrong() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QString::fromUtf8("école"));
        std::optional<Mount> mount;
        if (kind == "file") QVERIFY(writeBytes(folder, "x"));
        if (kind == "read-only" || kind == "writable") QVERIFY(QDir().mkdir(folder));
        if (kind == "read-only") {
            mount.emplace(Mount::readOnly(folder));
            if (!mount->ready()) QSKIP(qPrintable(mount->why()));
        }
        const QString problem = dataFolderProblem(folder);
        if (expected.isEmpty()) {
            QCOMPARE(problem, QString());
        } else {
            QVERIFY2(problem.contains(expected), qPrintable(problem));
            QVERIFY2(problem.contains(QString::fromUtf8("«") + folder + QString::fromUtf8("»")),
                     qPrintable(problem));
        }
    }

    // An empty folder, or one where the school put files of its own before the program came: what
    // is missing comes from the defaults, what is there stays, and nothing else is left behind.
    void fillingCopiesOnlyWhatIsMissing_data() {
        QTest::addColumn<QStringList>("schoolFiles");
        QTest::newRow("empty") << QStringList();
        QTest::newRow("school's level and settings") << QStringList{"Niveau1.mot", "defaut"};
    }
    void fillingCopiesOnlyWhatIsMissing() {
        QFETCH(QStringList, schoolFiles);
        QTemporaryDir folder;
        for (const QString& name : schoolFiles)
            QVERIFY(writeBytes(folder.filePath(name), "la classe de Mme Roux\r\n"));
        const mode_t previous = ::umask(022);
        QString why;
        const bool filled = fillFromDefaults(folder.path(), m_defaults.path(), &why);
        ::umask(previous);
        QVERIFY2(filled, qPrintable(why));

        QStringList expected = kDefaults + schoolFiles;
        expected.removeDuplicates();
        expected.sort();
        QCOMPARE(entries(folder.path()), expected);
        for (const QString& name : expected) {
            const QByteArray bytes = readBytes(folder.filePath(name));
            QCOMPARE(bytes, schoolFiles.contains(name) ? QByteArray("la classe de Mme Roux\r\n")
                                                       : defaultBytes(name));
        }
        // Copies are the user's files like any other: a folder shared between accounts gives them
        // the rights its users' umask gives, not those of a private temporary file.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(folder.filePath("phrases.mot")).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0644));
        QVERIFY(holdsData(folder.path()));
    }

    // A disk that fills up half-way: the folder is left as it was, without a copy nor a
    // temporary file, and the reason names the folder and the cause.
    void aFailureLeavesTheFolderAsItWas() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("partage");
        QVERIFY(QDir().mkdir(folder));
        Mount disk = Mount::smallDisk(folder, 5 * 4096);
        if (!disk.ready()) QSKIP(qPrintable(disk.why()));
        QVERIFY(writeBytes(QDir(folder).filePath("defaut"), "ses réglages"));
        QString why;
        QVERIFY(!fillFromDefaults(folder, m_defaults.path(), &why));
        QVERIFY2(why.contains(folder) && why.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(why));
        QCOMPARE(entries(folder), QStringList{"defaut"});
        QVERIFY(!holdsData(folder));
    }

    void defaultsWithoutTheWordBankFillNothing() {
        QTemporaryDir defaults;
        QVERIFY(writeBytes(defaults.filePath("Niveau1.mot"), defaultBytes("Niveau1.mot")));
        QTemporaryDir folder;
        QString why;
        QVERIFY(!fillFromDefaults(folder.path(), defaults.path(), &why));
        QVERIFY2(why.contains(defaults.filePath("listemot.mot")), qPrintable(why));
        QCOMPARE(entries(folder.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
