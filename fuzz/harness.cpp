#include "harness.h"

#include "core/state/random.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sys/time.h>
#include <unistd.h>

namespace lexifuzz {

namespace {

const char* gStep = nullptr;
int gDepth = 0;

void writeError(const char* text) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

// Only async-signal-safe calls: the step may have been stopped anywhere.
void stepTooLong(int) {
    writeError("\nlexifuzz: this step took more than a second of processor time: ");
    writeError(gStep ? gStep : "?");
    writeError("\n");
    std::abort();
}

void armTimer(long seconds) {
    itimerval t{};
    t.it_value.tv_sec = seconds;
    ::setitimer(ITIMER_PROF, &t, nullptr);
}

class InputRandom : public lexi::Random {
public:
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    void seedFromClock() override {} // the same input draws the same way
    void seed(std::uint32_t s) { m_engine.seed(s); }

private:
    std::mt19937 m_engine;
};

InputRandom& inputRandom() {
    static InputRandom r;
    return r;
}

} // namespace

void fail(const char* what, const char* detail) {
    std::fprintf(stderr, "\nlexifuzz: %s\n  failed check: %s\n", what, detail);
    std::fflush(stderr);
    std::abort();
}

StepTimer::StepTimer(const char* step) {
    if (gDepth++ > 0) return;
    static const bool installed = [] {
        struct sigaction sa{};
        sa.sa_handler = stepTooLong;
        sigemptyset(&sa.sa_mask);
        return ::sigaction(SIGPROF, &sa, nullptr) == 0;
    }();
    (void)installed;
    gStep = step;
    armTimer(1);
}

StepTimer::~StepTimer() {
    if (--gDepth > 0) return;
    armTimer(0);
    gStep = nullptr;
}

QString scratchFolder() {
    // In memory where the system offers it: a file rewritten on a disk's file system at every
    // input would be flushed at every close, and the target would run a few inputs a second.
    static const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                     : QDir::tempPath();
    static QTemporaryDir dir(base + QStringLiteral("/lexifuzz-XXXXXX"));
    if (!dir.isValid()) fail("a scratch folder can be made", "QTemporaryDir::isValid()");
    return dir.path() + QLatin1Char('/');
}

void seedRandomFrom(const QByteArray& data) {
    inputRandom().seed(std::uint32_t(qHash(data)));
    lexi::setRandom(&inputRandom());
}

bool writeSeeds(const QString& folder) {
    if (!QDir().mkpath(folder)) return false;
    for (const Seed& s : seeds()) {
        QFile f(QDir(folder).filePath(QString::fromStdString(s.name)));
        if (!f.open(QIODevice::WriteOnly) || f.write(s.bytes) != s.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return false;
        }
    }
    return true;
}

} // namespace lexifuzz

#ifdef LEXI_LIBFUZZER
// LEXI_FUZZ_WRITE_SEEDS=FOLDER: write the seed corpus there and stop, instead of fuzzing.
// LEXI_FUZZ_REPLAY_SEEDS=1: first run the seeds the writers make now (the replay test does).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QByteArray folder = qgetenv("LEXI_FUZZ_WRITE_SEEDS");
    if (!folder.isEmpty()) std::exit(lexifuzz::writeSeeds(QFile::decodeName(folder)) ? 0 : 1);
    if (qEnvironmentVariableIsSet("LEXI_FUZZ_REPLAY_SEEDS")) {
        for (const lexifuzz::Seed& s : lexifuzz::seeds()) {
            std::fprintf(stderr, "seed %s\n", s.name.c_str());
            lexifuzz::fuzzOne(s.bytes);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An owning copy: the readers get what they get in the program, a QByteArray of the file.
    lexifuzz::fuzzOne(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
#endif
