// Build-time data compiler: turns the readable UTF-8 sources of the bundled content into the
// program's Windows-1252 files, through the core library's own writers, and assembles the picture
// bank. Any rule broken by the sources stops the build with a message naming the line.
#include "core/codec.h"
#include "core/data/levelfile.h"
#include "core/data/sentencebank.h"
#include "core/data/wordbank.h"
#include "core/management/wordorder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <set>

using namespace lexi;

namespace {

QStringList gErrors;

void fail(const QString& where, const QString& what) { gErrors << where + QStringLiteral(": ") + what; }

QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(path, QStringLiteral("cannot be read"));
        return {};
    }
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        fail(path, QStringLiteral("cannot be written"));
        return false;
    }
    return true;
}

// The rules a word and its sentence obey everywhere in the program.
QString wordProblem(const QString& word) {
    if (word.size() < 2 || word.size() > 15) return QStringLiteral("word must have 2 to 15 characters");
    for (QChar c : word)
        if (c.isSpace() || c.isDigit() || QStringLiteral(";,!?.:()").contains(c))
            return QStringLiteral("word holds a forbidden character");
    if (!isCp1252(word)) return QStringLiteral("word is not Windows-1252");
    return {};
}

QString sentenceProblem(const QString& sentence, const QString& word) {
    const QString s = sentence.trimmed();
    if (s.size() < 20 || s.size() > 80) return QStringLiteral("sentence must have 20 to 80 characters");
    if (s.count(QLatin1Char('(')) != 1 || s.count(QLatin1Char(')')) != 1) return QStringLiteral("one ( and one ) needed");
    const int open = s.indexOf(QLatin1Char('(')), close = s.indexOf(QLatin1Char(')'));
    if (close < open || s.mid(open + 1, close - open - 1) != word)
        return QStringLiteral("the word between the parentheses is not the word");
    if (!isCp1252(s)) return QStringLiteral("sentence is not Windows-1252");
    return {};
}

struct LevelWord {
    QString word;
    bool optional = false;
};

