// The one writer of the program's files: a write that cannot be completed (a full disk, a folder
// that refuses new files) leaves the old file whole and is reported, never taken for a save.
#include "testutil.h"

#include "core/data/files.h"
#include "core/data/levelfile.h"
#include "core/data/passwordfile.h"
#include "core/data/pupilfile.h"
#include "core/state/settings.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#endif

using namespace lexi;
using namespace lexitest;

namespace {

// A small tmpfs of its own, mounted in a mount namespace private to this thread, so it vanishes
// with the test whatever happens. Needs the right to mount (root); otherwise why() says so.
class SmallDisk {
public:
    explicit SmallDisk(int kib = 256) {
#ifdef Q_OS_LINUX
        const QByteArray where = QFile::encodeName(m_dir.path());
        if (::unshare(CLONE_NEWNS) != 0) {
            m_why = QStringLiteral("no mount namespace of our own: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("lexiplume-test", where.constData(), "tmpfs", 0, options.constData()) != 0) {
            m_why = QStringLiteral("mounting a tmpfs is not permitted: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
#else
        Q_UNUSED(kib);
        m_why = QStringLiteral("a small file system is made with Linux's tmpfs");
#endif
    }
    ~SmallDisk() {
#ifdef Q_OS_LINUX
        if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
    }
    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

    // Takes every byte left, as a disk that another program filled up.
    bool fill() {
#ifdef Q_OS_LINUX
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0) return false;
        const QByteArray chunk(1024, 'f');
        while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0) {}
        const bool full = errno == ENOSPC;
        // The last pages may take a byte or a few more.
        while (::write(fd, "f", 1) > 0) {}
        ::close(fd);
        return full;
#else
        return false;
#endif
    }
    void makeRoom() { QFile::remove(path(QStringLiteral("filler"))); }
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

void fillPupil(Globals& g, int lessonRecords) {
    g.FirstName = "MARIE";
    g.LastName = cp("DUBÉ");
    setNewPupilRecord(g, g);
    g.LevelFrom = 1;
    g.LevelTo = 3;
    g.LessonList = QByteArray(5 * lessonRecords, 'x');
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    // Qt keeps writes under 16 KB in its buffer and lets larger ones through: both must fail.
    void aFullDiskLeavesTheOldFileWhole_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("settings-sized, held in the buffer") << 120;
        QTest::newRow("a pupil file of 7146 bytes") << 7146;
        QTest::newRow("a long lesson list, written through") << 40000;
    }
    void aFullDiskLeavesTheOldFileWhole() {
        QFETCH(int, size);
        SmallDisk disk;
        if (!disk.mounted()) QSKIP(qPrintable(disk.why()));
        const QString file = disk.path(QStringLiteral("MARCYDUB.CAJ"));
        const QByteArray old(3000, 'o');
        QVERIFY(writeFileAtomic(file, old));
        QVERIFY(disk.fill());
        QVERIFY(!writeFileAtomic(file, QByteArray(size, 'n')));
        QCOMPARE(readBytes(file), old);
        QCOMPARE(disk.files(), (QStringList{QStringLiteral("MARCYDUB.CAJ"), QStringLiteral("filler")}));
        // With room again the same write goes through.
        disk.makeRoom();
        QVERIFY(writeFileAtomic(file, QByteArray(size, 'n')));
        QCOMPARE(readBytes(file), QByteArray(size, 'n'));
    }

    // The pupil's work reaches the Retry/Cancel box; Retry once room was made saves it, Cancel
    // gives it up and keeps the file he had.
    void aFullDiskAsksRetryOrCancelForThePupilFile_data() {
        QTest::addColumn<bool>("retry");
        QTest::newRow("Retry after room was made") << true;
        QTest::newRow("Cancel") << false;
    }
    void aFullDiskAsksRetryOrCancelForThePupilFile() {
        QFETCH(bool, retry);
        SmallDisk disk;
        if (!disk.mounted()) QSKIP(qPrintable(disk.why()));
        ProgramFolder dir;
        Globals& g = G();
        fillPupil(g, 10);
        const QString file = disk.path(QString::fromLatin1(studentFileName(g.FirstName, g.LastName)));
        QVERIFY(writePupilFile(file));
        const QByteArray before = readBytes(file);
        QVERIFY(disk.fill());
        g.LessonWordsDone = 6;
        QStringList asked;
        hooks().askRetry = [&](const QByteArray& text) {
            asked << fromCp1252(text);
            if (retry) disk.makeRoom();
            return retry;
        };
        const bool written = writePupilFile(file);
        QCOMPARE(asked, QStringList{QString::fromUtf8("Impossible d'écrire sur le disque.")});
        QCOMPARE(written, retry);
        QCOMPARE(readBytes(file), retry ? pupilFileBytes(g) : before);
    }

    // Settings, passwords and level words: every writer reports the failure and keeps the old file.
    void aFullDiskFailsEveryWriter() {
        SmallDisk disk;
        if (!disk.mounted()) QSKIP(qPrintable(disk.why()));
        ProgramFolder dir;
        Globals& g = G();
        g.StudentFolder = QStringLiteral("/ecole/eleves/");
        const QString app = disk.folder();
        LevelContent level;
        level.title = "Trois";
        level.mandatory = {1, 2, 3, 4, 5};
        g.PasswordFilePath = app + "motpasse";
        QVERIFY(writeSettingsFile(app + "defaut", g, g.AppFolder));
        QVERIFY(writePasswordFile(G().PasswordFilePath, "000000000000000", {}, {}));
        QVERIFY(writeLevelFile(app, 3, level));
        const QByteArray settings = readBytes(app + "defaut"), passwords = readBytes(app + "motpasse"),
                         words = readBytes(app + "Niveau3.mot");
        QVERIFY(disk.fill());

        g.HelpLimitChoice = 0;
        QVERIFY(!writeSettingsFile(app + "defaut", g, g.AppFolder));
        QVERIFY(!writePasswordFile(G().PasswordFilePath, "111111100000000", {}, {}));
        level.mandatory.push_back(6);
        QVERIFY(!writeLevelFile(app, 3, level));
        QCOMPARE(readBytes(app + "defaut"), settings);
        QCOMPARE(readBytes(app + "motpasse"), passwords);
        QCOMPARE(readBytes(app + "Niveau3.mot"), words);
        QCOMPARE(disk.files().size(), 4); // no temporary copy left behind
    }

    // A folder that refuses new files while its file may be written: the file is never written
    // in place (a save killed there leaves it empty); the write fails and the file stays whole.
    void aFolderThatRefusesNewFilesIsNotWrittenInPlace() {
#ifdef Q_OS_UNIX
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString folder = dir.filePath(QStringLiteral("mots#07"));
        const QString file = folder + "/MARCYDUB.CAJ";
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(writeBytes(file, "old"));
        // Root may create files anywhere: the write is then made as an ordinary user who owns the
        // file but not its folder.
        const bool asRoot = ::geteuid() == 0;
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0);
        if (asRoot) {
            QVERIFY(::chown(QFile::encodeName(file).constData(), 65534, 65534) == 0);
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        } else {
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        }
        if (asRoot && ::seteuid(65534) != 0) QSKIP("cannot act as an ordinary user");
        const bool written = writeFileAtomic(file, "new");
        if (asRoot) QVERIFY(::seteuid(0) == 0);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY(!written);
        QCOMPARE(readBytes(file), QByteArray("old"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("MARCYDUB.CAJ")});
#else
        QSKIP("permissions of this kind are Unix ones");
#endif
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
