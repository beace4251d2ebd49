// Measures the teacher's waits in the editors, on the bank and levels the program ships and on a
// full bank of 6000 words: opening the sentence editor and the level editor, looking a word up in
// each, saving the whole bank, opening and saving a level (the largest bundled one; 120 words in
// the full bank). Runs offscreen unless told otherwise, in temporary folders.
//   bench/editors_bench
#include "core/codec.h"
#include "core/data/files.h"
#include "core/data/levelfile.h"
#include "core/data/sentencebank.h"
#include "core/state/globals.h"
#include "ui/common/dialogs.h"
#include "ui/common/picturebank.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/management/leveleditor.h"
#include "ui/management/sentenceeditor.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include "screenbench.h"
#include "timing.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

using namespace lexi;
using namespace lexi::ui;
using bench::msSince;
using bench::Samples;

namespace {

constexpr int kRuns = 5;

void settle() { bench::settle(5, false); }

// Word w: four syllables chosen by the digits of w, accents and a capital now and then, so that
// the French order has work to do.
QByteArray benchWord(int w) {
    static const char* const syllables[16] = {"ba", "c\xe9", "di", "fo", "gu", "l\xe0", "m\xe8", "no",
                                              "pi", "r\xe9", "sa", "tu", "v\xea", "zo", "ch", "ou"};
    QByteArray word;
    for (int k = 0, n = w; k < 4; ++k, n /= 16) word += syllables[n % 16];
    if (w % 50 == 0) word[0] = char(cp1252Upper(word[0]));
    return word;
}

struct Figures {
    double openSentences = 0, openLevels = 0;
    Samples searchSentence, saveBank, openLevel, searchLevel, saveLevel;
};

// Every step on the bank and levels of the program's folder; `late` is a word near the end of the
// bank, `level` the level opened in the level editor.
Figures measureEditors(const QByteArray& late, int level, int words) {
    Figures f;
    // The sentence editor.
    f.openSentences = bench::bestOf(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        openManagementScreenByCode(7);
        SentenceEditor* e = nullptr;
        while (!(e = openScreen<SentenceEditor>()) || e->List1->count() < words) QCoreApplication::processEvents();
        e->repaint();
        const double opened = msSince(t);

        t.restart();
        e->Texte1[0]->setText(fromCp1252(late));
        e->search();
        e->repaint();
        f.searchSentence.add(msSince(t));
        e->Texte1[1]->setText(fromCp1252("Voici une autre phrase du mot (" + late + ")."));

        t.restart();
        e->save(false);
        f.saveBank.add(msSince(t));
        e->unload();
        settle();
        return opened;
    });

    // The level editor.
    f.openLevels = bench::bestOf(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        openManagementScreenByCode(6);
        LevelEditor* e = nullptr;
        while (!(e = openScreen<LevelEditor>()) || !e->chooseButton[1]->isVisible()) QCoreApplication::processEvents();
        e->repaint();
        const double opened = msSince(t);

        t.restart();
        e->chooseLevel(level);
        e->repaint();
        f.openLevel.add(msSince(t));

        t.restart();
        e->Texte1[0]->setText(fromCp1252(late));
        e->search();
        e->repaint();
        f.searchLevel.add(msSince(t));

        t.restart();
        e->save(LevelEditor::After::Reload);
        e->repaint();
        f.saveLevel.add(msSince(t));
        e->unload();
        settle();
        return opened;
    });
    return f;
}

void print(const Figures& f, int words, int levelWords) {
    std::printf("open the sentence editor:       %8.1f ms (best of %d)\n", f.openSentences, kRuns);
    std::printf("look a word up (sentence):      %8.1f ms\n", f.searchSentence.best());
    std::printf("save the bank of %d words:    %8.1f ms\n", words, f.saveBank.best());
    std::printf("open the level editor:          %8.1f ms\n", f.openLevels);
    std::printf("open a level of %d words:      %8.1f ms\n", levelWords, f.openLevel.best());
    std::printf("look a word up (level):         %8.1f ms\n", f.searchLevel.best());
    std::printf("save the level (and reload it): %8.1f ms\n", f.saveLevel.best());
}

} // namespace

int main(int argc, char** argv) {
    bench::offscreenUnlessTold();
    QApplication app(argc, argv);
    bench::setUpProgram();
    setBoxResponder([](const BoxRecord&) { return BoxAnswer::Ok; });

    // The shipped content: its bank, word bank and 36 levels in a folder of their own.
    QTemporaryDir shipped;
    const QDir defaults(QStringLiteral(LEXI_BENCH_SHARE_DIR "/defaults"));
    for (const QString& name : defaults.entryList({QStringLiteral("*.mot")}, QDir::Files))
        if (!QFile::copy(defaults.filePath(name), QDir(shipped.path()).filePath(name))) return 1;
    QDir::setCurrent(shipped.path());
    resetForNextPupil();
    Globals& g = G();
    g.SentenceBankText = readWholeFile(g.AppFolder + QStringLiteral("phrases.mot")).value_or(QByteArray());
    g.WordBankText = readWholeFile(g.AppFolder + QStringLiteral("listemot.mot")).value_or(QByteArray());
    const auto shippedWords = scanBankWords(g.SentenceBankText);
    // The largest level.
    int largest = 1, largestWords = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        const QByteArray file = readWholeFile(g.AppFolder + QString::fromLatin1(levelFileName(n))).value_or(QByteArray());
        const LevelContent c = parseLevel(file, int(shippedWords.size()));
        const int size = int(c.mandatory.size() + c.optional.size());
        if (size > largestWords) largest = n, largestWords = size;
    }

    MainWindow* main = bench::showMainWindow();
    bench::useScale(1.6);
    settle();

    std::printf("LEXIPLUME editors (%s)\n", qPrintable(QGuiApplication::platformName()));
    std::printf("\nThe shipped content: a bank of %d words, 36 levels\n", int(shippedWords.size()));
    const Figures onShipped = measureEditors(shippedWords[shippedWords.size() - 10].word, largest, int(shippedWords.size()));
    print(onShipped, int(shippedWords.size()), largestWords);

    // A full bank of 6000 words.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    g.AppFolder = dir.path() + QLatin1Char('/');
    g.WordBankText.clear();
    QByteArray bank;
    for (int w = 0; w < kWordCount; ++w)
        addSentence(bank, "Voici la phrase du mot (" + benchWord(w) + ") pour l'essai.");
    g.SentenceBankText = bank;
    LevelContent level;
    level.title = "Niveau d'essai";
    for (int k = 0; k < 120; ++k) (k < 100 ? level.mandatory : level.optional).push_back(k * 47 % kWordCount);
    writeLevelFile(g.AppFolder, 1, level);
    std::printf("\nA full bank of %d words\n", kWordCount);
    print(measureEditors(benchWord(5990), 1, kWordCount), kWordCount, 120);
    delete main;
    return 0;
}
