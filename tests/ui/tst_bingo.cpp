// The bingo played through the real lesson screen on the manual clock: the card built from the
// lesson's words, the typed letters as tokens, their flight onto the card, the early end on a
// bingo with its red line and blinking title, and the pupil's file.
#include "activityplay.h"

#include "ui/reports/congratulations.h"

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

const QColor kDarkBlue(0, 0, 192);

QByteArray allWords(int count = 10) {
    QByteArray s;
    for (int k = 0; k < count; ++k)
        s += lessonWord(k);
    return s;
}

// How many words of the lesson the pupil writes before the card shows a covered line (10 when it
// never does).
int wordsToBingo(const BingoCard& card) {
    int letters = 0;
    for (int w = 0; w < 10; ++w) {
        letters += int(lessonWord(w).size());
        const int covered = coveredCells(letters);
        const auto isCovered = [&](int c) {
            for (int k = 1; k <= covered; ++k)
                if (card.cellOf(k) == c) return true;
            return false;
        };
        if (findLine(isCovered).found()) return w + 1;
    }
    return 10;
}

// A seed whose card ends the ten-word lesson early.
unsigned earlyBingoSeed() {
    for (unsigned seed = 1; seed < 500; ++seed) {
        SeededRandom r(seed);
        if (wordsToBingo(BingoCard::build(allWords(), r)) <= 7) return seed;
    }
    return 0;
}

bool tokenOnCell(LessonScreen* lesson, int cell) {
    const DesignPoint at = bingoTokenOnCell(cell);
    return QColor(lesson->surface().pixel(ptPx(at.x + 3, at.y + 11))) == kDarkBlue;
}

// The screens shown and settled: the box's first focus has run its redraw.
void showScreens(LessonHarness& h) {
    h.main()->show();
    QVERIFY(QTest::qWaitForWindowActive(h.main()));
    h.runUntil([] { return false; }, 100);
}

} // namespace

