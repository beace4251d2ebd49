// Build-time data compiler: turns the readable UTF-8 sources of the bundled content into the
// program's Windows-1252 files, through the core library's own writers, and assembles the picture
// bank. Every rule the sources break is reported with its file, line and reason, and the build
// stops; the files are made in a folder of their own and moved into place only when every check
// has passed, so a faulty source never leaves half-made data behind.
//
// Sources (the assets folder given by --source):
//   source/bank.tsv          number, word and sentence of every word, in number order
//   source/word-numbers.tsv  the numbers given to the words, append-only: a word keeps its number
//                            for ever, because pupils' files and level files refer to it
//   source/levels*.tsv       titles and words of the 36 levels (words by their text)
//   source/spelling-allowed.txt  names the French dictionary does not know (Léo's friends)
//   source/pictures.tsv, source/guide.txt, art/*.svg
#include "core/codec.h"
#include "core/data/levelfile.h"
#include "core/data/sentencebank.h"
#include "core/data/wordbank.h"
#include "core/management/wordorder.h"
#include "core/state/globals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <cstdio>
#include <map>
#include <set>

using namespace lexi;

namespace {

// Smallest level the identification card and the message panel both show: the panel reads the
// first 80 characters (eleven records) and wants 120 (nineteen records), all eleven mandatory.
constexpr int kMinMandatory = 11;
constexpr int kMinLevelWords = 19;

QStringList gErrors;

struct Line {
    QString where; // "path:line"
    QString text;
};

void fail(const QString& where, const QString& what) { gErrors << where + QStringLiteral(": ") + what; }

// The lines of a UTF-8 text file that carry content (comments and blank lines left out), each
// with its place for the messages.
std::vector<Line> readLines(const QString& path, bool skipComments = true) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(QDir::toNativeSeparators(path), QStringLiteral("cannot be read"));
        return {};
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(f.readAll());
    if (decoder.hasError()) {
        fail(QDir::toNativeSeparators(path), QStringLiteral("is not valid UTF-8"));
        return {};
    }
    if (text.startsWith(QChar(0xfeff))) text.remove(0, 1);
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    std::vector<Line> out;
    for (int i = 0; i < lines.size(); ++i) {
        if (skipComments && (lines[i].trimmed().isEmpty() || lines[i].startsWith(QLatin1Char('#')))) continue;
        if (!skipComments && i == lines.size() - 1 && lines[i].isEmpty()) continue;
        out.push_back({QStringLiteral("%1:%2").arg(QDir::toNativeSeparators(path)).arg(i + 1), lines[i]});
    }
    return out;
}

// The rules a word obeys everywhere in the program.
QString wordProblem(const QString& word) {
    if (!isCp1252(word)) return QStringLiteral("the word is not writable in Windows-1252");
    if (word.size() < 2 || word.size() > 15) return QStringLiteral("the word must have 2 to 15 characters");
    for (QChar c : word)
        if (c.isSpace() || c.isDigit() || QStringLiteral(";,!?.:()").contains(c))
            return QStringLiteral("the word holds a blank, a digit or a punctuation mark");
    if (word.contains(QChar(0x2019))) return QStringLiteral("the word must use the straight apostrophe '");
    return {};
}

// The French typography of the sentences: a blank before ! ? : ; and inside « », none before . and
// ,, single blanks, the straight apostrophe (the one the pupil types), a final full stop, ! or ?.
QString typographyProblem(const QString& s) {
    if (s.contains(QStringLiteral("  "))) return QStringLiteral("two blanks in a row");
    if (s.contains(QChar(0x2019)) || s.contains(QChar(0x2018)))
        return QStringLiteral("use the straight apostrophe '");
    if (s.contains(QChar(0x201c)) || s.contains(QChar(0x201d)) || s.contains(QLatin1Char('"')))
        return QStringLiteral("use the French quotation marks « »");
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (QStringLiteral("!?:;").contains(c) && i > 0 && s[i - 1] != QLatin1Char(' ') &&
            !QStringLiteral("!?").contains(s[i - 1]))
            return QStringLiteral("a blank goes before %1").arg(c);
        if (QStringLiteral(".,").contains(c) && i > 0 && s[i - 1] == QLatin1Char(' '))
            return QStringLiteral("no blank goes before %1").arg(c);
        if (c == QChar(0xab) && s.mid(i + 1, 1) != QLatin1String(" ")) return QStringLiteral("a blank goes after «");
        if (c == QChar(0xbb) && (i == 0 || s[i - 1] != QLatin1Char(' ')))
            return QStringLiteral("a blank goes before »");
    }
    if (!QStringLiteral(".!?").contains(s.back())) return QStringLiteral("the sentence must end with . ! or ?");
    return {};
}

