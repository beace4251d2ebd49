/*
 * Checks the fixed layout of the ten activities against tables of expected values: positions,
 * colours, fonts, texts, answer entry and the squares of the accent palette. Most tests come in
 * pairs, where Qt Test runs the _data slot to build rows and then calls its partner once per row.
 * The partner fetches the columns, asks activityLayout or paletteSquare for the activity's values
 * and compares. The remaining tests loop over activities or look at single ones directly. No state
 * is shared between tests, so they can run in any order.
 */
#include "testutil.h"

#include "core/activities/catalogue.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

// QTest::addColumn and QFETCH carry values through QVariant, which needs these types registered.
// The macro has to stand at global scope, outside any namespace, and before the first use as a
// column type.
Q_DECLARE_METATYPE(lexi::DesignRect)
Q_DECLARE_METATYPE(lexi::DesignPoint)
Q_DECLARE_METATYPE(lexi::Rgb)

namespace {
// Gives the text of the first instruction with this label. A label that is absent yields "(none)",
// so the comparison in instructionTexts fails with a readable value rather than an empty one.
QByteArray textOf(const ActivityLayout& l, int label) {
    for (const Instruction& ins : l.instructions)
        if (ins.label == label) return ins.text;
    return "(none)";
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
  private slots:
    // Where each activity puts the sentence, how wide a line may be, and where the check button and
    // the picture stand: a wrong value moves them on every screen of that activity.
    void sentenceButtonAndPicture_data() {
        // The values streamed into a row must follow the order and exact types of these columns,
        // and QFETCH below must use the same names and types; Qt Test aborts on a mismatch.
        QTest::addColumn<int>("n");
        QTest::addColumn<DesignRect>("sentence");
        QTest::addColumn<bool>("inLines");
        QTest::addColumn<int>("width");
        QTest::addColumn<DesignPoint>("check");
        QTest::addColumn<DesignPoint>("picture");
        // The line width is narrower than the sentence rectangle: by 15 in the rows laid out in
        // lines (activity 3: 435 - 420) and by 25 or 30 in the others (activity 1: 340 - 310).
        QTest::newRow("1") << 1 << DesignRect{310, 206, 340, 100} << false << 310 << DesignPoint{293, 358}
                           << DesignPoint{415, 108};
        QTest::newRow("2") << 2 << DesignRect{122, 319, 390, 75} << false << 360 << DesignPoint{524, 358}
                           << DesignPoint{8, 328};
        QTest::newRow("3") << 3 << DesignRect{120, 194, 435, 32} << true << 420 << DesignPoint{578, 215}
                           << DesignPoint{8, 195};
        QTest::newRow("4") << 4 << DesignRect{120, 70, 450, 100} << false << 425 << DesignPoint{578, 75}
                           << DesignPoint{8, 75};
        QTest::newRow("5") << 5 << DesignRect{120, 172, 435, 32} << true << 420 << DesignPoint{578, 195}
                           << DesignPoint{8, 175};
        QTest::newRow("6") << 6 << DesignRect{120, 210, 520, 90} << false << 495 << DesignPoint{510, 358}
                           << DesignPoint{8, 192};
        QTest::newRow("7") << 7 << DesignRect{4, 40, 311, 32} << true << 296 << DesignPoint{250, 358}
                           << DesignPoint{105, 200};
        QTest::newRow("8") << 8 << DesignRect{120, 80, 435, 32} << true << 420 << DesignPoint{578, 105}
                           << DesignPoint{8, 85};
        QTest::newRow("9") << 9 << DesignRect{295, 26, 340, 32} << true << 325 << DesignPoint{578, 222}
                           << DesignPoint{410, 295};
        QTest::newRow("10") << 10 << DesignRect{128, 348, 440, 80} << false << 415 << DesignPoint{456, 225}
                            << DesignPoint{8, 340};
    }
    void sentenceButtonAndPicture() {
        QFETCH(int, n);
        QFETCH(DesignRect, sentence);
        QFETCH(bool, inLines);
        QFETCH(int, width);
        QFETCH(DesignPoint, check);
        QFETCH(DesignPoint, picture);
        const ActivityLayout& l = activityLayout(n);
        // An unknown number falls back to activity 1, so the number is compared first: a failed
        // lookup is then reported as such and not as a misplaced sentence.
        QCOMPARE(l.number, n);
        QVERIFY(l.sentence == sentence);
        QCOMPARE(l.sentenceInLines, inLines);
        QCOMPARE(l.sentenceWidth, width);
        QVERIFY(l.checkButton == check);
        QVERIFY(l.picture == picture);
        // The line step has a meaning to check only where the sentence is laid out in lines. It
        // equals the rectangle height of 32 in those rows.
        if (inLines) QCOMPARE(l.lineStep, 32);
    }

    void looksOfEachActivity_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<Rgb>("background");
        QTest::addColumn<bool>("greyMainWindow");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("points");
        QTest::addColumn<Rgb>("sentenceColour");
        QTest::addColumn<int>("marker");
        QTest::addColumn<int>("pitch");
        const Rgb cyan{128, 255, 255}, grey{192, 192, 192}, blue{0, 0, 192};
        QTest::newRow("1") << 1 << cyan << false << true << 14.0 << blue << 55 << 26;
        QTest::newRow("2: white sentence on the crane's base")
            << 2 << cyan << false << true << 14.0 << Rgb{255, 255, 255} << 55 << 26;
        // The background and the main window's grey are separate settings: activities 5 and 8 have
        // both, while 7 and 9 have the grey background with greyMainWindow false.
        QTest::newRow("5: the main window greys too")
            << 5 << grey << true << true << 14.0 << blue << 55 << 26;
        QTest::newRow("6: flower bed")
            << 6 << Rgb{192, 255, 192} << false << true << 14.0 << blue << 55 << 26;
        QTest::newRow("7: not bold") << 7 << grey << false << false << 14.0 << blue << 55 << 26;
        QTest::newRow("8") << 8 << grey << true << true << 14.0 << blue << 55 << 26;
        QTest::newRow("9") << 9 << grey << false << true << 14.0 << blue << 55 << 26;
        // The gap's measures shrink along with the text: 12 points goes with a marker of 51 and a
        // step of 24, against 55 and 26 at 14 points.
        QTest::newRow("10: smaller sentence and gap")
            << 10 << cyan << false << true << 12.0 << blue << 51 << 24;
    }
    void looksOfEachActivity() {
        QFETCH(int, n);
        QFETCH(Rgb, background);
        QFETCH(bool, greyMainWindow);
        QFETCH(bool, bold);
        QFETCH(double, points);
        QFETCH(Rgb, sentenceColour);
        QFETCH(int, marker);
        QFETCH(int, pitch);
        const ActivityLayout& l = activityLayout(n);
        QVERIFY(l.background == background);
        QCOMPARE(l.greyMainWindow, greyMainWindow);
        QCOMPARE(l.sentenceBold, bold);
        QCOMPARE(l.sentencePoints, points);
        QVERIFY(l.sentenceColour == sentenceColour);
        QCOMPARE(l.gapMarkerWidth, marker);
        QCOMPARE(l.gapLineStep, pitch);
    }