class TestBingo : public QObject {
    Q_OBJECT
  private slots:
    // A whole lesson: the card holds the lesson's letters, every right word covers its cells in
    // order with its tokens, a wrong word gets its help, and the first covered line ends the
    // lesson with a red line through it and the title blinking.
    void wholeLessonToTheBingo() {
        const unsigned seed = earlyBingoSeed();
        QVERIFY(seed > 0);
        SeededRandom predicted(seed);
        const BingoCard expected = BingoCard::build(allWords(), predicted);
        const int words = wordsToBingo(expected);

        LessonHarness h;
        SeededRandom seeded(seed);
        setRandom(&seeded);
        QVERIFY(h.startProgram());
        h.signIn("G");
        showScreens(h);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        h.runUntil([] { return false; }, 100);
        Bingo* bingo = activityOf<Bingo>(lesson);
        QVERIFY(bingo);
        Globals& g = G();
        QCOMPARE(int(g.LessonLength), 10);
        QCOMPARE(bingo->card().letters(), expected.letters());
        for (int c = 1; c <= kBingoCells; ++c) {
            QCOMPARE(bingo->card().cellLetter(c), expected.cellLetter(c));
            QVERIFY(bingo->cell(c)->isVisible());
            QCOMPARE(bingo->cell(c)->text(), fromCp1252(QByteArray(1, expected.cellLetter(c))));
        }
        QCOMPARE(bingo->title()->text(), QStringLiteral("B i n g o"));

        // The typed letters are tokens under the sentence.
        QCOMPARE(lesson->Text1->text(), QStringLiteral("c"));
        QCOMPARE(bingo->tokensInRow(), 1);
        typeText(lesson->Text1, QStringLiteral("ha"));
        QCOMPARE(bingo->tokensInRow(), 3);
        typeRestAndEnter(h, lesson, "chat");
        QCOMPARE(lesson->state().WordSlot, 1);
        for (int k = 1; k <= 4; ++k) {
            QVERIFY(bingo->covered(expected.cellOf(k)));
            QVERIFY(tokenOnCell(lesson, expected.cellOf(k)));
        }
        QVERIFY(!bingo->covered(expected.cellOf(5)));
        QCOMPARE(bingo->tokensInRow(), 1); // the next word's hint

        // "chien" misspelt: the help, then the correction; its letters cover the next cells.
        typeText(lesson->Text1, QStringLiteral("hiem"));
        h.clock.advance(2.5);
        QTest::keyClick(lesson->Text1, Qt::Key_Return);
        QVERIFY(h.screen<MessagePanel>());
        QVERIFY(!bingo->covered(expected.cellOf(5)));
        QVERIFY(waitForPanel(h));
        QTest::keyClick(lesson->Text1, Qt::Key_Backspace);
        typeRestAndEnter(h, lesson, "chien");
        QCOMPARE(lesson->state().WordSlot, 2);
        for (int k = 5; k <= 9; ++k)
            QVERIFY(bingo->covered(expected.cellOf(k)));

        for (int w = 2; w < words; ++w)
            QVERIFY(typeWordRight(h, lesson));

        // The bingo: the lesson ends before its tenth word.
        QVERIFY(lesson->lessonOver());
        QCOMPARE(int(g.LessonLength), words);
        const BingoLine line = bingo->winningLine();
        QVERIFY(line.found());
        for (int i = 0; i < 9; ++i) {
            const int step = line.end - line.start == 8 ? 1 : (line.end - line.start) / 8;
            QVERIFY(bingo->covered(line.start + step * i));
        }
        const DesignPoint a = bingoCellCentre(line.start), b = bingoCellCentre(line.end);
        QCOMPARE(QColor(lesson->surface().pixel(ptPx((a.x + b.x) / 2.0, (a.y + b.y) / 2.0))),
                 QColor(Qt::red));
        QVERIFY(bingo->title()->isVisible()); // eight states: the last one shown
        QVERIFY(!lesson->Text1->isVisible());

        QVERIFY(h.runUntil([&] { return h.screen<Congratulations>() != nullptr; }));
        quitProgram();
        const Globals saved = h.savedPupil();
        for (int k = 0; k < 10; ++k) {
            const int status = k == 1 ? 99 : (k < words ? 200 : '#');
            QCOMPARE(int(code(saved.WordProgress[k])), status);
        }
        QCOMPARE(int(saved.CurrentActivity), 8);
        QCOMPARE(int(saved.LessonWordsDone), 0);
    }

    // A last lesson of one short word: the card is filled with common letters where the words
    // run out, the word is written and the lesson ends without a bingo (no red line).
    void oneShortWord() {
        LessonHarness h;
        SeededRandom seeded(7);
        setRandom(&seeded);
        QVERIFY(h.startProgram());
        h.signIn("G", 1);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        Bingo* bingo = activityOf<Bingo>(lesson);
        QCOMPARE(int(G().LessonLength), 1);
        QVERIFY(bingo->card().letters().size() >= kBingoCells);
        QVERIFY(typeWordRight(h, lesson));
        QVERIFY(lesson->lessonOver());
        QVERIFY(!bingo->winningLine().found());
        for (int k = 1; k <= 4; ++k)
            QVERIFY(bingo->covered(bingo->card().cellOf(k)));
        const QImage card = lesson->surface().copy(rectPx(320, 24, 316, 377));
        for (int y = 0; y < card.height(); ++y)
            for (int x = 0; x < card.width(); ++x)
                QVERIFY(QColor(card.pixel(x, y)) != QColor(Qt::red));
        QVERIFY(h.runUntil([&] { return h.screen<Congratulations>() != nullptr; }));
    }