QString sentenceProblem(const QString& sentence, const QString& word) {
    if (!isCp1252(sentence)) return QStringLiteral("the sentence is not writable in Windows-1252");
    const QByteArray stored = toCp1252(sentence);
    if (stored.size() < 20 || stored.size() > 80)
        return QStringLiteral("the sentence has %1 characters: 20 to 80 are allowed").arg(stored.size());
    if (sentence.count(QLatin1Char('(')) != 1 || sentence.count(QLatin1Char(')')) != 1)
        return QStringLiteral("the sentence must hold exactly one word between parentheses");
    const int open = sentence.indexOf(QLatin1Char('(')), close = sentence.indexOf(QLatin1Char(')'));
    if (close < open) return QStringLiteral("the sentence must hold exactly one word between parentheses");
    const QString inside = sentence.mid(open + 1, close - open - 1);
    if (inside != word) return QStringLiteral("the word between the parentheses, «%1», is not the word «%2»").arg(inside, word);
    return typographyProblem(sentence);
}

bool parseNumber(const QString& text, int* n) {
    bool ok = false;
    *n = text.toInt(&ok);
    return ok && text == QString::number(*n);
}

struct BankRecord {
    QString word;
    QString sentence;
    QString where;
};

// bank.tsv: "number<TAB>word<TAB>sentence", numbers from 0 without gaps, one sentence per word.
std::vector<BankRecord> readBank(const QString& path) {
    std::vector<BankRecord> bank;
    QHash<QString, QString> lineOfWord;
    for (const Line& line : readLines(path)) {
        const QStringList f = line.text.split(QLatin1Char('\t'));
        int n = -1;
        if (f.size() != 3 || !parseNumber(f[0], &n)) {
            fail(line.where, QStringLiteral("expected number<TAB>word<TAB>sentence"));
            continue;
        }
        // Reported, then taken at its place in the file, so that one slip is one message.
        if (n != int(bank.size()))
            fail(line.where, QStringLiteral("word number %1 out of place: the next number is %2").arg(n).arg(bank.size()));
        const QString& word = f[1];
        const QString& sentence = f[2];
        if (sentence != sentence.trimmed()) fail(line.where, QStringLiteral("blank at the start or the end of the sentence"));
        if (const QString p = wordProblem(word); !p.isEmpty()) fail(line.where, p);
        else if (const QString q = sentenceProblem(sentence, word); !q.isEmpty()) fail(line.where, q);
        if (lineOfWord.contains(word))
            fail(line.where, QStringLiteral("«%1» already has a sentence (%2): a word has one sentence").arg(word, lineOfWord.value(word)));
        else
            lineOfWord.insert(word, line.where);
        bank.push_back({word, sentence, line.where});
    }
    if (int(bank.size()) > kWordCount)
        fail(QDir::toNativeSeparators(path), QStringLiteral("%1 words: the bank holds at most %2").arg(bank.size()).arg(kWordCount));
    return bank;
}

