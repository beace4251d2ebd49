/*
 * Checks the letter field of activities 1 and 6, the choice of hidden picture and fun fact, and
 * the lesson length of each activity. A Globals is filled with words whose letters tell their
 * slot, and scripted random numbers replace the real ones, so the outcome of each shuffle or draw
 * is known in advance. The choosing functions take an index by reference and write back the one
 * they settled on, which the tests follow from one lesson to the next. The lesson length is asked
 * both of the field builder and of lessonLengthFor, and the two must agree.
 */
#include "lessonfixture.h"
#include "testutil.h"

#include "core/activities/lettergrid.h"

#include <QtTest>
#include <algorithm>

using namespace lexi;
using namespace lexitest;

namespace {

// Slot s holds a word of lengths[s] letters, all the capital letter "A" + s (no filler letter is a
// capital, so the field shows where each letter came from).
Globals slotsOfLengths(const QList<int>& lengths, int wordsDone = 0) {
    // Slots beyond the given lengths keep the default of a fresh Globals, which ends the lesson
    // there.
    Globals g;
    for (int s = 0; s < lengths.size(); ++s) g.SlotWord[s] = QByteArray(lengths[s], char('A' + s));
    g.LessonWordsDone = qint16(wordsDone);
    return g;
}

// The filler letters come in this fixed order, starting again from the first after the last, so
// the tail of an unshuffled field can be predicted.
QByteArray filler(int count) { return cp("estdrémnoa").repeated(8).left(count); }

QByteArray sorted(QByteArray bytes) {
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}

} // namespace

class TestLetterGrid : public QObject {
    Q_OBJECT
private slots:
    void fieldBeforeShuffling_data() {
        QTest::addColumn<int>("activity");
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("wordsDone");
        QTest::addColumn<int>("lessonLength");
        QTest::addColumn<QByteArray>("field");
        const QList<int> tenOfSeven(10, 7);
        QByteArray eightWords;
        for (int s = 0; s < 8; ++s) eightWords += QByteArray(7, char('A' + s));
        // Eight words use 56 of the 64 squares and leave 8 for filler. A ninth would make 63
        // letters, which is refused although there are squares enough.
        QTest::newRow("ten 7-letter words, squares: eight fit") << 1 << tenOfSeven << 0 << 8 << eightWords + filler(8);
        QTest::newRow("ten 7-letter words, flowers: eight fit") << 6 << tenOfSeven << 0 << 8 << eightWords + filler(4);
        // Words already done leave blanks in their places instead of shortening the field, and the
        // lesson length still counts all eight words.
        QTest::newRow("resumed at word 3: its letters are gone")
            << 1 << tenOfSeven << 3 << 8 << QByteArray(21, ' ') + eightWords.mid(21) + filler(8);
        // Four words of 15 letters are accepted here, while the same 60 letters would fill every
        // flower; there, the next row stops at three words.
        QTest::newRow("exactly 60 letters fit the squares")
            << 1 << QList<int>{15, 15, 15, 15, 5} << 0 << 4 << QByteArray(15, 'A') + QByteArray(15, 'B') +
                   QByteArray(15, 'C') + QByteArray(15, 'D') + filler(4);
        QTest::newRow("60 letters are too many for the flowers")
            << 6 << QList<int>{15, 15, 15, 15} << 0 << 3
            << QByteArray(15, 'A') + QByteArray(15, 'B') + QByteArray(15, 'C') + filler(15);
        // The word in slot 4 is not reached, even though there is room for it.
        QTest::newRow("an empty word ends the lesson") << 1 << QList<int>{5, 5, 0, 5} << 0 << 2
                                                       << QByteArray(5, 'A') + QByteArray(5, 'B') + filler(54);
        QTest::newRow("one short word, squares") << 1 << QList<int>{3} << 0 << 1 << QByteArray("AAA") + filler(61);
        QTest::newRow("one short word, flowers") << 6 << QList<int>{3} << 0 << 1 << QByteArray("AAA") + filler(57);
    }
    void fieldBeforeShuffling() {
        QFETCH(int, activity);
        QFETCH(QList<int>, lengths);
        QFETCH(int, wordsDone);
        QFETCH(int, lessonLength);
        QFETCH(QByteArray, field);
        const Globals g = slotsOfLengths(lengths, wordsDone);
        ScriptedRandom samePlace({}, 0.0); // every swap exchanges square 1 with itself
        // The starting value of -1 shows that fieldLetters really sets the length.
        qint16 length = -1;
        QCOMPARE(fieldLetters(g, activity, samePlace, &length), field);
        QCOMPARE(int(length), lessonLength);
        QCOMPARE(lessonLengthFor(activity, g), lessonLength);
        // Each swap takes two draws, so this is 300 swaps, the same number for both field sizes.
        QCOMPARE(samePlace.draws, 600);
    }