    // A lesson resumed after two words: at the box's first focus the cells of their nine letters
    // are covered again, and never more cells than the card has, whatever the words done add up
    // to (a lesson left during the flight of the word that passed the 81st letter).
    void resumedLessonCoversItsLetters_data() {
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("covered");
        QTest::newRow("two short words done") << 0 << 2 << 9;
        QTest::newRow("eight words of 11 letters done") << 11 << 8 << 81;
    }
    void resumedLessonCoversItsLetters() {
        QFETCH(int, letters);
        QFETCH(int, done);
        QFETCH(int, covered);
        QList<QByteArray> sentences = lessonSentences();
        if (letters > 0) {
            sentences.clear();
            for (int k = 0; k < 10; ++k)
                sentences << "Voici le (" + QByteArray(letters, char('a' + k)) + ") du jour.";
        }
        LessonHarness h;
        SeededRandom seeded(3);
        setRandom(&seeded);
        QVERIFY(h.startProgram(sentences));
        h.signIn("G", 10, [&](Globals& g) {
            for (int k = 0; k < 10; ++k) {
                const QByteArray word = letters > 0 ? QByteArray(letters, char('a' + k)) : lessonWord(k);
                g.SlotRecordPos[k] = qint16(5 * k);
                g.SlotWord[k] = word;
                g.SlotWordAsStored[k] = word;
                g.SlotSentence[k] = "Voici le (" + word + ") du jour.";
            }
            g.LessonWordsDone = qint16(done);
        });
        showScreens(h);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        Bingo* bingo = activityOf<Bingo>(lesson);
        h.runUntil([] { return false; }, 100);
        QVERIFY(!bingo->redrawPending());
        QVERIFY(!lesson->Timer1->isActive());
        int shown = 0;
        for (int c = 1; c <= kBingoCells; ++c)
            shown += bingo->covered(c) ? 0 : 1;
        QCOMPARE(kBingoCells - shown, covered);
        for (int k = 1; k <= covered; ++k)
            QVERIFY(tokenOnCell(lesson, bingo->card().cellOf(k)));
        // The next word is asked; a full card then ends the lesson at its next presentation.
        QCOMPARE(lesson->state().WordSlot, done);
        QVERIFY(typeWordRight(h, lesson));
        if (covered == kBingoCells) {
            QVERIFY(lesson->lessonOver());
            QCOMPARE(int(G().LessonLength), done + 1);
        }
    }

    // The screen repainted while the tokens fly: the covered cells are drawn again meanwhile, and
    // the flying tokens still land on the cells of their own letters, not one word further on.
    void redrawDuringTheFlight() {
        LessonHarness h;
        SeededRandom seeded(5);
        setRandom(&seeded);
        QVERIFY(h.startProgram());
        h.signIn("G");
        showScreens(h);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        h.runUntil([] { return false; }, 100);
        Bingo* bingo = activityOf<Bingo>(lesson);
        const BingoCard& card = bingo->card();
        typeText(lesson->Text1, QStringLiteral("hat"));
        h.clock.advance(2.5);
        // From the first step of the flight on, every wait looks whether the redraw is running.
        bool redrawnInFlight = false;
        std::function<void()> watch = [&] {
            redrawnInFlight = redrawnInFlight || (G().AnimationTask == 7 && lesson->Timer1->isActive());
            h.clock.atAdvance(1, watch);
        };
        h.clock.atAdvance(1, [&] {
            G().RepaintPending = true;
            lesson->update();
            h.clock.atAdvance(1, watch);
        });
        QTest::keyClick(lesson->Text1, Qt::Key_Return);
        h.clock.atAdvance(0, {});
        QCOMPARE(lesson->state().WordSlot, 1);
        QVERIFY(redrawnInFlight);
        for (int k = 1; k <= 4; ++k)
            QVERIFY(bingo->covered(card.cellOf(k)));
        for (int k = 5; k <= 9; ++k)
            QVERIFY2(!bingo->covered(card.cellOf(k)), qPrintable(QString::number(k)));
    }

    // Never more than 15 tokens in the row, whatever reaches the box.
    void tokenRowHoldsFifteen() {
        LessonHarness h;
        SeededRandom seeded(5);
        setRandom(&seeded);
        QVERIFY(h.startProgram());
        h.signIn("G");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        lesson->Text1->setText(QStringLiteral("abcdefghijklmnopqrst"));
        QCOMPARE(activityOf<Bingo>(lesson)->tokensInRow(), 15);
    }
};

QTEST_MAIN(TestBingo)
#include "tst_bingo.moc"
