// The fir tree played through the real lesson screen on the manual clock: the tree, the typed
// letters as baubles, their flight onto the next spots in turn, the colours by word, a redraw,
// and the pupil's file.
#include "activityplay.h"

#include "core/activities/firtree.h"
#include "ui/reports/congratulations.h"

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

void showScreens(LessonHarness& h) {
    h.main()->show();
    QVERIFY(QTest::qWaitForWindowActive(h.main()));
    h.runUntil([] { return false; }, 100);
}

// The baubles of `word` hang on the spots from `firstSpot` on, in its slot's colour.
bool hungOnTheTree(LessonScreen* lesson, const QByteArray& word, int firstSpot, int slot) {
    auto* tree = activityOf<FirTree>(lesson);
    for (int i = 0; i < word.size(); ++i) {
        const DesignPoint spot = treeSpot(firstSpot + i);
        if (!spriteShownAt(lesson->surface(), ptPx(spot.x, spot.y),
                           tree->bauble(word[i], goldenBauble(slot))))
            return false;
    }
    return true;
}

bool inTheRow(LessonScreen* lesson, int place, char letter, int slot) {
    auto* tree = activityOf<FirTree>(lesson);
    return spriteShownAt(lesson->surface(), ptPx(baubleX(lesson->state().AnswerLeft, place), kBaubleRowY),
                         tree->bauble(letter, goldenBauble(slot)));
}

} // namespace

class TestFirTree : public QObject {
    Q_OBJECT
  private slots:
    // A whole lesson: every right word's baubles fly to the next spots, golden then red from word
    // to word; a wrong word gets its help; the lesson ends after its tenth word.
    void wholeLesson() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("I");
        showScreens(h);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        h.runUntil([] { return false; }, 100);
        FirTree* tree = activityOf<FirTree>(lesson);
        QVERIFY(tree);
        Globals& g = G();
        QCOMPARE(int(g.LessonLength), 10);
        QCOMPARE(tree->ballCounter(), 0);
        // The tree's trunk stands on the grey screen.
        QVERIFY(QColor(lesson->surface().pixel(ptPx(172, 395))) != QColor(192, 192, 192));
        QCOMPARE(QColor(lesson->surface().pixel(ptPx(600, 10))), QColor(192, 192, 192));

        QCOMPARE(tree->baublesInRow(), 1);
        QVERIFY(inTheRow(lesson, 1, 'c', 0));
        typeText(lesson->Text1, QStringLiteral("hat"));
        QCOMPARE(tree->baublesInRow(), 4);
        QVERIFY(inTheRow(lesson, 4, 't', 0));
        h.clock.advance(2.5);
        QTest::keyClick(lesson->Text1, Qt::Key_Return);
        QCOMPARE(lesson->state().WordSlot, 1);
        QCOMPARE(tree->ballCounter(), 4);
        QVERIFY(hungOnTheTree(lesson, "chat", 0, 0));
        // The next word's hint, in the other colour.
        QCOMPARE(tree->baublesInRow(), 1);
        QVERIFY(inTheRow(lesson, 1, 'c', 1));

        // "chien" misspelt: the help, no bauble moves; then the correction.
        typeText(lesson->Text1, QStringLiteral("hiem"));
        h.clock.advance(2.5);
        QTest::keyClick(lesson->Text1, Qt::Key_Return);
        QVERIFY(h.screen<MessagePanel>());
        QCOMPARE(tree->ballCounter(), 4);
        QVERIFY(waitForPanel(h));
        QTest::keyClick(lesson->Text1, Qt::Key_Backspace);
        typeRestAndEnter(h, lesson, "chien");
        QCOMPARE(tree->ballCounter(), 9);
        QVERIFY(hungOnTheTree(lesson, "chien", 4, 1));

        int spot = 9;
        for (int k = 2; k < 10; ++k) {
            QVERIFY(typeWordRight(h, lesson));
            QVERIFY2(hungOnTheTree(lesson, lessonWord(k), spot, k), qPrintable(QString::number(k)));
            spot += int(lessonWord(k).size());
            QCOMPARE(tree->ballCounter(), spot);
        }
        QVERIFY(lesson->lessonOver());
        QVERIFY(h.runUntil([&] { return h.screen<Congratulations>() != nullptr; }));
        quitProgram();
        const Globals saved = h.savedPupil();
        for (int k = 0; k < 10; ++k)
            QCOMPARE(int(code(saved.WordProgress[k])), k == 1 ? 99 : 200);
        QCOMPARE(int(saved.CurrentActivity), 10);
    }

    // A lesson resumed after two words starts with their baubles on the first spots; a redraw
    // draws the tree again and hangs them on the next spots (the count goes on).
    void resumedAndRedrawn() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("I", 10, [](Globals& g) {
            for (int k = 0; k < 10; ++k) {
                g.SlotRecordPos[k] = qint16(5 * k);
                g.SlotWord[k] = lessonWord(k);
                g.SlotWordAsStored[k] = lessonWord(k);
                g.SlotSentence[k] = "Voici le (" + lessonWord(k) + ") du jour.";
            }
            g.LessonWordsDone = 2;
        });
        showScreens(h);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        h.runUntil([] { return false; }, 100);
        FirTree* tree = activityOf<FirTree>(lesson);
        QCOMPARE(tree->ballCounter(), 9);
        QVERIFY(hungOnTheTree(lesson, "chat", 0, 0));
        QVERIFY(hungOnTheTree(lesson, "chien", 4, 1));
        QCOMPARE(lesson->state().WordSlot, 2);
        QVERIFY(inTheRow(lesson, 1, 'l', 2));

        G().RepaintPending = true;
        lesson->update();
        QVERIFY(h.runUntil([&] { return tree->ballCounter() == 18; }));
        QVERIFY(hungOnTheTree(lesson, "chat", 9, 0));
        QVERIFY(hungOnTheTree(lesson, "chien", 13, 1));
        QVERIFY(!hungOnTheTree(lesson, "chat", 0, 0));
        QVERIFY(lesson->Text1->hasFocus());
        QVERIFY(inTheRow(lesson, 1, 'l', 2));
    }

    // Never more than 15 baubles in the row, whatever reaches the box.
    void rowHoldsFifteen() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("I");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        lesson->Text1->setText(QStringLiteral("abcdefghijklmnopqrst"));
        QCOMPARE(activityOf<FirTree>(lesson)->baublesInRow(), 15);
    }
};

QTEST_MAIN(TestFirTree)
#include "tst_firtree.moc"