    void swapsDrawOverTheWholeField_data() {
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("size");
        QTest::newRow("64 squares") << 1 << 64;
        QTest::newRow("60 flowers") << 6 << 60;
    }
    void swapsDrawOverTheWholeField() {
        QFETCH(int, activity);
        QFETCH(int, size);
        const Globals g = slotsOfLengths({1, 1, 1});
        const QByteArray unshuffled = "ABC" + filler(size - 3);
        // First swap: the first item with the last; then nothing moves.
        ScriptedRandom r({drawing(1, size), drawing(size, size)}, 0.0);
        QByteArray expected = unshuffled;
        std::swap(expected[0], expected[size - 1]);
        // The length may be left out by passing a null pointer.
        QCOMPARE(fieldLetters(g, activity, r, nullptr), expected);

        // With real draws the field keeps exactly its letters.
        qint16 length = 0;
        const QByteArray shuffled = fieldLetters(g, activity, rng(), &length);
        // The order after real draws is unknown, so both sides are sorted: no letter may be lost,
        // doubled or replaced.
        QCOMPARE(sorted(shuffled), sorted(unshuffled));
        QCOMPARE(int(length), 3);
    }

    void pictureListMatchesItsNumbers() {
        const QList<int> numbers{1,    156,  376,  118, 97,  67,  63,  272, 283, 1145, 1133, 1117, 1109, 1098, 1087, 1076,
                                 1057, 1067, 1020, 960, 895, 529, 803, 796, 780, 697,  665,  647,  639,  1018, 624,  599,
                                 588,  540,  234,  469, 457, 405, 390, 339, 335, 306,  50,   293,  262,  242,  1008};
        QCOMPARE(numbers.size(), kHiddenPictureCount);
        for (int k = 1; k <= kHiddenPictureCount; ++k) QCOMPARE(hiddenPictureNumber(k), numbers[k - 1]);
        // Entries are numbered from 1, and a number outside 1 to 47 gives 0, which stands for no
        // picture.
        QCOMPARE(hiddenPictureNumber(0), 0);
        QCOMPARE(hiddenPictureNumber(48), 0);
    }