struct Level {
    QString title;
    std::vector<LevelWord> words;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption sourceOpt(QStringLiteral("source"), QStringLiteral("assets folder"), QStringLiteral("dir"));
    QCommandLineOption twemojiOpt(QStringLiteral("pictures"), QStringLiteral("Twemoji SVG folder"), QStringLiteral("dir"));
    QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("output share folder"), QStringLiteral("dir"));
    parser.addOptions({sourceOpt, twemojiOpt, outOpt});
    parser.process(app);
    const QDir source(parser.value(sourceOpt));
    const QDir twemoji(parser.value(twemojiOpt));
    const QDir out(parser.value(outOpt));
    for (const char* sub : {"defaults", "pictures", "art"}) out.mkpath(QString::fromLatin1(sub));

    // Levels, words and sentences: the first sentence given for a word is its only sentence.
    std::map<int, Level> levels;
    QStringList wordOrder;
    QMap<QString, QString> sentenceOf;
    const QStringList levelFiles = QDir(source.filePath(QStringLiteral("source"))).entryList({QStringLiteral("levels-*.tsv")}, QDir::Files, QDir::Name);
    for (const QString& name : levelFiles) {
        const QString path = source.filePath(QStringLiteral("source/") + name);
        const QStringList lines = readLines(path);
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            const QString where = QStringLiteral("%1:%2").arg(name).arg(i + 1);
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            bool ok = false;
            const int level = f.value(1).toInt(&ok);
            if (!ok || level < 1 || level > 36) {
                fail(where, QStringLiteral("bad level number"));
                continue;
            }
            if (f[0] == QLatin1String("T") && f.size() == 3) {
                if (f[2].size() > 25 || f[2].trimmed().isEmpty()) fail(where, QStringLiteral("title must have 1 to 25 characters"));
                levels[level].title = f[2];
            } else if (f[0] == QLatin1String("W") && f.size() == 5 && (f[2] == QLatin1String("O") || f[2] == QLatin1String("F"))) {
                const QString word = f[3], sentence = f[4].trimmed();
                if (const QString p = wordProblem(word); !p.isEmpty()) fail(where, p);
                if (!sentenceOf.contains(word)) {
                    if (sentence == QLatin1String("=")) {
                        fail(where, QStringLiteral("'=' for a word without an earlier sentence"));
                        continue;
                    }
                    if (const QString p = sentenceProblem(sentence, word); !p.isEmpty()) fail(where, p);
                    sentenceOf.insert(word, sentence);
                    wordOrder << word;
                }
                Level& lv = levels[level];
                for (const LevelWord& w : lv.words)
                    if (w.word == word) fail(where, QStringLiteral("word twice in the same level"));
                lv.words.push_back({word, f[2] == QLatin1String("F")});
            } else {
                fail(where, QStringLiteral("unreadable line"));
            }
        }
    }

    // Sentence bank in order of first appearance (lower levels first, as the sources are sorted).
    QByteArray bank;
    QMap<QString, int> numberOf;
    for (const QString& w : wordOrder) numberOf.insert(w, addSentence(bank, toCp1252(sentenceOf.value(w))));
    if (!wordOrder.isEmpty() && int(scanBankWords(bank).size()) != wordOrder.size())
        fail(QStringLiteral("phrases.mot"), QStringLiteral("word numbers do not match the records"));

    // Level files: mandatory words then optional ones, each in the one order of the level editor's
    // lists, so that a bundled level opened and saved unchanged keeps its bytes.
    for (auto& [n, lv] : levels) {
        LevelContent content;
        content.title = toCp1252(lv.title);
        std::vector<LevelWord> sorted = lv.words;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const LevelWord& a, const LevelWord& b) { return wordBefore(toCp1252(a.word), toCp1252(b.word)); });
        for (const LevelWord& w : sorted) (w.optional ? content.optional : content.mandatory).push_back(numberOf.value(w.word));
        writeFile(out.filePath(QStringLiteral("defaults/") + QString::fromLatin1(levelFileName(n))), levelBytes(content));
    }
    if (!bank.isEmpty()) writeFile(out.filePath(QStringLiteral("defaults/phrases.mot")), bank);

    // Picture bank and word bank.
    std::vector<std::pair<QByteArray, int>> entries;
    std::set<int> numbers;
    const QStringList pictureRows = readLines(source.filePath(QStringLiteral("source/pictures.tsv")));
    for (int i = 1; i < pictureRows.size(); ++i) {
        const QString where = QStringLiteral("pictures.tsv:%1").arg(i + 1);
        const QStringList f = pictureRows[i].split(QLatin1Char('\t'));
        bool ok = false;
        const int n = f.value(0).toInt(&ok);
        const PictureSlot slot = pictureSlot(n);
        if (f.size() != 3 || !ok || slot.bank == 0 || (slot.bank == 3 && slot.index >= 225)) {
            fail(where, QStringLiteral("bad row"));
            continue;
        }
        if (!numbers.insert(n).second) fail(where, QStringLiteral("number used twice"));
        if (const QString p = wordProblem(f[2]); !p.isEmpty()) fail(where, p);
        const QString from = twemoji.filePath(f[1]);
        const QString to = out.filePath(QStringLiteral("pictures/%1.svg").arg(n, 4, 10, QLatin1Char('0')));
        QFile::remove(to);
        if (!QFile::copy(from, to)) fail(where, QStringLiteral("picture %1 missing").arg(from));
        entries.emplace_back(toCp1252(f[2]), n);
    }
    writeFile(out.filePath(QStringLiteral("defaults/listemot.mot")), wordBankBytes(entries));

    // The screens' own pictures sit at indexes 500 to 519 of the third bank.
    const QDir art(source.filePath(QStringLiteral("art")));
    for (int index = 500; index <= 519; ++index) {
        const QString to = out.filePath(QStringLiteral("pictures/%1.svg").arg(pictureNumber(3, index), 4, 10, QLatin1Char('0')));
        QFile::remove(to);
        if (!QFile::copy(art.filePath(QStringLiteral("screen%1.svg").arg(index)), to))
            fail(QStringLiteral("art"), QStringLiteral("screen picture %1 missing").arg(index));
    }
    for (const QString& name : art.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
        if (name.startsWith(QLatin1String("screen"))) continue;
        QFile::remove(out.filePath(QStringLiteral("art/") + name));
        QFile::copy(art.filePath(name), out.filePath(QStringLiteral("art/") + name));
    }

    // The user's guide: lines separated by CR LF.
    const QStringList guide = readLines(source.filePath(QStringLiteral("source/guide.txt")));
    for (int i = 0; i < guide.size(); ++i)
        if (!isCp1252(guide[i])) fail(QStringLiteral("guide.txt:%1").arg(i + 1), QStringLiteral("not Windows-1252"));
    writeFile(out.filePath(QStringLiteral("defaults/mots.txt")), toCp1252(guide.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    if (!gErrors.isEmpty()) {
        for (const QString& e : gErrors) std::fprintf(stderr, "datagen: %s\n", qPrintable(e));
        return 1;
    }
    std::printf("datagen: %d words, %d levels, %d pictures\n", int(wordOrder.size()), int(levels.size()),
                int(numbers.size()));
    return 0;
}