    void answerEntryAndPointer_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("pointer");
        QTest::addColumn<DesignPoint>("target");
        // The enum travels as an int, so it needs no metatype of its own and a failed comparison
        // prints both numbers.
        QTest::newRow("1") << 1 << int(AnswerEntry::Clicks) << true << DesignPoint{320, 317};
        QTest::newRow("6") << 6 << int(AnswerEntry::Clicks) << true << DesignPoint{320, 307};
        QTest::newRow("2") << 2 << int(AnswerEntry::CraneBox) << false << DesignPoint{};
        QTest::newRow("4") << 4 << int(AnswerEntry::Clicks) << false << DesignPoint{};
        QTest::newRow("10") << 10 << int(AnswerEntry::Clicks) << false << DesignPoint{};
        // Rows without a pointer still have to fill the target column, so they carry an empty
        // point that the test does not compare.
        for (int n : {3, 5, 7, 8, 9})
            QTest::addRow("%d", n) << n << int(AnswerEntry::SentenceBox) << false << DesignPoint{};
    }
    void answerEntryAndPointer() {
        QFETCH(int, n);
        QFETCH(int, entry);
        QFETCH(bool, pointer);
        QFETCH(DesignPoint, target);
        const ActivityLayout& l = activityLayout(n);
        QCOMPARE(int(l.entry), entry);
        // Must come before the next line: QCOMPARE leaves the function on failure, so the optional
        // is dereferenced only when it holds a target.
        QCOMPARE(l.pointerTarget.has_value(), pointer);
        if (pointer) QVERIFY(*l.pointerTarget == target);
    }

    void counterDisc_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("disc");
        QTest::addColumn<DesignPoint>("at");
        QTest::addColumn<Rgb>("colour");
        const Rgb red{255, 0, 0};
        // These six activities share one spot and colour, so a single loop builds their rows.
        // addRow formats the row name as printf does.
        for (int n : {1, 3, 4, 5, 6, 8})
            QTest::addRow("%d", n) << n << true << DesignPoint{16, 362} << red;
        QTest::newRow("9: dark blue on the right") << 9 << true << DesignPoint{584, 294} << Rgb{0, 0, 192};
        for (int n : {2, 7, 10})
            QTest::addRow("%d: none", n) << n << false << DesignPoint{} << Rgb{};
    }
    void counterDisc() {
        QFETCH(int, n);
        QFETCH(bool, disc);
        QFETCH(DesignPoint, at);
        QFETCH(Rgb, colour);
        const ActivityLayout& l = activityLayout(n);
        QCOMPARE(l.counterDisc, disc);
        // Without a disc the at and colour columns are mere fillers, and the layout's own values
        // are left unchecked.
        if (!disc) return;
        QVERIFY(l.disc == at);
        QVERIFY(l.discColour == colour);
    }

    void paletteSquares_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("square");
        QTest::addColumn<bool>("present");
        QTest::addColumn<DesignPoint>("at");
        // Squares count from 0, so the eleventh is number 10. In activity 2 that makes ten steps
        // from 125 to 465, or 34 pixels each.
        QTest::newRow("2, first") << 2 << 0 << true << DesignPoint{125, 393};
        QTest::newRow("2, last") << 2 << 10 << true << DesignPoint{465, 393};
        QTest::newRow("3, sixth") << 3 << 5 << true << DesignPoint{310, 375};
        QTest::newRow("5, last") << 5 << 10 << true << DesignPoint{500, 310};
        // Steps here are 28 pixels: ù (12) stands under û (8) at x 227, and two steps further the
        // apostrophe (10) is at 283. The second row is also 28 lower, 328 against 300.
        QTest::newRow("7, narrower steps") << 7 << 10 << true << DesignPoint{283, 300};
        QTest::newRow("8, first") << 8 << 0 << true << DesignPoint{140, 220};
        QTest::newRow("9, end of the first row") << 9 << 4 << true << DesignPoint{506, 220};
        QTest::newRow("9, start of the second row") << 9 << 5 << true << DesignPoint{350, 254};
        QTest::newRow("9, last") << 9 << 10 << true << DesignPoint{520, 254};
        // œ and ù: at the end of the row where it has room, else in a second row under ô and û.
        QTest::newRow("2, œ under ô") << 2 << 11 << true << DesignPoint{363, 427};
        QTest::newRow("2, ù under û") << 2 << 12 << true << DesignPoint{397, 427};
        QTest::newRow("3, œ after the apostrophe") << 3 << 11 << true << DesignPoint{514, 375};
        QTest::newRow("3, ù last") << 3 << 12 << true << DesignPoint{548, 375};
        QTest::newRow("5, ù last") << 5 << 12 << true << DesignPoint{568, 310};
        QTest::newRow("7, œ under ô") << 7 << 11 << true << DesignPoint{199, 328};
        QTest::newRow("7, ù under û") << 7 << 12 << true << DesignPoint{227, 328};
        QTest::newRow("8, ù last") << 8 << 12 << true << DesignPoint{548, 220};
        // In activity 9 the two extra letters flank the first row: ë (4) at 506 puts â (0) at 506
        // - 4 x 34 = 370, so œ goes one step left at 336 and ù one step right of ë at 540.
        QTest::newRow("9, œ before â") << 9 << 11 << true << DesignPoint{336, 220};
        QTest::newRow("9, ù after ë") << 9 << 12 << true << DesignPoint{540, 220};
        for (int n : {1, 4, 6, 10})
            QTest::addRow("%d: no palette", n) << n << 0 << false << DesignPoint{};
        // Valid squares are 0 to 12, so 13 is the first number past the end and must give no
        // position even where a palette exists.
        QTest::newRow("beyond the thirteen letters") << 3 << 13 << false << DesignPoint{};
    }
    void paletteSquares() {
        QFETCH(int, n);
        QFETCH(int, square);
        QFETCH(bool, present);
        QFETCH(DesignPoint, at);
        const auto p = paletteSquare(n, square);
        QCOMPARE(p.has_value(), present);
        // Going through QPoint makes a failure print both pairs of coordinates, which QVERIFY
        // would not.
        if (present) QCOMPARE(QPoint(p->x, p->y), QPoint(at.x, at.y));
    }

    void paletteColourAndLetters() {
        // The extra parentheses are needed: without them the preprocessor takes the commas inside
        // the braces as separators between macro arguments.
        QVERIFY(activityLayout(9).paletteColour == (Rgb{0, 0, 192}));
        QVERIFY(activityLayout(3).paletteColour == (Rgb{255, 0, 0}));
        // The order matters as much as the letters, since a square's number is the letter's place
        // here: ô is 7, û is 8, œ is 11 and ù is 12.
        QCOMPARE(QByteArray(kAccentLetters), cp("âéèêëîïôûç'œù"));
        QCOMPARE(kAccentCount, 13);
    }

    // Every square of every palette lies on the screen and clear of the other squares, the check
    // and quit buttons, the word's picture and the counter disc.
    void paletteSquaresStandClear() {
        for (int n = 1; n <= kActivityCount; ++n) {
            const ActivityLayout& l = activityLayout(n);
            // Activities without a palette have no squares, and the check for a position below
            // would fail on them.
            if (l.palette.empty()) continue;
            QList<QRect> others;
            others << QRect(l.checkButton.x, l.checkButton.y, kCheckButtonWidth, kCheckButtonHeight);
            // Activities whose layout gives no quit button of its own are checked against this
            // rectangle, which is written out here and has to be changed by hand if the usual
            // button moves.
            const DesignRect quit = l.quitButton.value_or(DesignRect{584, 358, 49, 57});
            others << QRect(quit.x, quit.y, quit.w, quit.h);
            others << QRect(l.picture.x, l.picture.y, kWordPictureWidth, kWordPictureHeight);
            if (l.counterDisc) others << QRect(l.disc.x, l.disc.y, kDiscSize, kDiscSize);
            QList<QRect> squares;
            for (int i = 0; i < kAccentCount; ++i) {
                const auto at = paletteSquare(n, i);
                // The loops have no data rows to name the case, so the message carries the
                // activity and square. A failure also returns before the empty optional is read.
                QVERIFY2(at, qPrintable(QStringLiteral("activity %1, square %2").arg(n).arg(i)));
                const QRect square(at->x, at->y, kPaletteSquare, kPaletteSquare);
                // The whole square must fit, not just its corner: QRect counts pixels from 0, so
                // the area ends at x 638 and y 459.
                QVERIFY(QRect(0, 0, 639, 460).contains(square));
                // Squares may touch but not share a pixel. In activity 7, with steps of 28, a side
                // above 28 would make neighbours overlap and fail here.
                for (const QRect& o : others + squares)
                    QVERIFY2(!square.intersects(o), qPrintable(QStringLiteral("activity %1, square %2").arg(n).arg(i)));
                // Added only after its own check, otherwise the square would intersect itself.
                // Each pair is still compared once, when the later of the two is placed.
                squares << square;
            }
        }
    }

    // The instructions are shown word for word; a missing or changed letter is a spelling fault
    // in front of the pupil.
    void instructionTexts_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("label");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DesignRect>("rect");
        // The line break is part of the expected bytes. Activities 1, 6 and 10 open with this
        // sentence and add their own second one.
        const QByteArray find = cp("Trouver le mot qui manque dans la phrase.\r\n");
        QTest::newRow("1, how") << 1 << 1
                                << find +
                                       cp("Écrire ensuite ce mot en cliquant sur les lettres de la grille.")
                                << DesignRect{312, 10, 310, 80};
        QTest::newRow("1, taking back")
            << 1 << 2 << cp("Pour enlever une lettre,\r\ncliquer dessus.") << DesignRect{392, 356, 300, 40};
        QTest::newRow("2") << 2 << 1 << cp("Écrire le mot qui manque.") << DesignRect{8, 15, 310, 80};
        // Five activities share this text and differ only in its rectangle. The height of 0 in the
        // rows with labels 4 and 5 is compared like any other value.
        const QByteArray write = cp("Écrire le mot qui manque dans la phrase.");
        QTest::newRow("3") << 3 << 4 << write << DesignRect{180, 156, 310, 0};
        QTest::newRow("5") << 5 << 4 << write << DesignRect{180, 138, 310, 0};
        QTest::newRow("7") << 7 << 4 << write << DesignRect{10, 16, 330, 0};
        QTest::newRow("8") << 8 << 4 << write << DesignRect{180, 38, 310, 0};
        QTest::newRow("9") << 9 << 4 << write << DesignRect{325, 6, 330, 0};
        QTest::newRow("4, order")
            << 4 << 4 << cp("Placer les morceaux en ordre afin d'écrire le mot qui manque dans la phrase.")
            << DesignRect{8, 28, 640, 0};
        QTest::newRow("4, moving") << 4 << 5 << cp("Pour déplacer une pièce, cliquer dessus.")
                                   << DesignRect{180, 390, 300, 0};
        QTest::newRow("6, how") << 6 << 1
                                << find + cp("Écrire ensuite ce mot en cliquant sur les fleurs ci-dessus.")
                                << DesignRect{130, 172, 500, 80};
        // Same words as in activity 1, but on one line: there a line break follows the comma, here
        // a space.
        QTest::newRow("6, taking back")
            << 6 << 2 << cp("Pour enlever une lettre, cliquer dessus.") << DesignRect{170, 357, 400, 30};
        QTest::newRow("10")
            << 10 << 1
            << find + cp("Écrire ensuite ce mot en cliquant sur les lettres. Pour redescendre une "
                         "lettre, cliquer dessus.")
            << DesignRect{38, 213, 250, 120};
    }
    void instructionTexts() {
        QFETCH(int, n);
        QFETCH(int, label);
        QFETCH(QByteArray, text);
        QFETCH(DesignRect, rect);
        const ActivityLayout& l = activityLayout(n);
        // This also proves that the label exists. Without it, a missing label would let the loop
        // below pass without comparing anything.
        QCOMPARE(textOf(l, label), text);
        // textOf reads only the first match, while this loop holds any further instruction with
        // the same label to the same rectangle.
        for (const Instruction& ins : l.instructions)
            if (ins.label == label) QVERIFY(ins.rect == rect);
    }

    void instructionFonts() {
        // Picks the instruction by its place in the list, not by label, so reordering the list
        // changes what is tested. The reference relies on the layout outliving the call.
        const Instruction& tables = activityLayout(10).instructions[0];
        QCOMPARE(tables.points, 10.0);
        QVERIFY(!tables.bold);
        const Instruction& grid = activityLayout(1).instructions[0];
        QCOMPARE(grid.points, 10.5);
        QVERIFY(grid.bold);
    }

    void quitButtonMovesOnlyWhereTheActivityNeedsIt() {
        QVERIFY(activityLayout(6).quitButton.has_value());
        QVERIFY(*activityLayout(6).quitButton == (DesignRect{578, 358, 55, 60}));
        // Only the corner is compared for activity 7, whereas activity 6 above is held to its full
        // rectangle, size included.
        QCOMPARE(QPoint(activityLayout(7).quitButton->x, activityLayout(7).quitButton->y), QPoint(8, 358));
        // These are the activities other than 6 and 7. A quit button given to one of them fails
        // here, with its number as the message.
        for (int n : {1, 2, 3, 4, 5, 8, 9, 10})
            QVERIFY2(!activityLayout(n).quitButton, qPrintable(QString::number(n)));
    }

    void outOfRangeNumberGivesTheFirstActivity() {
        // 0 and 11 are the nearest numbers outside 1 to 10, so an off-by-one in the range check
        // shows up at either end.
        QCOMPARE(activityLayout(0).number, 1);
        QCOMPARE(activityLayout(11).number, 1);
    }
};

// Runs without a GUI application, so no display is needed; QRect and QPoint belong to QtCore. The
// moc file is included below because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