// word-numbers.tsv: every number ever given, with its word. The bank must give each the same word:
// a word that moved would change the words of pupils' progress and of teachers' own levels.
void checkPinnedNumbers(const QString& path, const std::vector<BankRecord>& bank) {
    int pinned = 0;
    for (const Line& line : readLines(path)) {
        const QStringList f = line.text.split(QLatin1Char('\t'));
        int n = -1;
        if (f.size() != 2 || !parseNumber(f[0], &n)) {
            fail(line.where, QStringLiteral("expected number<TAB>word"));
            continue;
        }
        if (n != pinned) {
            fail(line.where, QStringLiteral("number %1 out of place: the next number is %2 (lines are only appended)").arg(n).arg(pinned));
            continue;
        }
        ++pinned;
        if (n >= int(bank.size()))
            fail(line.where, QStringLiteral("word %1 «%2» is missing from the bank: a word keeps its record for ever").arg(n).arg(f[1]));
        else if (bank[size_t(n)].word != f[1])
            fail(bank[size_t(n)].where, QStringLiteral("word number %1 moved: it is «%2» for good (%3), not «%4»")
                                            .arg(n).arg(f[1], line.where, bank[size_t(n)].word));
    }
    for (size_t n = size_t(pinned); n < bank.size(); ++n)
        fail(bank[n].where, QStringLiteral("word number %1 «%2» is not pinned: append it to %3")
                                .arg(n).arg(bank[n].word, QFileInfo(path).fileName()));
}

struct LevelWord {
    QString word;
    bool optional = false;
};

struct Level {
    QString title;
    QString where;
    std::vector<LevelWord> words;
};

// levels*.tsv: "T<TAB>level<TAB>title" and "W<TAB>level<TAB>O|F<TAB>word".
std::map<int, Level> readLevels(const QStringList& paths, const QHash<QString, int>& numberOf) {
    std::map<int, Level> levels;
    for (const QString& path : paths) {
        for (const Line& line : readLines(path)) {
            const QStringList f = line.text.split(QLatin1Char('\t'));
            int level = 0;
            if (f.size() < 3 || !parseNumber(f.value(1), &level) || level < 1 || level > kLevelCount) {
                fail(line.where, QStringLiteral("expected T<TAB>level<TAB>title or W<TAB>level<TAB>O|F<TAB>word, level 1 to %1").arg(kLevelCount));
                continue;
            }
            Level& lv = levels[level];
            if (f[0] == QLatin1String("T") && f.size() == 3) {
                const QString& title = f[2];
                if (!lv.where.isEmpty()) fail(line.where, QStringLiteral("level %1 already has a title (%2)").arg(level).arg(lv.where));
                else if (title.trimmed().isEmpty() || title != title.trimmed() || title.contains(QStringLiteral("  ")))
                    fail(line.where, QStringLiteral("the title must be written without blanks around it"));
                else if (!isCp1252(title)) fail(line.where, QStringLiteral("the title is not writable in Windows-1252"));
                else if (title.size() > kLevelTitle)
                    fail(line.where, QStringLiteral("the title has %1 characters: at most %2").arg(title.size()).arg(kLevelTitle));
                lv.title = title;
                lv.where = line.where;
            } else if (f[0] == QLatin1String("W") && f.size() == 4 && (f[2] == QLatin1String("O") || f[2] == QLatin1String("F"))) {
                const QString& word = f[3];
                if (!numberOf.contains(word)) {
                    fail(line.where, QStringLiteral("«%1» has no sentence in the bank").arg(word));
                    continue;
                }
                bool twice = false;
                for (const LevelWord& w : lv.words) twice = twice || w.word == word;
                if (twice) {
                    fail(line.where, QStringLiteral("«%1» twice in level %2").arg(word).arg(level));
                    continue;
                }
                lv.words.push_back({word, f[2] == QLatin1String("F")});
            } else {
                fail(line.where, QStringLiteral("expected T<TAB>level<TAB>title or W<TAB>level<TAB>O|F<TAB>word"));
            }
        }
    }
    for (int n = 1; n <= kLevelCount; ++n) {
        const Level& lv = levels[n];
        const QString where = lv.where.isEmpty() ? QStringLiteral("levels") : lv.where;
        if (lv.where.isEmpty()) fail(where, QStringLiteral("level %1 has no title line").arg(n));
        int mandatory = 0;
        for (const LevelWord& w : lv.words) mandatory += w.optional ? 0 : 1;
        if (mandatory < kMinMandatory)
            fail(where, QStringLiteral("level %1 has %2 mandatory words: at least %3").arg(n).arg(mandatory).arg(kMinMandatory));
        if (int(lv.words.size()) < kMinLevelWords)
            fail(where, QStringLiteral("level %1 has %2 words: at least %3").arg(n).arg(lv.words.size()).arg(kMinLevelWords));
    }
    return levels;
}

