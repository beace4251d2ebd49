/*
 * Checks how guide text is cut into printed lines and pages. Each test feeds a byte string to
 * cutGuidePages together with a fixed-width measure, so the expected breaks can be counted by
 * hand. The cutting rows use a page tall enough that only the width matters, while the page rows
 * use five short lines so that only the height matters. Tab positions are checked separately,
 * because the line widths depend on them.
 */
#include "testutil.h"

#include "core/reports/guidepages.h"

#include <QtTest>

using namespace lexi;

namespace {

// Every character 100 twips wide: widths are easy to work out.
const TextMeasure kMeasure = [](const QByteArray& s) { return int(s.size()) * 100; };

// A page whose lines are narrower than `maxWidth` and which holds `lines` lines.
int pageWidthFor(int maxWidth) { return maxWidth + 3000; }
// The first line sits at 900 and the others follow every 240, with 1700 kept below the last one.
// Five lines give 1700 + 900 + 960 = 3560, so the lowest y allowed is 3560 - 1700 = 1860, exactly
// that of the fifth line.
int pageHeightFor(int lines) { return 1700 + 900 + 240 * (lines - 1); }

QList<QByteArray> textsOf(const GuidePage& p) {
    QList<QByteArray> t;
    for (const GuideLine& l : p.lines) t << l.text;
    return t;
}

} // namespace

