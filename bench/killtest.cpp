// Kill test of the program's writers. A child process saves a pupil's file, the settings, a level
// file and the password file in turn, each alternately in two versions, and is killed at a random
// instant; then every file is checked. A file must be whole (one of its two versions, never cut),
// present, and hold what the last save reported done, or the save under way when the kill came.
// Temporary copies that a kill left behind are counted, then removed.
//
//   killtest ROUNDS [plain|full|refusing ...] [--folder FOLDER]
//
//   plain     a folder on the disk (FOLDER, or one in the system's temporary folder)
//   full      a small tmpfs kept nearly full: a random few pages free each round, none at times
//   refusing  a folder mounted read-only, which refuses every new file
//
// The last two need their own mount namespace, which only root may make (tests and CI run as
// root). Exit status 1 when a file was torn, lost or not what a save reported, 2 when a mode could
// not be set up.
#include "core/data/files.h"
#include "core/data/levelfile.h"
#include "core/data/passwordfile.h"
#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "core/state/globals.h"
#include "core/state/settings.h"

#include "timing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace lexi;

namespace {

enum FileKind { Pupil, Settings, Level, Passwords, kKinds };
const char* const kKindNames[kKinds] = {"pupil", "settings", "level", "password"};
constexpr int kLevel = 7;

// What the child reports, in memory it shares with the parent: per file, the version of the last
// save reported done and the version being saved (-1: none).
struct Shared {
    volatile int done[kKinds];
    volatile int underWay[kKinds];
    volatile long savesDone;
    volatile long savesFailed;
};

// The two versions of every file, as the program's own state and writers make them.
struct Versions {
    std::array<Globals, 2> state;          // pupil record and settings
    std::array<LevelContent, 2> level;
    std::array<std::array<QByteArray, 3>, 2> passwords; // rights, first hash, second hash
    std::array<std::array<QByteArray, 2>, kKinds> bytes; // expected file contents
};

struct Paths {
    QString folder; // ends with '/'
    std::array<QString, kKinds> file;
};

Paths pathsIn(const QString& folder) {
    Paths p;
    p.folder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    p.file[Pupil] = p.folder + QStringLiteral("mots#01/MARCYDUB.CAJ");
    p.file[Settings] = p.folder + QStringLiteral("defaut");
    p.file[Level] = p.folder + QString::fromLatin1(levelFileName(kLevel));
    p.file[Passwords] = p.folder + QStringLiteral("motpasse");
    return p;
}

// The password hashes are made once, before any round: hashing at every save would leave the
// writers little of the time.
using Hashes = std::array<QByteArray, 4>;

Versions makeVersions(const Paths& p, const Hashes& hashes) {
    Versions v;
    for (int k = 0; k < 2; ++k) {
        Globals& g = v.state[k];
        g.AppFolder = p.folder;
        g.StudentFolder = p.folder;
        g.FirstName = "MARIE";
        g.LastName = "DUB\xc9";
        setNewPupilRecord(g, g);
        g.LevelFrom = 1;
        g.LevelTo = k == 0 ? 3 : 12;
        // A new pupil's file (about 7 KB, held in Qt's buffer) and one with a long list (about
        // 21 KB, written straight through).
        for (int w = 0; w < (k == 0 ? 120 : 3000); ++w) g.LessonList += lessonRecord(w % 6000, 1 + w % 36, w % 5 == 4);
        g.EnvelopeTotal = k == 0 ? 12 : 345;
        g.HelpLimitChoice = qint16(k == 0 ? 2 : 3);
        g.DefaultActivities = k == 0 ? "ABCDEFGHIJ" : "0";
        for (int w = 0; w < (k == 0 ? 12 : 40); ++w) (w % 4 == 3 ? v.level[k].optional : v.level[k].mandatory).push_back(7 * w + k);
        v.level[k].title = k == 0 ? "Les animaux" : "Les saisons";
        v.passwords[k] = {k == 0 ? QByteArray("000020000000000") : QByteArray("111122200000000"), hashes[2 * k],
                          hashes[2 * k + 1]};
        v.bytes[Pupil][k] = pupilFileBytes(g);
        v.bytes[Settings][k] = settingsBytes(g, g.AppFolder);
        v.bytes[Level][k] = levelBytes(v.level[k]);
        v.bytes[Passwords][k] = passwordFileBytes(v.passwords[k][0], v.passwords[k][1], v.passwords[k][2]);
    }
    return v;
}

// One save through the program's writer; true when the writer reported it done.
bool save(FileKind kind, int version, const Versions& v, const Paths& p) {
    Globals& g = G();
    switch (kind) {
    case Pupil:
        g = v.state[version];
        return writePupilFile(p.file[Pupil]);
    case Settings:
        g = v.state[version];
        return writeSettingsFile(p.file[Settings], g, g.AppFolder);
    case Level:
        return writeLevelFile(p.folder, kLevel, v.level[version]);
    default:
        g.PasswordFilePath = p.file[Passwords];
        return writePasswordFile(g.PasswordFilePath, v.passwords[version][0], v.passwords[version][1], v.passwords[version][2]);
    }
}

// The child: saves for ever, each file in turn, alternating versions; the parent kills it.
[[noreturn]] void saveForEver(Shared* s, const Versions& v, const Paths& p, unsigned seed) {
    // Each child is a new start of the program: it reads the pupil's file as a sign-in does, which
    // gives its saves their base. Inherited from the parent, the base would be a file the killed
    // child has since replaced, and every save would merge with a "computer" that is gone.
    pupilRecord() = readPupilFile(p.file[Pupil], false, pupilRecord()).record;
    int version = int(seed & 1);
    for (unsigned n = seed;; ++n) {
        const FileKind kind = FileKind(n % kKinds);
        if (kind == Pupil) version = 1 - version;
        s->underWay[kind] = version;
        if (save(kind, version, v, p)) {
            s->done[kind] = version;
            ++s->savesDone;
        } else {
            ++s->savesFailed;
        }
        s->underWay[kind] = -1;
    }
}

struct Tally {
    long rounds = 0, killsDuringASave = 0, savesDone = 0, savesFailed = 0;
    long torn = 0, lost = 0, notAsReported = 0, leftovers = 0;
    // On the read-only mount no save can be done: one reported done there reported a loss as a
    // save, even when the file happened to hold the same version already.
    long doneOnRefusing = 0;
    bool clean() const { return torn == 0 && lost == 0 && notAsReported == 0 && doneOnRefusing == 0; }
};

QByteArray readAll(const QString& path, bool* exists) {
    QFile f(path);
    *exists = f.open(QIODevice::ReadOnly);
    return *exists ? f.readAll() : QByteArray();
}

// Files in the folder and the group folder that are none of the four (the writer's temporary
// copies), removed; the filler of a full disk is the disk's, not a leftover.
long removeLeftovers(const Paths& p) {
    long n = 0;
    for (const QString& dir : {p.folder, p.folder + QStringLiteral("mots#01/")}) {
        for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
            const QString path = dir + name;
            if (std::find(p.file.begin(), p.file.end(), path) != p.file.end() || name == QLatin1String("filler")) continue;
            ++n;
            QFile::remove(path);
        }
    }
    return n;
}

