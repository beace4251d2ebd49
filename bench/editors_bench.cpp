// Measures the teacher's waits in the editors over a full bank of 6000 words: opening the sentence
// editor and the level editor, looking a word up in each, saving the whole bank, opening and
// saving a level of 120 words. Runs offscreen unless told otherwise, in a temporary folder.
//   bench/editors_bench
#include "core/codec.h"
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

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace lexi;
using namespace lexi::ui;

namespace {

constexpr int kRuns = 5;

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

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

double best(const std::function<double()>& run) {
    double b = 1e9;
    for (int i = 0; i < kRuns; ++i) b = std::min(b, run());
    return b;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    setShareDir(QStringLiteral(LEXI_BENCH_SHARE_DIR));
    setProgramEnd([] {});
    setBoxResponder([](const BoxRecord&) { return BoxAnswer::Ok; });

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    InitGlobals();
    Globals& g = G();
    QByteArray bank;
    for (int w = 0; w < kWordCount; ++w)
        addSentence(bank, "Voici la phrase du mot (" + benchWord(w) + ") pour l'essai.");
    g.SentenceBankText = bank;
    LevelContent level;
    level.title = "Niveau d'essai";
    for (int k = 0; k < 120; ++k) (k < 100 ? level.mandatory : level.optional).push_back(k * 47 % kWordCount);
    writeLevelFile(g.AppFolder, 1, level);

    PictureBank::instance().ensureLoaded();
    auto* main = new MainWindow;
    main->show();
    g.ScaleFactor = 1.6f;
    g.PixelRatio = 1.0f;
    g.DrawScale = 1.6f;
    main->resize(sizePx(640, 480));
    settle();

    std::printf("LEXIPLUME editors, a bank of %d words (%s)\n", kWordCount, qPrintable(QGuiApplication::platformName()));
    const QByteArray late = benchWord(5990);

    // The sentence editor.
    double searchSentence = 1e9, saveBank = 1e9;
    const double openSentences = best([&] {
        QElapsedTimer t;
        t.start();
        openManagementScreenByCode(7);
        SentenceEditor* e = nullptr;
        while (!(e = openScreen<SentenceEditor>()) || e->List1->count() < kWordCount) QCoreApplication::processEvents();
        e->repaint();
        const double opened = ms(t);

        t.restart();
        e->Texte1[0]->setText(fromCp1252(late));
        e->search();
        e->repaint();
        searchSentence = std::min(searchSentence, ms(t));
        e->Texte1[1]->setText(fromCp1252("Voici une autre phrase du mot (" + late + ")."));

        t.restart();
        e->save(false);
        saveBank = std::min(saveBank, ms(t));
        e->unload();
        settle();
        return opened;
    });

    // The level editor.
    double searchLevel = 1e9, openLevel = 1e9, saveLevel = 1e9;
    const double openLevels = best([&] {
        QElapsedTimer t;
        t.start();
        openManagementScreenByCode(6);
        LevelEditor* e = nullptr;
        while (!(e = openScreen<LevelEditor>()) || !e->chooseButton[1]->isVisible()) QCoreApplication::processEvents();
        e->repaint();
        const double opened = ms(t);

        t.restart();
        e->chooseLevel(1);
        e->repaint();
        openLevel = std::min(openLevel, ms(t));

        t.restart();
        e->Texte1[0]->setText(fromCp1252(late));
        e->search();
        e->repaint();
        searchLevel = std::min(searchLevel, ms(t));

        t.restart();
        e->save(LevelEditor::After::Reload);
        e->repaint();
        saveLevel = std::min(saveLevel, ms(t));
        e->unload();
        settle();
        return opened;
    });

    std::printf("open the sentence editor:       %8.1f ms (best of %d)\n", openSentences, kRuns);
    std::printf("look a word up (sentence):      %8.1f ms\n", searchSentence);
    std::printf("save the bank of %d words:    %8.1f ms\n", kWordCount, saveBank);
    std::printf("open the level editor:          %8.1f ms\n", openLevels);
    std::printf("open a level of 120 words:      %8.1f ms\n", openLevel);
    std::printf("look a word up (level):         %8.1f ms\n", searchLevel);
    std::printf("save the level (and reload it): %8.1f ms\n", saveLevel);
    delete main;
    return 0;
}