class TestGuidePages : public QObject {
    Q_OBJECT
private slots:
    void cutting_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QList<QByteArray>>("lines");
        // With 100 twips a character, "aaa bbb ccc" would be 1100 wide. The line therefore ends
        // after the second word and keeps its trailing blank.
        QTest::newRow("wrapped at the blank before the width")
            << QByteArray("aaa bbb ccc ddd") << 1000 << QList<QByteArray>{"aaa bbb ", "ccc ddd"};
        // The whole text is exactly 1000 wide, which already counts as too wide: a line must stay
        // strictly below the maximum.
        QTest::newRow("a word reaching the width goes on") << QByteArray("aaaa bbbbb") << 1000
                                                           << QList<QByteArray>{"aaaa ", "bbbbb"};
        QTest::newRow("line breaks, CR LF and LF") << QByteArray("ab\r\ncd\nef\r\n") << 1000
                                                   << QList<QByteArray>{"ab", "cd", "ef"};
        QTest::newRow("blanks after a wrap are dropped") << QByteArray("aaaa  bbbb") << 1000
                                                          << QList<QByteArray>{"aaaa  ", "bbbb"};
        QTest::newRow("leading blanks of a line are kept") << QByteArray("   x\r\ny") << 1000
                                                            << QList<QByteArray>{"   x", "y"};
        QTest::newRow("text up to a break that does not fit")
            << QByteArray("aa bb cccc\r\nd") << 1000 << QList<QByteArray>{"aa bb ", "cccc", "d"};
        // A word with no blank to break at is cut after nine letters, 900 twips, since a tenth
        // would reach 1000.
        QTest::newRow("a word wider than the line is cut")
            << QByteArray("abcdefghijklmnopqrstuvwxyz") << 1000
            << QList<QByteArray>{"abcdefghi", "jklmnopqr", "stuvwxyz"};
        QTest::newRow("a wide word before a break") << QByteArray("abcdefghijkl\r\nz") << 1000
                                                     << QList<QByteArray>{"abcdefghi", "jkl", "z"};
        QTest::newRow("a wide word among others") << QByteArray("ab abcdefghijkl cd") << 1000
                                                   << QList<QByteArray>{"ab ", "abcdefghi", "jkl cd"};
        // The third piece starts at the stop at 2400, so "cc dddd" would end at 3100 and has to
        // wrap. Counted as eleven plain characters, the text would be only 1100 wide and would
        // wrongly stay on one line.
        QTest::newRow("tabs are measured to their stops") << QByteArray("a\tb\tcc dddd") << 3000
                                                           << QList<QByteArray>{"a\tb\tcc ", "dddd"};
        QTest::newRow("a tabbed line that fits") << QByteArray("a\tb\tc dd") << 3000
                                                  << QList<QByteArray>{"a\tb\tc dd"};
        QTest::newRow("empty text") << QByteArray() << 1000 << QList<QByteArray>{};
    }
    void cutting() {
        QFETCH(QByteArray, text);
        QFETCH(int, maxWidth);
        QFETCH(QList<QByteArray>, lines);
        // A height of 16838 has room for 60 lines, so these short texts stay on one page and a
        // failure can only come from the line cutting.
        const std::vector<GuidePage> pages = cutGuidePages(text, kMeasure, pageWidthFor(maxWidth), 16838);
        QCOMPARE(pages.size(), size_t(1));
        QCOMPARE(textsOf(pages[0]), lines);
        QVERIFY(!pages[0].numbered);
        for (size_t i = 0; i < pages[0].lines.size(); ++i) {
            QCOMPARE(pages[0].lines[i].y, 900 + 240 * int(i));
            QVERIFY(printedWidth(pages[0].lines[i].text, kMeasure) < maxWidth + 100); // a trailing blank at most
        }
    }

    void tabStops() {
        QCOMPARE(printedWidth("a\tb", kMeasure), 1300);
        QCOMPARE(printedWidth("\tb", kMeasure), 1300);     // from the margin, the first stop to the right
        QCOMPARE(printedWidth("abcdefghijkl\tb", kMeasure), 2500); // 1200 is no stop to its right
        // Two tabs in a row leave an empty piece between them, and it still takes its own stop at
        // 1200, pushing "b" to 2400.
        QCOMPARE(tabbedPieceStarts("a\t\tb", kMeasure), (std::vector<int>{0, 1200, 2400}));
    }

    void pages_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QList<QByteArray>>>("pages");
        // Five lines to a page.
        QTest::newRow("a full page goes on the next")
            << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7")
            << QList<QList<QByteArray>>{{"1", "2", "3", "4", "5"}, {"6", "7"}};
        QTest::newRow("the last word, without blank or break, is checked like any line")
            << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\nlast")
            << QList<QList<QByteArray>>{{"1", "2", "3", "4", "5"}, {"last"}};
        QTest::newRow("underscore line breaks the page and is not printed")
            << QByteArray("one\r\n  _\r\ntwo") << QList<QList<QByteArray>>{{"one"}, {"two"}};
        QTest::newRow("a break at the very end asks for no empty page")
            << QByteArray("one\r\n_\r\n") << QList<QList<QByteArray>>{{"one"}};
        // The two blank lines appear on neither page: the first page ends after three of its five
        // lines, and l6 opens the next one.
        QTest::newRow("no paragraph begins at the foot; blank lines skipped at the top")
            << QByteArray("l1\r\nl2\r\nl3\r\n\r\n\r\nl6") << QList<QList<QByteArray>>{{"l1", "l2", "l3"}, {"l6"}};
        QTest::newRow("a blank line high on the page is printed")
            << QByteArray("l1\r\n\r\nl3") << QList<QList<QByteArray>>{{"l1", "", "l3"}};
    }
    void pages() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QList<QByteArray>>, pages);
        const std::vector<GuidePage> cut = cutGuidePages(text, kMeasure, pageWidthFor(1000), pageHeightFor(5));
        // QCOMPARE leaves the function on a mismatch, so the loop below can index both lists by
        // the same count.
        QCOMPARE(int(cut.size()), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(textsOf(cut[size_t(i)]), pages[i]);
            QCOMPARE(cut[size_t(i)].number, i + 1);
            QCOMPARE(cut[size_t(i)].numbered, i > 0); // the first page carries no number
            for (const GuideLine& l : cut[size_t(i)].lines) QVERIFY(l.y <= pageHeightFor(5) - 1700);
        }
    }

    void longTextEnds() {
        // Ten thousand characters of unbroken letters on tiny pages: printing always moves on.
        const QByteArray text(10000, 'x');
        const std::vector<GuidePage> cut = cutGuidePages(text, kMeasure, pageWidthFor(1000), pageHeightFor(5));
        int chars = 0;
        for (const GuidePage& p : cut)
            for (const GuideLine& l : p.lines) chars += int(l.text.size());
        // Cutting inside a word must neither lose nor repeat a letter.
        QCOMPARE(chars, 10000);
        // Nine letters to a line make 1111 full lines and one with the last letter, 1112 in all.
        // Adding 4 before dividing by 5 rounds up, which gives 223 pages.
        QCOMPARE(int(cut.size()), (10000 / 9 + 1 + 4) / 5);
    }
};

QTEST_GUILESS_MAIN(TestGuidePages)
#include "tst_guidepages.moc"