// A title may name the letters it teaches: what stands between « », after a colon, a single letter
// and an ending written with its hyphen ("-tion") are spelling notation, not words to check.
QString titleWords(const QString& title) {
    QString t = title.section(QLatin1Char(':'), 0, 0);
    t.replace(QRegularExpression(QStringLiteral("«[^»]*»")), QStringLiteral(" "));
    QStringList words;
    for (const QString& w : t.split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts))
        if (w.size() > 1 && !w.startsWith(QLatin1Char('-'))) words << w;
    return words.join(QLatin1Char(' '));
}

// French spelling through Hunspell's pipe mode with the classical dictionary (traditional
// circumflexes: "île", "maître", "connaître"). One input line per text; the answer of each line
// ends with an empty line. The names of the allow-list pass.
void checkSpelling(const QString& hunspell, const QString& dictionary, const std::vector<Line>& texts,
                   const QSet<QString>& allowed) {
    QFile aff(dictionary + QStringLiteral(".aff"));
    if (!aff.open(QIODevice::ReadOnly) || !aff.read(4096).contains("CLASSIQUE")) {
        fail(QDir::toNativeSeparators(dictionary), QStringLiteral("not the classical French dictionary (install hunspell-fr-classical)"));
        return;
    }
    QProcess p;
    p.start(hunspell, {QStringLiteral("-a"), QStringLiteral("-i"), QStringLiteral("UTF-8"), QStringLiteral("-d"), dictionary});
    if (!p.waitForStarted()) {
        fail(hunspell, QStringLiteral("cannot be started (install hunspell)"));
        return;
    }
    QByteArray input;
    for (const Line& t : texts) {
        QString text = t.text;
        text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        input += "^" + text.toUtf8() + "\n"; // "^": the line is text, never a command
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        fail(hunspell, QStringLiteral("did not finish"));
        return;
    }
    const QList<QByteArray> out = p.readAllStandardOutput().split('\n');
    size_t index = 0;
    for (int i = 1; i < out.size() && index < texts.size(); ++i) { // line 0: the version banner
        const QString answer = QString::fromUtf8(out[i]);
        if (answer.isEmpty()) {
            ++index;
            continue;
        }
        if (!answer.startsWith(QLatin1Char('&')) && !answer.startsWith(QLatin1Char('#'))) continue;
        QString token = answer.section(QLatin1Char(' '), 1, 1);
        while (token.endsWith(QLatin1Char('.'))) token.chop(1);
        if (allowed.contains(token)) continue;
        const QString hint = answer.startsWith(QLatin1Char('&')) ? answer.section(QStringLiteral(": "), 1) : QString();
        fail(texts[index].where, QStringLiteral("spelling: «%1» is not in the French dictionary%2")
                                     .arg(token, hint.isEmpty() ? QString() : QStringLiteral(" (%1?)").arg(hint)));
    }
    if (index != texts.size()) fail(hunspell, QStringLiteral("answered %1 lines of %2").arg(index).arg(texts.size()));
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        fail(QDir::toNativeSeparators(path), QStringLiteral("cannot be written"));
        return false;
    }
    return true;
}

void copyFile(const QString& from, const QString& to, const QString& where) {
    if (!QFile::copy(from, to)) fail(where, QStringLiteral("%1 cannot be copied").arg(QDir::toNativeSeparators(from)));
}

