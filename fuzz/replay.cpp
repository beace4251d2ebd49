// The target as a test of the ordinary builds: it runs the seeds its writers make now, then every
// file of the corpus folders given (the committed seeds and the inputs of past findings).
//   fuzz_<target> FOLDER|FILE...        replay
//   fuzz_<target> --write-seeds FOLDER  write the seed corpus
#include "harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

void replayFile(const QString& path, int& count) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) lexifuzz::fail("a corpus file can be read", qPrintable(path));
    std::fprintf(stderr, "%s\n", qPrintable(path));
    lexifuzz::fuzzOne(f.readAll());
    ++count;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--write-seeds") return lexifuzz::writeSeeds(QFile::decodeName(argv[2])) ? 0 : 1;
    int count = 0;
    for (const lexifuzz::Seed& s : lexifuzz::seeds()) {
        std::fprintf(stderr, "seed %s\n", s.name.c_str());
        lexifuzz::fuzzOne(s.bytes);
        ++count;
    }
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        if (QFileInfo(path).isDir()) {
            for (const QString& name : QDir(path).entryList(QDir::Files, QDir::Name))
                replayFile(QDir(path).filePath(name), count);
        } else {
            replayFile(path, count);
        }
    }
    std::printf("%d inputs replayed, no finding\n", count);
    return 0;
}
