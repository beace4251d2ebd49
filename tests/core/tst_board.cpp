/*
 * Checks the letter board from its glyph table up to the movement of a whole word. Text becomes
 * glyphs, glyphs become lamps given by column and row, and lamps become points of the design. The
 * later tests check lists of offsets, one value per step of a movement, without drawing anything.
 * Many expected numbers hang together: lamps stand 6 apart, a cell is 6 columns wide and the board
 * has 15 cells, so a change to one of these measures shows up in several tests.
 */
#include "testutil.h"

#include "core/activities/board.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

Q_DECLARE_METATYPE(lexi::BoardEffect)

namespace {
// A glyph drawn as the board shows it: "#" lit, "." dark, one line per row.
QByteArray picture(const QByteArray& glyph) {
    // The glyph is one flat string of '0' and '1' stored row by row, so row i, column j is at i *
    // kGlyphColumns + j. Rebuilding it as text makes a failed comparison readable as a picture.
    QByteArray out;
    for (int i = 0; i < kGlyphRows; ++i) {
        for (int j = 0; j < kGlyphColumns; ++j)
            out += glyph[i * kGlyphColumns + j] == '1' ? '#' : '.';
        out += '\n';
    }
    return out;
}

bool lit(const std::vector<Lamp>& lamps, int column, int row) {
    return std::find(lamps.begin(), lamps.end(), Lamp{column, row}) != lamps.end();
}
} // namespace

class TestBoard : public QObject {
    Q_OBJECT
  private slots:
    // The 39 letters of the board in their order, then Ù and Œ.
    void alphabet() {
        QCOMPARE(boardAlphabet(), cp("AÂÀBCÇDEÉÊËÈFGHIÎÏJKLMNOÔPQRSTUÛVWXYZ'-ÙŒ"));
        // The table holds one glyph for each letter of the alphabet string, 39 + 2 = 41. A letter
        // added to one but not to the other breaks this size.
        QCOMPARE(boardGlyphs().size(), qsizetype(41 * kGlyphSize));
        for (char c : boardGlyphs())
            QVERIFY(c == '0' || c == '1');
    }

    // Letters as the pupil sees them lit, drawn from the table: a shifted or mistyped row shows a
    // wrong letter on the board.
    void glyphs_data() {
        QTest::addColumn<QByteArray>("letter");
        QTest::addColumn<QByteArray>("drawn");
        QTest::newRow("A")
            << cp("A")
            << QByteArray("......\n......\n......\n.###..\n#...#.\n#...#.\n#...#.\n#####.\n#...#.\n#...#.\n"
                          "......\n......\n");
        // The cedilla fills rows 10 and 11, below the row 9 on which the other letters end.
        QTest::newRow("Ç with its cedilla")
            << cp("Ç")
            << QByteArray("......\n......\n......\n.###..\n#...#.\n#.....\n#.....\n"
                          "#.....\n#...#.\n.###..\n...#..\n.##...\n");
        // The accent takes rows 0 and 1 and row 2 stays dark, which keeps it apart from the
        // capital starting at row 3.
        QTest::newRow("É") << cp("É")
                           << QByteArray(
                                  "...#..\n..#...\n......\n#####.\n#.....\n#.....\n###...\n#.....\n#.....\n"
                                  "#####.\n......\n......\n");
        QTest::newRow("Ô") << cp("Ô")
                           << QByteArray(
                                  ".###..\n#...#.\n......\n.###..\n#...#.\n#...#.\n#...#.\n#...#.\n#...#.\n"
                                  ".###..\n......\n......\n");
        QTest::newRow("Q") << cp("Q")
                           << QByteArray(
                                  "......\n......\n......\n.###..\n#...#.\n#...#.\n#...#.\n#.#.#.\n#..#..\n"
                                  ".##.#.\n......\n......\n");
        QTest::newRow("apostrophe") << cp("'")
                                    << QByteArray(
                                           "......\n......\n......\n..##..\n..##..\n.##...\n......\n......\n"
                                           "......\n......\n......\n......\n");
        QTest::newRow("hyphen") << cp("-")
                                << QByteArray(
                                       "......\n......\n......\n......\n......\n......\n#####.\n......\n"
                                       "......\n......\n......\n......\n");
        QTest::newRow("Ù: U with the grave accent of À and È")
            << cp("Ù")
            << QByteArray(
                   ".#....\n..#...\n......\n#...#.\n#...#.\n#...#.\n#...#.\n#...#.\n#...#.\n.###..\n......\n"
                   "......\n");
        QTest::newRow("Œ: O joined to E")
            << cp("Œ")
            << QByteArray("......\n......\n......\n.####.\n#.#...\n#.#...\n#.###.\n"
                          "#.#...\n#.#...\n.####.\n......\n......\n");
    }
    void glyphs() {
        QFETCH(QByteArray, letter);
        QFETCH(QByteArray, drawn);
        // cp gives one byte per letter, so the first byte is the whole letter, accented or not.
        QCOMPARE(picture(boardGlyph(letter[0])), drawn);
    }