int finish() {
    for (const QString& e : gErrors) std::fprintf(stderr, "datagen: %s\n", qPrintable(e));
    if (!gErrors.isEmpty())
        std::fprintf(stderr, "datagen: %d fault(s); nothing was installed\n", int(gErrors.size()));
    return gErrors.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption sourceOpt(QStringLiteral("source"), QStringLiteral("assets folder"), QStringLiteral("dir"));
    QCommandLineOption twemojiOpt(QStringLiteral("pictures"), QStringLiteral("Twemoji SVG folder"), QStringLiteral("dir"));
    QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("output share folder"), QStringLiteral("dir"));
    QCommandLineOption hunspellOpt(QStringLiteral("hunspell"), QStringLiteral("Hunspell program"), QStringLiteral("path"));
    QCommandLineOption dictionaryOpt(QStringLiteral("dictionary"), QStringLiteral("Hunspell dictionary, without .dic (the spelling check runs when given)"),
                                     QStringLiteral("path"));
    parser.addOptions({sourceOpt, twemojiOpt, outOpt, hunspellOpt, dictionaryOpt});
    parser.process(app);
    const QDir source(parser.value(sourceOpt));
    const QDir twemoji(parser.value(twemojiOpt));
    const QString sources = source.filePath(QStringLiteral("source"));
    const auto sourceFile = [&](const QString& name) { return QDir(sources).filePath(name); };

    // Words and sentences, their pinned numbers, the levels.
    const std::vector<BankRecord> bank = readBank(sourceFile(QStringLiteral("bank.tsv")));
    checkPinnedNumbers(sourceFile(QStringLiteral("word-numbers.tsv")), bank);
    QHash<QString, int> numberOf;
    for (size_t n = 0; n < bank.size(); ++n) numberOf.insert(bank[n].word, int(n));
    QStringList levelFiles;
    for (const QString& name : QDir(sources).entryList({QStringLiteral("levels*.tsv")}, QDir::Files, QDir::Name))
        levelFiles << sourceFile(name);
    const std::map<int, Level> levels = readLevels(levelFiles, numberOf);

    // Spelling of every sentence and every title.
    if (parser.isSet(dictionaryOpt)) {
        std::vector<Line> texts;
        for (const BankRecord& r : bank) texts.push_back({r.where, r.sentence});
        for (const auto& [n, lv] : levels)
            if (!lv.where.isEmpty()) texts.push_back({lv.where, titleWords(lv.title)});
        QSet<QString> allowed;
        for (const Line& l : readLines(sourceFile(QStringLiteral("spelling-allowed.txt")))) allowed.insert(l.text.trimmed());
        checkSpelling(parser.isSet(hunspellOpt) ? parser.value(hunspellOpt) : QStringLiteral("hunspell"),
                      parser.value(dictionaryOpt), texts, allowed);
    }

    // The pictures' table.
    std::vector<std::pair<QByteArray, int>> entries;
    std::vector<std::pair<int, QString>> pictureFiles;
    std::set<int> numbers;
    const std::vector<Line> pictureRows = readLines(sourceFile(QStringLiteral("pictures.tsv")), false);
    for (size_t i = 1; i < pictureRows.size(); ++i) { // row 1: the column names
        const QStringList f = pictureRows[i].text.split(QLatin1Char('\t'));
        int n = 0;
        const bool ok = f.size() == 3 && parseNumber(f[0], &n);
        const PictureSlot slot = pictureSlot(n);
        if (!ok || slot.bank == 0 || (slot.bank == 3 && slot.index >= 225)) {
            fail(pictureRows[i].where, QStringLiteral("expected number<TAB>file<TAB>word, number 1 to 1165"));
            continue;
        }
        if (!numbers.insert(n).second) fail(pictureRows[i].where, QStringLiteral("picture number %1 used twice").arg(n));
        if (const QString p = wordProblem(f[2]); !p.isEmpty()) fail(pictureRows[i].where, p);
        if (!QFileInfo::exists(twemoji.filePath(f[1])))
            fail(pictureRows[i].where, QStringLiteral("picture %1 missing").arg(QDir::toNativeSeparators(twemoji.filePath(f[1]))));
        entries.emplace_back(toCp1252(f[2]), n);
        pictureFiles.emplace_back(n, twemoji.filePath(f[1]));
    }

    // The user's guide: lines separated by CR LF.
    QStringList guide;
    for (const Line& l : readLines(sourceFile(QStringLiteral("guide.txt")), false)) {
        if (!isCp1252(l.text)) fail(l.where, QStringLiteral("not writable in Windows-1252"));
        guide << l.text;
    }
    if (!gErrors.isEmpty()) return finish();

    // Everything is made in a folder beside the destination, then put in its place whole.
    const QString out = QDir::cleanPath(QDir(parser.value(outOpt)).absolutePath());
    const QString fresh = out + QStringLiteral(".new");
    const QString old = out + QStringLiteral(".old");
    QDir(fresh).removeRecursively();
    QDir(old).removeRecursively();
    for (const char* sub : {"defaults", "pictures", "art"})
        if (!QDir().mkpath(fresh + QLatin1Char('/') + QString::fromLatin1(sub)))
            fail(QDir::toNativeSeparators(fresh), QStringLiteral("cannot be created"));
    if (!gErrors.isEmpty()) return finish();
    const QDir made(fresh);

    // Sentence bank in number order.
    QByteArray sentenceBank;
    for (const BankRecord& r : bank) addSentence(sentenceBank, toCp1252(r.sentence));
    if (int(scanBankWords(sentenceBank).size()) != int(bank.size()))
        fail(QStringLiteral("phrases.mot"), QStringLiteral("word numbers do not match the records"));
    writeFile(made.filePath(QStringLiteral("defaults/phrases.mot")), sentenceBank);

    // Level files: mandatory words then optional ones, each in the one order of the level editor's
    // lists, so that a bundled level opened and saved unchanged keeps its bytes.
    for (const auto& [n, lv] : levels) {
        LevelContent content;
        content.title = toCp1252(lv.title);
        std::vector<LevelWord> sorted = lv.words;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const LevelWord& a, const LevelWord& b) { return wordBefore(toCp1252(a.word), toCp1252(b.word)); });
        for (const LevelWord& w : sorted) (w.optional ? content.optional : content.mandatory).push_back(numberOf.value(w.word));
        writeFile(made.filePath(QStringLiteral("defaults/") + QString::fromLatin1(levelFileName(n))), levelBytes(content));
    }

    // Picture bank and word bank.
    for (const auto& [n, from] : pictureFiles)
        copyFile(from, made.filePath(QStringLiteral("pictures/%1.svg").arg(n, 4, 10, QLatin1Char('0'))), QStringLiteral("pictures.tsv"));
    writeFile(made.filePath(QStringLiteral("defaults/listemot.mot")), wordBankBytes(entries));

    // The screens' own pictures sit at indexes 500 to 519 of the third bank.
    const QDir art(source.filePath(QStringLiteral("art")));
    for (int index = 500; index <= 519; ++index)
        copyFile(art.filePath(QStringLiteral("screen%1.svg").arg(index)),
                 made.filePath(QStringLiteral("pictures/%1.svg").arg(pictureNumber(3, index), 4, 10, QLatin1Char('0'))),
                 QStringLiteral("art"));
    for (const QString& name : art.entryList({QStringLiteral("*.svg")}, QDir::Files))
        if (!name.startsWith(QLatin1String("screen")))
            copyFile(art.filePath(name), made.filePath(QStringLiteral("art/") + name), QStringLiteral("art"));

    writeFile(made.filePath(QStringLiteral("defaults/mots.txt")), toCp1252(guide.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    if (gErrors.isEmpty()) {
        const bool hadFiles = QFileInfo::exists(out);
        if (hadFiles && !QDir().rename(out, old)) {
            fail(QDir::toNativeSeparators(out), QStringLiteral("cannot be replaced"));
        } else if (!QDir().rename(fresh, out)) {
            fail(QDir::toNativeSeparators(out), QStringLiteral("cannot be put in place"));
            if (hadFiles) QDir().rename(old, out); // the previous files stay in use
        }
        QDir(old).removeRecursively();
    }
    if (!gErrors.isEmpty()) {
        QDir(fresh).removeRecursively();
        return finish();
    }
    std::printf("datagen: %d words, %d levels, %d pictures\n", int(bank.size()), int(levels.size()), int(numbers.size()));
    return 0;
}