// A disk kept nearly full: topped up to the last byte, then a random few pages (none, at times)
// given back.
class Filler {
public:
    // No path: no filler, nothing made.
    explicit Filler(const QString& path)
        : m_fd(path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0644)) {}
    ~Filler() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }
    void leaveFree(off_t bytes) {
        static const std::array<char, 4096> chunk{};
        while (::write(m_fd, chunk.data(), chunk.size()) > 0) {}
        while (::write(m_fd, chunk.data(), 1) > 0) {}
        const off_t full = ::lseek(m_fd, 0, SEEK_END);
        if (::ftruncate(m_fd, std::max<off_t>(0, full - bytes)) != 0) std::perror("ftruncate");
    }

private:
    int m_fd;
};

// Saves for a while in this process, to know how long a round of the four takes here.
double secondsPerCycle(const Versions& v, const Paths& p) {
    constexpr int kCycles = 5;
    const double ms = bench::timeMs([&] {
        for (int n = 0; n < kCycles * kKinds; ++n) save(FileKind(n % kKinds), n % 2, v, p);
    });
    return ms / 1e3 / kCycles;
}

Tally run(const char* mode, long rounds, const Paths& p, const Versions& v, bool fill, bool refusing,
          std::mt19937& random) {
    Tally t;
    auto* s = static_cast<Shared*>(::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (s == MAP_FAILED) {
        std::perror("mmap");
        std::exit(2);
    }
    // Kills land anywhere in one to two cycles of the four saves, so every step of every writer
    // is hit in turn. A full or refusing disk fails fast: the cycle is measured there too.
    const double cycle = std::max(secondsPerCycle(v, p), 200e-6);
    // What each file holds when a round starts: its version.
    std::array<int, kKinds> holds{};
    for (int k = 0; k < kKinds; ++k) {
        bool exists = false;
        holds[k] = readAll(p.file[k], &exists) == v.bytes[k][1] ? 1 : 0;
    }
    // Only the full disk has a filler: elsewhere it would be one more file in the pupils' folder.
    Filler filler(fill ? p.folder + QStringLiteral("filler") : QString());
    if (fill && !filler.ok()) {
        std::perror("filler");
        std::exit(2);
    }
    std::uniform_real_distribution<double> delay(0.0, 2.0 * cycle);
    std::uniform_int_distribution<int> freePages(0, 12);
    for (long round = 0; round < rounds; ++round) {
        if (fill) filler.leaveFree(off_t(freePages(random) < 3 ? 0 : freePages(random)) * 4096);
        for (int k = 0; k < kKinds; ++k) {
            s->done[k] = -1;
            s->underWay[k] = -1;
        }
        s->savesDone = s->savesFailed = 0;
        const unsigned seed = random();
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            std::exit(2);
        }
        if (child == 0) saveForEver(s, v, p, seed);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        ++t.rounds;
        t.savesDone += s->savesDone;
        t.savesFailed += s->savesFailed;
        if (refusing && s->savesDone > 0) {
            t.doneOnRefusing += s->savesDone;
            std::fprintf(stderr, "%s round %ld: %ld saves reported done on the read-only mount\n", mode, round,
                         long(s->savesDone));
        }
        bool underWay = false;
        for (int k = 0; k < kKinds; ++k) {
            underWay = underWay || s->underWay[k] >= 0;
            bool exists = false;
            const QByteArray now = readAll(p.file[k], &exists);
            int version = -1;
            if (now == v.bytes[k][0]) version = 0;
            else if (now == v.bytes[k][1]) version = 1;
            // Before the kill: the last version reported saved, or what the file held.
            const int reported = s->done[k] >= 0 ? s->done[k] : holds[k];
            if (!exists) {
                ++t.lost;
                std::fprintf(stderr, "%s round %ld: the %s file is gone\n", mode, round, kKindNames[k]);
            } else if (version < 0) {
                ++t.torn;
                std::fprintf(stderr, "%s round %ld: the %s file is torn (%lld bytes)\n", mode, round, kKindNames[k],
                             static_cast<long long>(now.size()));
            } else if (version != reported && version != s->underWay[k]) {
                ++t.notAsReported;
                std::fprintf(stderr, "%s round %ld: the %s file holds version %d, the save reported %d\n", mode, round,
                             kKindNames[k], version, reported);
            }
            if (version >= 0) holds[k] = version;
            else {
                // Put it right, so the next round starts from whole files.
                writeFileAtomic(p.file[k], v.bytes[k][holds[k]]);
            }
        }
        if (underWay) ++t.killsDuringASave;
        t.leftovers += removeLeftovers(p);
        // A sign of life: on a disk that syncs slowly, 10 000 rounds take minutes.
        if ((round + 1) % 1000 == 0) std::fprintf(stderr, "%s: %ld rounds\n", mode, round + 1);
    }
    ::munmap(s, sizeof(Shared));
    if (fill) QFile::remove(p.folder + QStringLiteral("filler"));
    return t;
}