    // The board's own spacing: no glyph lights its sixth column; the letters keep to rows 3 to 9
    // apart from accents (rows 0 to 2) and the cedilla (rows 10 and 11).
    void everyGlyphKeepsItsCell() {
        for (char c : boardAlphabet()) {
            const QByteArray g = boardGlyph(c);
            QCOMPARE(g.size(), qsizetype(kGlyphSize));
            // Index 5 is the sixth column. Kept dark, it is the gap between neighbouring letters,
            // as cells follow each other without any other space.
            for (int i = 0; i < kGlyphRows; ++i)
                QCOMPARE(g[i * kGlyphColumns + 5], '0');
            // What remains from row 10 on is two rows of six, hence the 12 zeros. Only Ç may light
            // lamps there.
            if (c != cp("Ç")[0]) QCOMPARE(g.mid(10 * kGlyphColumns), QByteArray(12, '0'));
        }
    }

    void lettersTheBoardShows_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("small letters light their capitals") << cp("forêt") << cp("FORÊT");
        QTest::newRow("œ and ù light Œ and Ù") << cp("sœur où") << cp("SŒUROÙ");
        QTest::newRow("a blank leaves no gap") << cp("a b") << cp("AB");
        // The ü is dropped rather than shown as U, so ten letters give nine glyphs.
        QTest::newRow("letters outside the alphabet are skipped") << cp("capharnaüm") << cp("CAPHARNAM");
        QTest::newRow("hyphen and apostrophe") << cp("aujourd'hui-là") << cp("AUJOURD'HUI-LÀ");
        // The first 15 of the 17 letters are kept, one for each cell of the board.
        QTest::newRow("at most 15") << cp("abcdefghijklmnopq") << cp("ABCDEFGHIJKLMNO");
        QTest::newRow("nothing") << QByteArray() << QByteArray();
    }
    void lettersTheBoardShows() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, shown);
        const std::vector<QByteArray> letters = boardLetters(text);
        // The sizes are compared first because a failed QCOMPARE leaves the function, so the loop
        // below never reads past the shorter list.
        QCOMPARE(int(letters.size()), int(shown.size()));
        for (int k = 0; k < int(shown.size()); ++k)
            QCOMPARE(letters[k], boardGlyph(shown[k]));
    }

    // Right-aligned: the last lit letter stands in cell 14 (columns 84 to 88).
    void lampsAreRightAligned() {
        const std::vector<Lamp> a = litLamps("a");
        // The A drawn above lights 3 lamps at the top, 2 in each of five rows and 5 in the bar: 3
        // + 10 + 5 = 18.
        QCOMPARE(int(a.size()), 18);
        QVERIFY(lit(a, 85, 3) && lit(a, 86, 3) && lit(a, 87, 3)); // the top of the A
        QVERIFY(lit(a, 84, 7) && lit(a, 88, 7));                  // its bar
        for (const Lamp& l : a)
            QVERIFY(l.column >= 84 && l.column <= 88 && l.row <= 11);
        // "ab": A moves one cell left, B takes cell 14; a blank in between changes nothing.
        const std::vector<Lamp> ab = litLamps("ab");
        // The A now starts at column 13 * 6 = 78, so its top begins at 79. Column 84 in row 3 was
        // dark for "a" alone and can only belong to the B.
        QVERIFY(lit(ab, 79, 3) && lit(ab, 84, 3));
        QCOMPARE(litLamps("a b"), ab);
        QVERIFY(litLamps("").empty());
        QVERIFY(litLamps(" ").empty());
    }

    void lampPlaces() {
        QVERIFY(lampCentre({0, 0}) == (DesignPoint{52, 36}));
        // Between the two corners, 88 columns span 528 and 12 rows span 72, which makes 6 from one
        // lamp to the next both ways.
        QVERIFY(lampCentre({88, 12}) == (DesignPoint{580, 108}));
        // The board's area holds every lamp.
        QVERIFY(kBoardArea.x <= 52 - 3 && kBoardArea.x + kBoardArea.w >= 580 + 3);
        QVERIFY(kBoardArea.y <= 36 - 3 && kBoardArea.y + kBoardArea.h >= 108 + 3);
    }

    void effectsInTurn_data() {
        QTest::addColumn<int>("done");
        QTest::addColumn<BoardEffect>("effect");
        QTest::newRow("1st word") << 1 << BoardEffect::DropAndReturn;
        QTest::newRow("2nd word") << 2 << BoardEffect::RiseAndReturn;
        QTest::newRow("3rd word") << 3 << BoardEffect::ScrollAway;
        // The effects repeat every three words: the 10th is three full turns after the 1st.
        QTest::newRow("10th word") << 10 << BoardEffect::DropAndReturn;
    }
    void effectsInTurn() {
        QFETCH(int, done);
        QFETCH(BoardEffect, effect);
        QCOMPARE(boardEffect(done), effect);
    }

    // Each free cell moves the word by 18, half a cell: 4 letters leave 11 cells free and travel
    // 198. The offsets start at 1 and grow by 12 while they stay within the distance, so 17 of
    // them end at 1 + 16 * 12 = 193.
    void centring_data() {
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("last");
        QTest::newRow("4 letters") << 4 << 198 << 17 << 193;
        QTest::newRow("1 letter") << 1 << 252 << 21 << 241;
        QTest::newRow("15 letters: no step") << 15 << 0 << 0 << 0;
        QTest::newRow("14 letters: one step") << 14 << 18 << 2 << 13;
    }
    void centring() {
        QFETCH(int, letters);
        QFETCH(int, distance);
        QFETCH(int, steps);
        QFETCH(int, last);
        QCOMPARE(centringDistance(letters), distance);
        const std::vector<int> o = centringOffsets(distance);
        QCOMPARE(int(o.size()), steps);
        // A full board has an empty list, on which front() and back() may not be called.
        if (steps) {
            QCOMPARE(o.front(), 1);
            QCOMPARE(o.back(), last);
        }
        // The word's lamps (cells 15 - L to 14) end up around the board's middle.
        const int left = 52 + kCellWidth * (15 - letters) - distance;
        const int right = 52 + kCellWidth * 15 - 12 - distance; // column 88
        // With 4 letters the word runs from 250 to 382, whose middle is 316, halfway between the
        // board's outer lamps at 52 and 580.
        QVERIFY(qAbs((left + right) / 2.0 - 316) <= 3);
    }

    void scrollAndReturns() {
        // The scroll goes on from the offset it is given in steps of 12, up to 540 at most. From 0
        // that makes 540 / 12 = 45 steps; from 193 it ends at 529, as 541 would be too far.
        const std::vector<int> away = scrollAwayOffsets(0);
        QCOMPARE(away.front(), 12);
        QCOMPARE(away.back(), 540);
        QCOMPARE(int(away.size()), 45);
        QCOMPARE(scrollAwayOffsets(193).front(), 205);
        QCOMPARE(scrollAwayOffsets(193).back(), 529);
        const std::vector<int> drop = dropRows();
        QCOMPARE(int(drop.size()), 28);
        QCOMPARE(drop.front(), 0);
        // Index 13 ends the first half of the 28 steps. Reaching 78 there means 6 a step, one lamp
        // row, and the rise below runs through the same range the other way.
        QCOMPARE(drop[13], 78);
        QCOMPARE(drop.back(), 0);
        const std::vector<int> rise = riseRows();
        QCOMPARE(rise.front(), 78);
        QCOMPARE(rise[13], 0);
        QCOMPARE(rise.back(), 78);
    }
};

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