    void hiddenPictureChoice_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<int>("indexAfter");
        QTest::addColumn<int>("picture");
        QTest::newRow("entry 3") << 3 << QList<int>{} << 3 << 376;
        QTest::newRow("past the last: entry 1") << 48 << QList<int>{} << 1 << 1;
        // Entry 2 is picture 156; as it is missing, the index moves on to entry 3 and stays there,
        // so the next lesson continues from the picture really shown.
        QTest::newRow("missing picture: next entry") << 2 << QList<int>{156} << 3 << 376;
        QTest::newRow("two missing") << 10 << QList<int>{1145, 1133} << 12 << 1117;
        // The search goes round the end of the list: entry 47 is missing, so entry 1 is tried
        // next.
        QTest::newRow("missing last one wraps to entry 1") << 47 << QList<int>{1008} << 1 << 1;
    }
    void hiddenPictureChoice() {
        QFETCH(int, index);
        QFETCH(QList<int>, missing);
        QFETCH(int, indexAfter);
        QFETCH(int, picture);
        ScriptedRandom none;
        qint16 i = qint16(index);
        QCOMPARE(chooseHiddenPicture(i, none, [&](int p) { return !missing.contains(p); }), picture);
        QCOMPARE(int(i), indexAfter);
        // Only an index of 0 calls for a draw; searching on from a missing picture takes the
        // entries in order.
        QCOMPARE(none.draws, 0);
    }

    void firstHiddenPictureIsDrawn() {
        ScriptedRandom r({drawing(5, 47)});
        qint16 i = 0;
        QCOMPARE(chooseHiddenPicture(i, r, [](int) { return true; }), 97);
        QCOMPARE(int(i), 5);
    }

    void afterTheLastPictureComesTheFirst() {
        // The cycle arrives at activity 1 after a lesson that showed entry 47.
        Globals g;
        g.HiddenPictureIndex = 47;
        g.CurrentActivity = 10;
        // The step from activity 10 back to 1 also moves the picture index on. It must not leave 0
        // behind, since that would mean a random choice instead of the first picture.
        advanceActivity(g);
        ScriptedRandom none;
        QCOMPARE(chooseHiddenPicture(g.HiddenPictureIndex, none, [](int) { return true; }), 1);
        QCOMPARE(int(g.HiddenPictureIndex), 1);
    }

    void noPictureAtAllEnds() {
        // With every picture missing, the search has to stop after going round the list and return
        // 0 instead of looping for ever.
        ScriptedRandom none;
        qint16 i = 20;
        QCOMPARE(chooseHiddenPicture(i, none, [](int) { return false; }), 0);
    }

    void funFactChoice_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("fact");
        QTest::newRow("first lesson: drawn") << 0 << 17;
        QTest::newRow("past the last: 1") << 51 << 1;
        QTest::newRow("the last") << 50 << 50;
        QTest::newRow("the first") << 1 << 1;
    }
    void funFactChoice() {
        QFETCH(int, index);
        QFETCH(int, fact);
        // A draw is scripted only for index 0. The allUsed check below then shows that this draw
        // was really taken.
        ScriptedRandom r(index < 1 ? std::vector<double>{drawing(17, 50)} : std::vector<double>{});
        qint16 i = qint16(index);
        QCOMPARE(chooseFunFact(i, r), fact);
        QCOMPARE(int(i), fact);
        QVERIFY(r.allUsed());
    }

    void lessonLengthOfTheOtherActivities_data() {
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("length");
        // The last word of at least two letters is "rue" in slot 3. The one-letter word in slot 2
        // does not end the lesson, but those after "rue" add nothing.
        QTest::newRow("crane: up to the last word of two letters") << 2 << 3;
        for (int a : {3, 4, 5, 7, 8, 9, 10})
            QTest::addRow("activity %d: up to the last sentence", a) << a << 6;
    }
    void lessonLengthOfTheOtherActivities() {
        QFETCH(int, activity);
        QFETCH(int, length);
        Globals g;
        const QList<QByteArray> words{"chat", "a", "rue", "y", "", "a"};
        // The blank and the empty sentence in slots 4 and 5 do not end the lesson, unlike an empty
        // word in the letter field: the length runs to the last slot with a sentence, 6.
        const QList<QByteArray> sentences{"Le (chat).", "Il (a) faim.", "La (rue).", "   ", "", "Elle (a) un (a)."};
        for (int s = 0; s < words.size(); ++s) {
            g.SlotWord[s] = words[s];
            g.SlotSentence[s] = sentences[s];
        }
        QCOMPARE(lessonLengthFor(activity, g), length);
    }
};

QTEST_GUILESS_MAIN(TestLetterGrid)
#include "tst_lettergrid.moc"