// The four files in their first version, written by the program's writers.
bool prepare(const Paths& p, const Versions& v) {
    if (!QDir().mkpath(p.folder + QStringLiteral("mots#01"))) return false;
    for (int k = 0; k < kKinds; ++k)
        if (!save(FileKind(k), 0, v, p)) return false;
    return true;
}

// A mount namespace of this process's own, so its mounts vanish with it.
bool ownMountNamespace(QString* why) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *why = QStringLiteral("no mount namespace of its own (needs root): %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

void print(const char* mode, const Tally& t, double seconds) {
    std::printf("%-9s %7ld rounds %6.1f s | kills during a save %7ld | saves done %8ld, failed %8ld | "
                "torn %ld, lost %ld, not as reported %ld, done on read-only %ld | temporary copies left %ld\n",
                mode, t.rounds, seconds, t.killsDuringASave, t.savesDone, t.savesFailed, t.torn, t.lost,
                t.notAsReported, t.doneOnRefusing, t.leftovers);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    long rounds = 0;
    QStringList modes;
    QString base;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--folder" && i + 1 < argc) base = QFile::decodeName(argv[++i]);
        else if (a == "plain" || a == "full" || a == "refusing") modes << QString::fromLatin1(a);
        else if (rounds == 0 && a.toLong() > 0) rounds = a.toLong();
        else {
            std::fprintf(stderr, "usage: killtest ROUNDS [plain|full|refusing ...] [--folder FOLDER]\n");
            return 2;
        }
    }
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: killtest ROUNDS [plain|full|refusing ...] [--folder FOLDER]\n");
        return 2;
    }
    if (modes.isEmpty()) modes = {QStringLiteral("plain"), QStringLiteral("full"), QStringLiteral("refusing")};
    QTemporaryDir scratch(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/lexikill-XXXXXX")
                                         : base + QStringLiteral("/lexikill-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return 2;
    }
    std::mt19937 random(std::random_device{}());
    const Hashes hashes = {hashPassword("PROF"), hashPassword("CHEF"), hashPassword("ECOLE2026"), hashPassword("GESTION")};
    bool clean = true;
    bool namespaceMade = false;
    for (const QString& mode : modes) {
        const QString folder = scratch.filePath(mode);
        QDir().mkpath(folder);
        const Paths p = pathsIn(folder);
        const Versions v = makeVersions(p, hashes);
        const QByteArray where = QFile::encodeName(folder);
        if (mode != QLatin1String("plain") && !namespaceMade) {
            QString why;
            if (!ownMountNamespace(&why)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(mode), qPrintable(why));
                return 2;
            }
            namespaceMade = true;
        }
        if (mode == QLatin1String("full") &&
            ::mount("lexikill", where.constData(), "tmpfs", 0, "size=256k") != 0) {
            std::fprintf(stderr, "full: no tmpfs: %s\n", std::strerror(errno));
            return 2;
        }
        if (!prepare(p, v)) {
            std::fprintf(stderr, "%s: the files cannot be prepared\n", qPrintable(mode));
            return 2;
        }
        if (mode == QLatin1String("refusing") &&
            (::mount(where.constData(), where.constData(), nullptr, MS_BIND, nullptr) != 0 ||
             ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)) {
            std::fprintf(stderr, "refusing: no read-only mount: %s\n", std::strerror(errno));
            return 2;
        }
        const bench::Stopwatch watch;
        const Tally t = run(qPrintable(mode), rounds, p, v, mode == QLatin1String("full"),
                            mode == QLatin1String("refusing"), random);
        print(qPrintable(mode), t, watch.wallSeconds());
        clean = clean && t.clean();
        if (mode != QLatin1String("plain")) ::umount2(where.constData(), MNT_DETACH);
    }
    return clean ? 0 : 1;
}
