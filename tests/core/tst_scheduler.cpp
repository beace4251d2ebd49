/*
 * Checks how lesson lists are built from level files, brought up to date from the pupil's progress
 * and turned into lessons of up to ten words by planNextLesson. A list is a run of five-character
 * records, and both LessonListPos and the slot positions are byte offsets into it, hence the
 * multiples of five below. Most functions under test read and change the shared state returned by
 * G(), so a test prepares that state, makes the call and reads the slots, counters or list back.
 * Random draws are scripted only where the exact order of a shuffle matters.
 */
#include "lessonfixture.h"
#include "testutil.h"

#include "core/activities/catalogue.h"
#include "core/data/levelfile.h"
#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "core/lesson/scoring.h"

#include <QtTest>
#include <algorithm>

using namespace lexi;
using namespace lexitest;

// Lets LessonPlan be used as a column type in the test tables. It has to stand outside any
// namespace and ahead of the first addColumn<LessonPlan>.
Q_DECLARE_METATYPE(lexi::LessonPlan)

namespace {

// Compares records as numbers, because many of their characters lie above 127 or are hard to read
// in a failure message. The status "9d", for example, appears as 57, 100.
QList<int> codesOf(const QByteArray& bytes) {
    QList<int> codes;
    for (char c : bytes) codes << code(c);
    return codes;
}

// Takes whole records only: a tail shorter than five characters is left out. A record that does
// not decode still gives an entry, -1, so the result keeps one number per record.
std::vector<int> wordsOf(const QByteArray& list) {
    std::vector<int> words;
    for (int pos = 0; pos + 5 <= list.size(); pos += 5) words.push_back(recordWord(list, pos));
    return words;
}

// The fifth character of a record holds both the level and the optional mark: 99 plus twice the
// level, plus 1 when the word is optional. Level 3 gives 105 or 106, and level 5 mandatory gives
// 109.
QList<int> levelCodesOf(const QByteArray& list) {
    QList<int> codes;
    for (int pos = 4; pos < list.size(); pos += 5) codes << code(list[pos]);
    return codes;
}

// A pupil with assigned activities and levels, signed in, whose list holds `count` words not yet
// asked, each with its sentence in the bank.
void pupilWithWords(int count) {
    Globals& g = G();
    g.FirstName = "MARIE";
    g.LastName = cp("DUBÉ");
    g.PupilSignedIn = true;
    g.PupilActivities = "ABCDEFGHIJ";
    g.AllowedActivities = "ABCDEFGHIJ";
    // A LevelFrom above 0 stands for assigned levels. elevenOfTwelveAcquired sets it to 0 to get a
    // pupil who picks his own.
    g.LevelFrom = 1;
    g.LevelTo = 2;
    g.WordProgress = freshWordProgress();
    g.LevelsChosen = freshLevelsChosen();
    // Bank and list are numbered alike: the record at offset 5 * r holds word r. Tests rely on
    // this to turn a slot position into the expected text with wordName(position / 5).
    g.SentenceBankText = bankOfWords(count);
    g.LessonList = listOfWords(count);
    g.LessonListPos = 0;
    g.CurrentActivity = 1;
}

// Gathers the slot positions into a vector so that one comparison covers the whole lesson, empty
// slots included. An empty slot holds -1.
std::vector<int> slotPositions() {
    return std::vector<int>(G().SlotRecordPos.begin(), G().SlotRecordPos.end());
}

// Ten complete slots that no draw from the list would give.
void fillOldLesson() {
    // Fills the record position as well as the texts, because a slot lacking either its word or
    // its position makes planNextLesson draw a new lesson instead of resuming this one.
    Globals& g = G();
    for (int k = 0; k < 10; ++k) {
        g.SlotRecordPos[k] = qint16(5 * k);
        g.SlotWord[k] = "ancien" + QByteArray::number(k);
        g.SlotWordAsStored[k] = g.SlotWord[k];
        g.SlotSentence[k] = "Un mot (" + g.SlotWord[k] + ").";
    }
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one it is named after. A failed QCOMPARE or QVERIFY leaves the function it stands in, so the
// checks after it are not reached for that row.
class TestScheduler : public QObject {
    Q_OBJECT
private slots:
    void recordEncoding_data() {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("optional");
        QTest::addColumn<QList<int>>("codes");
        // The word number is written in base 200 with 50 added to each digit: 437 = 2 * 200 + 37
        // gives 52 and 87. The next two characters, 57 and 100, are the status of a word not yet
        // asked, and the last is 99 + 2 * 3 = 105.
        QTest::newRow("word 437, level 3, mandatory") << 437 << 3 << false << QList<int>{52, 87, 57, 100, 105};
        QTest::newRow("word 437, level 3, optional") << 437 << 3 << true << QList<int>{52, 87, 57, 100, 106};
        // The second digit can go up to 199, so its character reaches 249: 5999 = 29 * 200 + 199
        // gives 79 and 249. Code that reads these characters as signed would get a negative digit.
        QTest::newRow("word 5999, level 3") << 5999 << 3 << false << QList<int>{79, 249, 57, 100, 105};
        QTest::newRow("word 0, level 36, optional") << 0 << 36 << true << QList<int>{50, 50, 57, 100, 172};
        QTest::newRow("word 200, level 1") << 200 << 1 << false << QList<int>{51, 50, 57, 100, 101};
    }
    void recordEncoding() {
        QFETCH(int, word);
        QFETCH(int, level);
        QFETCH(bool, optional);
        QFETCH(QList<int>, codes);
        const QByteArray record = lessonRecord(word, level, optional);
        QCOMPARE(codesOf(record), codes);
        // Decoded in the middle of a list as well as at its start.
        QCOMPARE(recordWord(record, 0), word);
        QCOMPARE(recordWord(lessonRecord(12, 1, false) + record, 5), word);
    }

    void recordsThatAreNoWord_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("word");
        QTest::newRow("past the end") << lessonRecord(7, 1, false) << 5 << -1;
        QTest::newRow("empty list") << QByteArray() << 0 << -1;
        QTest::newRow("one character left") << lessonRecord(7, 1, false).left(1) << 0 << -1;
        // The literal is cut into pieces because a hexadecimal escape takes in every hex digit
        // that follows it; joined up, "\xc929de" would be read as one oversized character.
        QTest::newRow("first character 201") << QByteArray("\xc9" "2" "9d" "e") << 0 << -1;
        // 200 is the highest first character accepted: (200 - 50) * 200 + (50 - 50) = 30000. The
        // result is far beyond the 6000 words of the bank, so a number other than -1 does not
        // prove that the word exists.
        QTest::newRow("first character 200 still decodes") << QByteArray("\xc8" "2" "9d" "e") << 0 << 30000;
    }
    void recordsThatAreNoWord() {
        QFETCH(QByteArray, list);
        QFETCH(int, pos);
        QFETCH(int, word);
        QCOMPARE(recordWord(list, pos), word);
    }

    void levelWordsMandatoryBeforeOptional_data() {
        QTest::addColumn<bool>("includeOptional");
        QTest::addColumn<QList<int>>("levelCodes");
        QTest::newRow("mandatory only") << false << QList<int>{105, 105};
        QTest::newRow("with the optional word") << true << QList<int>{105, 105, 106};
    }
    void levelWordsMandatoryBeforeOptional() {
        QFETCH(bool, includeOptional);
        QFETCH(QList<int>, levelCodes);
        ProgramFolder dir;
        LevelContent level;
        level.title = "Les animaux";
        level.mandatory = {12, 7};
        level.optional = {5};
        QVERIFY(writeLevelFile(dir.folder(), 3, level));
        // Real draws: whatever the shuffle does, the optional word never comes first.
        for (int round = 0; round < 20; ++round) {
            // A record already in the list shows that loadLevelWords appends. The first five
            // characters must come through unchanged, and the shuffle must stay within the records
            // it added.
            G().LessonList = lessonRecord(99, 1, false);
            loadLevelWords(3, includeOptional);
            const QByteArray added = G().LessonList.mid(5);
            QCOMPARE(G().LessonList.left(5), lessonRecord(99, 1, false));
            QCOMPARE(levelCodesOf(added), levelCodes);
            // The two mandatory words can come in either order, so they are sorted before the
            // comparison. The optional word is alone in its section, which fixes its place at
            // offset 10.
            std::vector<int> mandatory = wordsOf(added.left(10));
            std::sort(mandatory.begin(), mandatory.end());
            QCOMPARE(mandatory, (std::vector<int>{7, 12}));
            if (includeOptional) QCOMPARE(recordWord(added, 10), 5);
            for (int pos = 0; pos < added.size(); pos += 5) QCOMPARE(added.mid(pos + 2, 2), QByteArray("9d"));
        }
    }

    void levelsFollowInCallOrder() {
        // The list is compared as a whole further down without being emptied here, so this test
        // depends on it being empty once ProgramFolder has been set up.
        ProgramFolder dir;
        LevelContent five;
        five.mandatory = {50, 51};
        LevelContent two;
        two.mandatory = {20, 21, 22};
        QVERIFY(writeLevelFile(dir.folder(), 5, five));
        QVERIFY(writeLevelFile(dir.folder(), 2, two));
        loadLevelWords(5, true);
        loadLevelWords(2, true);
        // Only the level characters are compared, since the words of each level are shuffled. Both
        // words of level 5 (109) must come before the three of level 2 (103), although 5 is the
        // higher level: the order is that of the calls.
        QCOMPARE(levelCodesOf(G().LessonList), (QList<int>{109, 109, 103, 103, 103}));
    }

    void wordNumbersReadFromTheDigits() {
        ProgramFolder dir;
        // After a title of 25 characters, each word takes five: four for the number and one for
        // the mark, a blank for mandatory or '*' for optional. The digits found are joined, so " 7
        // 3" gives 73 and "ab4x" gives 4, while 9999 and 6001 are over the limit and give 0.
        const QByteArray file = QByteArray("Titre").leftJustified(25, ' ') + "12   " + " 7 3 " + "9999 " + "     " +
                                "ab4x " + "6001*" + "6000*";
        QVERIFY(writeBytes(dir.path("Niveau3.mot"), file));
        loadLevelWords(3, true);
        const QByteArray list = G().LessonList;
        // Seven fields make seven records, 7 * 5 = 35 characters. A number that cannot be used
        // still produces a record, for word 0, and is not dropped.
        QCOMPARE(list.size(), 35);
        std::vector<int> mandatory = wordsOf(list.left(25));
        std::sort(mandatory.begin(), mandatory.end());
        // Blanks and other characters are skipped; beyond 6000 (or no digit at all) means word 0.
        QCOMPARE(mandatory, (std::vector<int>{0, 0, 4, 12, 73}));
        std::vector<int> optional = wordsOf(list.mid(25));
        std::sort(optional.begin(), optional.end());
        QCOMPARE(optional, (std::vector<int>{0, 6000}));
        QCOMPARE(levelCodesOf(list), (QList<int>{105, 105, 105, 105, 105, 106, 106}));
    }

    void shuffleMakesThreeExchangesPerRecord() {
        ProgramFolder dir;
        LevelContent level;
        level.mandatory = {100, 200, 300}; // A, B, C
        QVERIFY(writeLevelFile(dir.folder(), 4, level));
        const int n = 3;
        auto pair = [&](int a, int b) { return std::vector<double>{drawing(a, n), drawing(b, n)}; };
        // Three records call for 3 * 3 = 9 exchanges. The first costs three draws because its
        // second place equals the first and is drawn again; it turns ABC into BAC, where the trace
        // below sets out. The other eight cost two each, so the script holds 19 draws.
        std::vector<double> script{drawing(1, n), drawing(1, n) /* same as a: drawn again */, drawing(2, n)};
        // (2,3) BCA, (1,3) ACB, (1,2) CAB, (3,2) CBA, (1,3) ABC, (2,1) BAC, (3,1) CAB, (2,3) CBA
        for (auto [a, b] : std::vector<std::pair<int, int>>{{2, 3}, {1, 3}, {1, 2}, {3, 2}, {1, 3}, {2, 1}, {3, 1}, {2, 3}}) {
            const auto p = pair(a, b);
            script.insert(script.end(), p.begin(), p.end());
        }
        ScriptedRandom r(script);
        UseRandom use(r);
        loadLevelWords(4, false);
        // Together with the final order, this fixes the number of exchanges: one fewer would leave
        // draws unused. The next check requires the generator to be seeded before the first draw.
        QVERIFY(r.allUsed());
        QCOMPARE(r.drawsBeforeSeeding, 0);
        QCOMPARE(wordsOf(G().LessonList), (std::vector<int>{300, 200, 100}));
    }

    void oneRecordSectionIsAppendedWithoutDrawing() {
        ProgramFolder dir;
        LevelContent level;
        // With one record in each section there is no second, different place to exchange with.
        // Since equal places are drawn again, trying to shuffle such a section would not end, so
        // it must be appended without a draw.
        level.mandatory = {42};
        level.optional = {43};
        QVERIFY(writeLevelFile(dir.folder(), 6, level));
        ScriptedRandom none; // any draw aborts the test
        UseRandom use(none);
        loadLevelWords(6, true);
        QCOMPARE(G().LessonList, lessonRecord(42, 6, false) + lessonRecord(43, 6, true));
        QCOMPARE(none.draws, 0);
    }

    void nothingLoadedWithoutALevel() {
        ProgramFolder dir;
        // Level 0 and a level without a file must both leave the list exactly as it was, with no
        // partial record added.
        G().LessonList = "abcde";
        loadLevelWords(0, true);
        loadLevelWords(9, true); // no such file
        QCOMPARE(G().LessonList, QByteArray("abcde"));
    }

    void refreshCopiesAcquiredWords() {
        ProgramFolder dir;
        Globals& g = G();
        g.WordProgress = freshWordProgress();
        // Progress is indexed by word number. The values 150, 180 and 199 count as acquired and
        // are copied to the list, while 'c', which is 99, is not and leaves its record alone.
        g.WordProgress[3] = char(180);
        g.WordProgress[4] = 'c'; // asked, not acquired
        g.WordProgress[5] = char(150);
        g.WordProgress[6] = char(199);
        const QByteArray odd = "\xc9" "2" "9d" "e";
        // Both characters are 32, giving (32 - 50) * 200 + (32 - 50) = -3618. This differs from
        // the record starting with 201, which is stepped over so that the walk goes on to word 5.
        const QByteArray beyond = "\x20\x20" "9d" "e"; // decodes below word 0: the walk ends there
        g.LessonList = lessonRecord(3, 1, false) + lessonRecord(4, 1, false) + odd + lessonRecord(5, 2, true) +
                       beyond + lessonRecord(6, 2, false);
        refreshLessonListStatus();
        QByteArray expected = lessonRecord(3, 1, false);
        // An acquired word gets '1' as its third character and its progress value as its fourth.
        // The word number and the level character stay as they were.
        expected[2] = '1';
        expected[3] = char(180);
        QCOMPARE(g.LessonList.left(5), expected);
        QCOMPARE(g.LessonList.mid(5, 5), lessonRecord(4, 1, false));
        QCOMPARE(g.LessonList.mid(10, 5), odd);
        expected = lessonRecord(5, 2, true);
        expected[2] = '1';
        expected[3] = char(150);
        QCOMPARE(g.LessonList.mid(15, 5), expected);
        // Word 6 is acquired in the progress, yet its record keeps the status of a word not yet
        // asked, because it lies behind the record that ends the walk.
        QCOMPARE(g.LessonList.mid(25, 5), lessonRecord(6, 2, false));
    }

    void advanceActivityMovesTheCounters_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("pictureMoves");
        QTest::addColumn<int>("factMoves");
        // The counters depend on the activity reached: arriving at 1 moves the hidden picture and
        // arriving at 6 moves the fun fact. Starting from 0 counts as arriving at 1, so that row
        // moves the picture too.
        QTest::newRow("10 wraps to 1") << 10 << 1 << 1 << 0;
        QTest::newRow("5 to 6") << 5 << 6 << 0 << 1;
        QTest::newRow("none yet to 1") << 0 << 1 << 1 << 0;
        QTest::newRow("3 to 4") << 3 << 4 << 0 << 0;
        QTest::newRow("9 to 10") << 9 << 10 << 0 << 0;
    }
    void advanceActivityMovesTheCounters() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, pictureMoves);
        QFETCH(int, factMoves);
        // advanceActivity works on the object it is given, so a local one is enough and the shared
        // state is not involved.
        Globals g;
        g.CurrentActivity = qint16(from);
        g.HiddenPictureIndex = 12;
        g.FunFactIndex = 30;
        advanceActivity(g);
        QCOMPARE(int(g.CurrentActivity), to);
        QCOMPARE(int(g.HiddenPictureIndex), 12 + pictureMoves);
        QCOMPARE(int(g.FunFactIndex), 30 + factMoves);
    }

    void activityRotation_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<QByteArray>("allowed");
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("pictureMoves");
        QTest::addColumn<int>("factMoves");
        QTest::addColumn<QByteArray>("allowedAfter");
        // The search goes forward one activity at a time: 6, 7, 8, 9, 10, 1, 2. It passes 6 and 1
        // on the way, so both counters move once even though neither activity is allowed.
        QTest::newRow("from 5 with only B") << 5 << QByteArray("B") << 2 << 1 << 1 << QByteArray("B");
        QTest::newRow("new pupil, all allowed") << 0 << QByteArray("ABCDEFGHIJ") << 1 << 0 << 0 << QByteArray("ABCDEFGHIJ");
        QTest::newRow("allowed activity stays") << 6 << QByteArray("GF") << 6 << 0 << 0 << QByteArray("GF");
        // A current activity outside 1 to 10 is first set to 1 without touching a counter, and the
        // search goes on from there through 2 to 3. The new pupil's 0 is treated in the same way,
        // which is why the picture stays put in that row.
        QTest::newRow("out of range restarts at 1 silently") << 12 << QByteArray("C") << 3 << 0 << 0 << QByteArray("C");
        QTest::newRow("10 with only A") << 10 << QByteArray("A") << 1 << 1 << 0 << QByteArray("A");
        QTest::newRow("none allowed means all") << 4 << QByteArray() << 4 << 0 << 0 << QByteArray("ABCDEFGHIJ");
        // A string with no letter from A to J gives the search nothing to find. The current
        // activity is kept and the string is left as it is, unlike an empty one, which is replaced
        // by all ten letters.
        QTest::newRow("no activity letter") << 7 << QByteArray("0") << 7 << 0 << 0 << QByteArray("0");
    }
    void activityRotation() {
        QFETCH(int, current);
        QFETCH(QByteArray, allowed);
        QFETCH(int, activity);
        QFETCH(int, pictureMoves);
        QFETCH(int, factMoves);
        QFETCH(QByteArray, allowedAfter);
        ProgramFolder dir;
        pupilWithWords(12);
        Globals& g = G();
        g.CurrentActivity = qint16(current);
        g.AllowedActivities = allowed;
        g.HiddenPictureIndex = 3;
        g.FunFactIndex = 7;
        QCOMPARE(planNextLesson(4), LessonPlan::OpenLesson);
        QCOMPARE(int(g.CurrentActivity), activity);
        QCOMPARE(int(g.HiddenPictureIndex), 3 + pictureMoves);
        QCOMPARE(int(g.FunFactIndex), 7 + factMoves);
        QCOMPARE(g.AllowedActivities, allowedAfter);
    }

    // A pupil allowed every activity meets the ten in turn, lesson after lesson, and the hidden
    // picture and the fun fact move on each time the rotation comes back to activities 1 and 6.
    void allTenActivitiesInTurn() {
        ProgramFolder dir;
        pupilWithWords(40);
        Globals& g = G();
        g.AllowedActivities = "ABCDEFGHIJ";
        g.CurrentActivity = 0;
        g.HiddenPictureIndex = 3;
        g.FunFactIndex = 7;
        QList<int> got, pictures, facts;
        // Twenty-one lessons of ten words ask for far more than the 40 in the list. It works
        // because nothing is scored here: no word becomes acquired, and the scan keeps coming
        // round to the same records.
        for (int k = 0; k < 21; ++k) {
            if (k > 0) advanceActivity(g); // the congratulations screen moves the cycle on
            QCOMPARE(planNextLesson(4), LessonPlan::OpenLesson);
            got << g.CurrentActivity;
            pictures << g.HiddenPictureIndex;
            facts << g.FunFactIndex;
        }
        QCOMPARE(got, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
        // The first lesson starts on 1 without moving a counter; every later pass through 1 and 6
        // moves its own.
        QCOMPARE(pictures.first(), 3);
        QCOMPARE(pictures[10], 4);
        QCOMPARE(pictures[20], 5);
        QCOMPARE(facts[4], 7);
        QCOMPARE(facts[5], 8);
        QCOMPARE(facts[15], 9);
    }

    void interruptedLessonResumes_data() {
        QTest::addColumn<int>("wordsDone");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("incompleteSlot");
        QTest::addColumn<bool>("resumed");
        // A lesson is taken up again when some of its words are done or it is marked for
        // repetition, provided all ten slots have both a word and a record position. Full slots
        // alone are not enough, as the last row shows.
        QTest::newRow("stopped after 4 words, ten complete slots") << 4 << false << -1 << true;
        QTest::newRow("repeated lesson") << 0 << true << -1 << true;
        QTest::newRow("stopped after 4 words, one slot without word") << 4 << false << 7 << false;
        QTest::newRow("stopped after 4 words, one slot without record") << 4 << false << 9 << false;
        QTest::newRow("lesson not started") << 0 << false << -1 << false;
    }
    void interruptedLessonResumes() {
        QFETCH(int, wordsDone);
        QFETCH(bool, repeat);
        QFETCH(int, incompleteSlot);
        QFETCH(bool, resumed);
        ProgramFolder dir;
        pupilWithWords(15);
        Globals& g = G();
        fillOldLesson();
        if (incompleteSlot == 7) g.SlotWord[7].clear();
        if (incompleteSlot == 9) g.SlotRecordPos[9] = -1;
        g.LessonWordsDone = qint16(wordsDone);
        g.RepeatLesson = repeat;
        // Offset 20 is record 4. A new lesson takes the records at 20 to 65 and leaves the
        // position at 70, whereas a resumed one leaves it at 20, so the position tells the two
        // apart as well as the words do.
        g.LessonListPos = 20;
        QCOMPARE(planNextLesson(1), LessonPlan::OpenLesson);
        if (resumed) {
            QCOMPARE(g.SlotWord[0], QByteArray("ancien0"));
            QCOMPARE(g.SlotWord[9], QByteArray("ancien9"));
            QCOMPARE(g.LessonListPos, 20);
        } else {
            QCOMPARE(g.SlotWord[0], wordName(4));
            QCOMPARE(int(g.SlotRecordPos[0]), 20);
            QCOMPARE(g.LessonListPos, 70);
        }
    }

    void elevenOfTwelveAcquired_data() {
        QTest::addColumn<bool>("picksLevels");
        QTest::addColumn<LessonPlan>("plan");
        QTest::newRow("assigned levels: a lesson of one word") << false << LessonPlan::OpenLesson;
        QTest::newRow("picks levels: back to the card") << true << LessonPlan::BackToCard;
    }
    void elevenOfTwelveAcquired() {
        QFETCH(bool, picksLevels);
        QFETCH(LessonPlan, plan);
        ProgramFolder dir;
        pupilWithWords(12);
        Globals& g = G();
        // Leaves record 5, at offset 25, as the only word still to be asked.
        for (int r = 0; r < 12; ++r)
            if (r != 5) markAcquired(g.LessonList, r);
        if (picksLevels) g.LevelFrom = 0;
        g.StudentFilePath = dir.folder() + "MARCYDUB.CAJ";
        fillOldLesson();
        QCOMPARE(planNextLesson(1), plan);
        if (picksLevels) {
            QCOMPARE(g.SlotWord[0], QByteArray("ancien0")); // nothing was drawn
        } else {
            QCOMPARE(slotPositions(), (std::vector<int>{25, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
            QCOMPARE(g.SlotWord[0], wordName(5));
            // The slots behind the single word must be emptied, otherwise "ancien1" and the rest
            // would remain from the earlier lesson and be taken for part of this one.
            QVERIFY(g.SlotWord[1].isEmpty());
            QVERIFY(g.SlotSentence[1].isEmpty());
        }
        // Neither outcome writes the pupil's file: one word is still left, so this is not the end
        // of the list that noWordLeft deals with.
        QVERIFY(!QFile::exists(dir.path("MARCYDUB.CAJ")));
    }

    void scanWrapsFromTheLastRecord_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("startPos");
        QTest::addColumn<std::vector<int>>("positions");
        QTest::addColumn<int>("nextPos");
        // The scan takes the last record, wraps to 0 and stops when ten slots are filled, leaving
        // the position on the next record, 45. With fewer than ten records each is taken once, the
        // remaining slots stay at -1 and the position goes back to 0.
        QTest::newRow("12 records from the last") << 12 << 55 << std::vector<int>{55, 0, 5, 10, 15, 20, 25, 30, 35, 40} << 45;
        QTest::newRow("5 records from the last") << 5 << 20 << std::vector<int>{20, 0, 5, 10, 15, -1, -1, -1, -1, -1} << 0;
        QTest::newRow("12 records from the middle") << 12 << 30 << std::vector<int>{30, 35, 40, 45, 50, 55, 0, 5, 10, 15} << 20;
        // Three records end at offset 15, so a stored position of 40 points at nothing. The scan
        // then starts at 0 rather than reading past the end.
        QTest::newRow("position past a shortened list") << 3 << 40 << std::vector<int>{0, 5, 10, -1, -1, -1, -1, -1, -1, -1} << 0;
    }
    void scanWrapsFromTheLastRecord() {
        QFETCH(int, records);
        QFETCH(int, startPos);
        QFETCH(std::vector<int>, positions);
        QFETCH(int, nextPos);
        ProgramFolder dir;
        pupilWithWords(records);
        G().LessonListPos = startPos;
        QCOMPARE(planNextLesson(1), LessonPlan::OpenLesson);
        QCOMPARE(slotPositions(), positions);
        QCOMPARE(G().SlotWord[1], wordName(positions[1] / 5));
        QCOMPARE(G().LessonListPos, nextPos);
    }

    // A list longer than 32 767 characters (6600 records: the bank's 6000 words, then the first
    // 600 again from another level): its late words get lesson slots at their true offsets, and
    // the pupil's answers are recorded in their records.
    void wordsPastSixteenBitOffsetsAreAskedAndRecorded() {
        ProgramFolder dir;
        pupilWithWords(600);
        Globals& g = G();
        g.LessonList = listOfWords(kWordCount) + listOfWords(600);
        // Record 6590 starts at 32950, and the ten slots run up to the last record, at 32995. In a
        // signed 16-bit variable these offsets would turn negative and could be confused with the
        // -1 of an empty slot.
        const int late = 5 * 6590;
        QVERIFY(late > 32767);
        g.LessonListPos = late;
        QCOMPARE(planNextLesson(1), LessonPlan::OpenLesson);
        QCOMPARE(slotPositions(), (std::vector<int>{late, late + 5, late + 10, late + 15, late + 20, late + 25,
                                                    late + 30, late + 35, late + 40, late + 45}));
        QCOMPARE(g.SlotWord[0], wordName(590));
        LessonScreenState s;
        s.WordSlot = 0;
        scoreWrong(s);
        QCOMPARE(g.LessonList.mid(late + 2, 2), QByteArray("0c")); // run back to 0, one help
        s.WordSlot = 1;
        // The same screen state serves both answers, so the help count is cleared to have the
        // second word scored as answered without help.
        s.WordHelps = 0;
        scoreRight(s);
        QCOMPARE(g.LessonList.mid(late + 7, 2), QByteArray("9\xc8")); // right at once: acquired
        QCOMPARE(code(g.WordProgress[591]), 200);
    }

    void wordAcquiredUnderAnotherLevelIsSkipped() {
        ProgramFolder dir;
        pupilWithWords(4);
        Globals& g = G();
        // Word 1 belongs to levels 1 and 2 and was acquired under level 1.
        g.LessonList = lessonRecord(0, 1, false) + lessonRecord(1, 1, false) + lessonRecord(2, 2, false) +
                       lessonRecord(1, 2, false) + lessonRecord(3, 2, false);
        // Word 1 is marked both in its first record and in the progress, but its second record, at
        // offset 15, still looks unasked. planNextLesson has to bring the list up to date from the
        // progress before it draws, or that record would fill a slot.
        markAcquired(g.LessonList, 1, char(195));
        g.WordProgress[1] = char(195);
        QCOMPARE(planNextLesson(1), LessonPlan::OpenLesson);
        QCOMPARE(slotPositions(), (std::vector<int>{0, 10, 20, -1, -1, -1, -1, -1, -1, -1}));
        // Offset 18 is the fourth character of the record at 15. It now holds the progress value,
        // so the update is kept in the list itself and not just used for the draw.
        QCOMPARE(code(g.LessonList[18]), 195);
    }

    void unusableRecordsAreSteppedOver() {
        ProgramFolder dir;
        pupilWithWords(3);
        Globals& g = G();
        // The word to ask is the part of the sentence in parentheses. Without them there is
        // nothing to put in the slot, so this record is passed over although its number decodes.
        replaceSentence(g.SentenceBankText, 1, "Une phrase sans mot.");
        const QByteArray odd = "\xc9" "2" "9d" "e";
        // The records start at 0, 5, 10, 15 and 20. Those at 0 and 10 do not decode and the one at
        // 15 has no usable sentence, which leaves 5 and 20; the slots are filled without gaps.
        g.LessonList = odd + lessonRecord(0, 1, false) + odd + lessonRecord(1, 1, false) + lessonRecord(2, 1, false);
        QCOMPARE(planNextLesson(1), LessonPlan::OpenLesson);
        QCOMPARE(slotPositions(), (std::vector<int>{5, 20, -1, -1, -1, -1, -1, -1, -1, -1}));
        QCOMPARE(g.SlotWord[1], wordName(2));
        QVERIFY(g.SlotSentence[2].isEmpty());

        // Nothing but such records: no lesson, and no endless scan.
        g.LessonList = odd + odd;
        QCOMPARE(planNextLesson(4), LessonPlan::BackToCardFinished);
        QCOMPARE(int(g.SlotRecordPos[0]), -1);
    }

    void circumflexRuleInTheSlots_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("noCircumflex");
        QTest::addColumn<QByteArray>("sentence");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("asStored");
        QTest::newRow("sûr is kept") << cp("Il est (sûr) de lui.") << true << cp("Il est (sûr) de lui.") << cp("sûr")
                                     << cp("sûr");
        QTest::newRow("flûte loses its accent") << cp("Elle joue de la (flûte).") << true
                                                << cp("Elle joue de la (flute).") << cp("flute") << cp("flûte");
        // The blanks in front of the sentence are also removed on the way into the slot, whatever
        // becomes of the accent.
        QTest::newRow("île loses its accent") << cp("  Une (île) au soleil.") << true << cp("Une (ile) au soleil.")
                                              << cp("ile") << cp("île");
        QTest::newRow("capitals untouched") << cp("L'(Île) du CHÂTEAU SÛR.") << true << cp("L'(Île) du CHÂTEAU SÛR.")
                                            << cp("Île") << cp("Île");
        QTest::newRow("the whole sentence changes")
            << cp("Le (gîte) est sûr, la bûche brûle.") << true << cp("Le (gite) est sûr, la buche brule.")
            << cp("gite") << cp("gîte");
        QTest::newRow("setting off") << cp("Elle joue de la (flûte).") << false << cp("Elle joue de la (flûte).")
                                     << cp("flûte") << cp("flûte");
    }
    void circumflexRuleInTheSlots() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, noCircumflex);
        QFETCH(QByteArray, sentence);
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, asStored);
        ProgramFolder dir;
        pupilWithWords(1);
        Globals& g = G();
        replaceSentence(g.SentenceBankText, 0, stored);
        g.NoCircumflex = noCircumflex;
        QCOMPARE(planNextLesson(1), LessonPlan::OpenLesson);
        QCOMPARE(g.SlotSentence[0], sentence);
        QCOMPARE(g.SlotWord[0], word);
        // The stored form keeps the bank's spelling even when the displayed word loses its accent,
        // so a slot can hold "flute" and "flûte" side by side.
        QCOMPARE(g.SlotWordAsStored[0], asStored);
    }

    // A bank edited by hand may hold a line break inside a record. Carried into the slot, it would
    // cut the slot's line in the pupil's file, which would then read as damaged: it shows as a
    // blank instead, and the file written after the lesson reads back.
    void lineBreakInASentenceStaysOutOfThePupilFile_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("sentence");
        QTest::addColumn<QByteArray>("word");
        QTest::newRow("CR in the sentence") << QByteArray("Le chat\rdort sur le (tapis).")
                                            << QByteArray("Le chat dort sur le (tapis).") << QByteArray("tapis");
        // Each line break character becomes one blank, so CR LF leaves two and the rest of the
        // sentence is not altered. A break at the end of the record turns into a blank that is
        // then trimmed away.
        QTest::newRow("CR LF in the sentence") << QByteArray("Le chat\r\ndort sur le (tapis).")
                                               << QByteArray("Le chat  dort sur le (tapis).") << QByteArray("tapis");
        QTest::newRow("LF in the word") << QByteArray("Le chat dort sur le (ta\npis).")
                                        << QByteArray("Le chat dort sur le (ta pis).") << QByteArray("ta pis");
        QTest::newRow("CR at the end of the record") << QByteArray("Le chat dort sur le (tapis).\r")
                                                     << QByteArray("Le chat dort sur le (tapis).") << QByteArray("tapis");
    }
    void lineBreakInASentenceStaysOutOfThePupilFile() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, sentence);
        QFETCH(QByteArray, word);
        ProgramFolder dir;
        pupilWithWords(1);
        Globals& g = G();
        replaceSentence(g.SentenceBankText, 0, stored);
        QCOMPARE(planNextLesson(1), LessonPlan::OpenLesson);
        QCOMPARE(g.SlotSentence[0], sentence);
        QCOMPARE(g.SlotWord[0], word);
        QCOMPARE(g.SlotWordAsStored[0], word);
        // Reads the written bytes into a separate object, so that the values compared can only
        // come from the file contents and not from the slots still in the shared state.
        Globals back;
        QVERIFY(parsePupilFile(pupilFileBytes(g), back, false).ok());
        QCOMPARE(back.SlotSentence[0], sentence);
        QCOMPARE(back.SlotWord[0], word);
    }

    void circumflexExceptions_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("every kept form") << cp("dû dûs sûr sûrs sûre sûres mûr mûrs mûre mûres")
                                         << cp("dû dûs sûr sûrs sûre sûres mûr mûrs mûre mûres");
        // The kept forms are recognised without regard to case: "Sûre" has a small û that would
        // otherwise lose its accent. Punctuation ends the word, so "Dû." is recognised as well.
        QTest::newRow("kept whatever its case") << cp("Sûre, Dû. MÛre") << cp("Sûre, Dû. MÛre");
        // Only whole words are kept. "sûrement" begins with the kept form "sûre" but is a
        // different word, so its accent goes.
        QTest::newRow("longer words lose it") << cp("sûrement mûrir piqûre août") << cp("surement murir piqure aout");
        QTest::newRow("word ends at the apostrophe") << cp("l'affût d'août") << cp("l'affut d'aout");
        QTest::newRow("î everywhere") << cp("dîner, huître, Île") << cp("diner, huitre, Île");
    }
    void circumflexExceptions() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, result);
        QCOMPARE(applyCircumflexRule(text), result);
    }

    void noWordLeft_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("entryScreen");
        QTest::addColumn<LessonPlan>("plan");
        QTest::addColumn<bool>("fileWritten");
        QTest::addColumn<bool>("signedOut");
        // With no word left, a signed-in pupil's file is written in every case. A pupil with
        // assigned activities is then signed out, while one who chooses his own, marked by "0",
        // stays signed in and gets the plain return to the card when he came from there.
        QTest::newRow("assigned pupil, from the card") << QByteArray("AB") << true << 1 << LessonPlan::BackToCardFinished
                                                       << true << true;
        QTest::newRow("assigned pupil, after a lesson") << QByteArray("AB") << true << 4
                                                        << LessonPlan::BackToCardFinished << true << true;
        QTest::newRow("chooses his activities, from the card") << QByteArray("0") << true << 1 << LessonPlan::BackToCard
                                                               << true << false;
        QTest::newRow("chooses his activities, after a lesson")
            << QByteArray("0") << true << 4 << LessonPlan::BackToCardFinished << true << false;
        QTest::newRow("not signed in") << QByteArray("AB") << false << 4 << LessonPlan::BackToCardFinished << false
                                       << true;
    }
    void noWordLeft() {
        QFETCH(QByteArray, activities);
        QFETCH(bool, signedIn);
        QFETCH(int, entryScreen);
        QFETCH(LessonPlan, plan);
        QFETCH(bool, fileWritten);
        QFETCH(bool, signedOut);
        ProgramFolder dir;
        pupilWithWords(3);
        Globals& g = G();
        for (int r = 0; r < 3; ++r) {
            markAcquired(g.LessonList, r);
            g.WordProgress[r] = char(200);
        }
        // The chosen level and the total of 37 differ from the starting values, as does the
        // progress set above. Without that, a sign-out that cleared nothing could not be told from
        // one that worked.
        g.LevelsChosen[4] = '1';
        g.EnvelopeTotal = 37;
        g.PupilActivities = activities;
        g.PupilSignedIn = signedIn;
        g.StudentFilePath = dir.folder() + "MARCYDUB.CAJ";
        QCOMPARE(planNextLesson(entryScreen), plan);
        QCOMPARE(QFile::exists(dir.path("MARCYDUB.CAJ")), fileWritten);
        if (fileWritten) {
            // The file keeps the progress even when the pupil is then signed out.
            Globals back;
            // The file must be written before the sign-out clears the shared state; in the other
            // order it would hold empty progress and a total of 0 instead of 200 and 37.
            QVERIFY(parsePupilFile(readBytes(dir.path("MARCYDUB.CAJ")), back, false).ok());
            QCOMPARE(code(back.WordProgress[2]), 200);
            QCOMPARE(back.EnvelopeTotal, 37);
        }
        QCOMPARE(g.WordProgress == freshWordProgress(), signedOut);
        QCOMPARE(g.LevelsChosen == freshLevelsChosen(), signedOut);
        QCOMPARE(g.EnvelopeTotal, signedOut ? 0 : 37);
        if (signedIn) QCOMPARE(!g.PupilSignedIn, signedOut);
        QCOMPARE(int(g.SlotRecordPos[0]), -1);
    }

    void emptyListHasNoLesson() {
        ProgramFolder dir;
        pupilWithWords(0);
        // Three characters do not make a record, so the list counts as having no word even though
        // it is not an empty string.
        G().LessonList = "abc";
        QCOMPARE(planNextLesson(4), LessonPlan::BackToCardFinished);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"
