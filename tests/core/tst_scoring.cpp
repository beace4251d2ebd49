/*
 * Drives the scoring functions over hand-made lesson data held in the shared Globals and checks
 * what they leave behind. The tests put records in LessonList and point SlotRecordPos at one of
 * them, then call scoreRight or scoreWrong, directly or through play. The slot leads to the record
 * and the record to the word, so this data has to be in place before the first call. Effects are
 * read in the record, in the pupil's WordProgress and in the counters of the day and the lesson.
 * Presses, accepted answers and help limits are checked apart from the records.
 */
#include "lessonfixture.h"
#include "testutil.h"

#include "core/data/pupilfile.h"
#include "core/lesson/scoring.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

// Lets a test table hold a PressResult in a column. The macro specialises a Qt template, so it has
// to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(lexi::PressResult)

namespace {

// Word 1 ("motb") asked in slot 0; its record is the second of the list.
void askWordOne() {
    // Records are five bytes long, so the second one starts at 5: its run counter is byte 7 and
    // its status byte 8.
    Globals& g = G();
    g.WordProgress = freshWordProgress();
    g.LessonList = listOfWords(3);
    g.SlotRecordPos[0] = 5;
    g.SlotWord[0] = wordName(1);
    g.SlotWordAsStored[0] = wordName(1);
}

// One showing of the word per entry; in an entry, "W" is a wrong answer and "R" a right one.
void play(const QStringList& showings) {
    LessonScreenState s;
    for (const QString& showing : showings) {
        // scoreRight moves WordSlot on. Without this reset the second showing would be scored on
        // slot 1, which askWordOne does not fill.
        s.WordSlot = 0;
        s.WordHelps = 0; // every showing starts without help
        for (QChar c : showing) {
            if (c == 'W')
                scoreWrong(s);
            else
                scoreRight(s);
        }
    }
}

} // namespace

class TestScoring : public QObject {
    Q_OBJECT
private slots:
    // A fresh record has run "9" and status 100. Right at the first showing adds 100 and leaves
    // the run alone. A help takes 1 from the status and sets the run to "0"; later right answers
    // without help raise the run until one finds it at criterion + 1 and adds 100 to the status
    // instead. With criterion 0, WR, R, R gives 99 with "0", then "1", then 199.
    void wordStatusAfterShowings_data() {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QStringList>("showings");
        QTest::addColumn<char>("run");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rightToday");
        const QStringList helpedThenTwice{"WR", "R", "R"};
        QTest::newRow("2 fois: help, then right twice") << 0 << false << helpedThenTwice << '1' << 199 << 2;
        QTest::newRow("3 fois: not yet after two") << 1 << false << helpedThenTwice << '2' << 99 << 2;
        QTest::newRow("3 fois: acquired at the third") << 1 << false << QStringList{"WR", "R", "R", "R"} << '2' << 199 << 3;
        QTest::newRow("right at the first showing") << 0 << false << QStringList{"R"} << '9' << 200 << 1;
        QTest::newRow("3 fois: right at the first showing") << 1 << false << QStringList{"R"} << '9' << 200 << 1;
        // The right answer that follows a help in the same showing earns nothing: the run stays
        // "0", the status 99, and WordsRightToday does not move.
        QTest::newRow("right after a help on the same showing") << 0 << false << QStringList{"WR"} << '0' << 99 << 0;
        QTest::newRow("four helps") << 0 << false << QStringList{"WWWWR"} << '0' << 96 << 0;
        // Two helps bring 100 down to 98, and the second also throws away the run of "1", so two
        // more right answers are needed: 98 + 100 = 198. Three of the four right answers came
        // without help.
        QTest::newRow("a help restarts the run") << 0 << false << QStringList{"WR", "R", "WR", "R", "R"} << '1' << 198 << 3;
        // Sixty helps would take 100 down to 40. The floor of 48, the character "0", keeps the
        // status above the comma (44) and the line ends.
        QTest::newRow("never below 48") << 0 << false << QStringList{QString(60, 'W') + "R"} << '0' << 48 << 0;
        QTest::newRow("acquired stays as it was") << 0 << false << QStringList{"R", "R"} << '9' << 200 << 2;
        // Repeating a lesson cannot make a word acquired, but the answer still counts in
        // WordsRightToday.
        QTest::newRow("repeated lesson: right changes nothing") << 0 << true << QStringList{"R"} << '9' << 100 << 1;
        QTest::newRow("repeated lesson: helps still count") << 0 << true << helpedThenTwice << '0' << 99 << 2;
    }
    void wordStatusAfterShowings() {
        QFETCH(int, criterion);
        QFETCH(bool, repeat);
        QFETCH(QStringList, showings);
        QFETCH(char, run);
        QFETCH(int, status);
        QFETCH(int, rightToday);
        ProgramFolder dir;
        askWordOne();
        Globals& g = G();
        g.MasteryCriterion = qint16(criterion);
        g.RepeatLesson = repeat;
        play(showings);
        QCOMPARE(g.LessonList[7], run);
        QCOMPARE(code(g.LessonList[8]), status);
        // The pupil's progress follows the record, except that a word never judged stays "#".
        QCOMPARE(code(g.WordProgress[1]), status == 100 ? code('#') : status);
        QCOMPARE(int(g.WordsRightToday), rightToday);
        const int wrong = int(showings.join("").count('W'));
        // Every wrong answer adds the digit of its slot, even when the same showing already had
        // one.
        QCOMPARE(g.HelpedSlots, QByteArray(wrong, '0'));
        // Right answers after a help count here too: WR, R, R is 3 words done but only 2 right
        // today.
        QCOMPARE(int(g.LessonWordsDone), int(showings.join("").count('R')));
        // The other records and words are left alone.
        QCOMPARE(g.LessonList.left(5), lessonRecord(0, 1, false));
        QCOMPARE(g.LessonList.mid(10), lessonRecord(2, 1, false));
        // With byte 1 cut out, 5999 of the bank's 6000 marks remain, and none may have changed.
        QCOMPARE(g.WordProgress.left(1) + g.WordProgress.mid(2), QByteArray(5999, '#'));
    }

    // A run counter below "0" is found only in a damaged or hand-edited file. Counting up from it
    // would pass through LF, CR and the comma, and the pupil's file saved after the lesson would
    // no longer read back: it counts from "0" instead.
    void runCounterBelowZeroStartsFromZero_data() {
        QTest::addColumn<char>("damaged");
        QTest::newRow("tab, one below LF") << '\t';
        QTest::newRow("form feed, one below CR") << '\x0c';
        QTest::newRow("plus sign, one below the comma") << '+';
        QTest::newRow("slash, one below 0") << '/';
    }
    void runCounterBelowZeroStartsFromZero() {
        QFETCH(char, damaged);
        ProgramFolder dir;
        askWordOne();
        Globals& g = G();
        g.FirstName = "MARIE";
        g.LastName = "DUBOIS";
        g.LevelsChosen = freshLevelsChosen();
        g.MasteryCriterion = 1;
        g.LessonList[7] = damaged;
        play({"R"});
        QCOMPARE(g.LessonList[7], '1');
        // The run stands at "1", so with criterion 1 the first of these makes it "2" and the
        // second adds 100 to a status that is still 100.
        play({"R", "R"});
        QCOMPARE(code(g.LessonList[8]), 200);
        Globals back;
        QVERIFY(parsePupilFile(pupilFileBytes(g), back, false).ok());
        QCOMPARE(back.LessonList, g.LessonList);
    }

    // Upper bound of the word numbers: they start at 0, so 5999 is the last byte of WordProgress
    // and must still be accepted. The record is alone in the list, hence its status at byte 3.
    void lastWordOfTheBank() {
        ProgramFolder dir;
        Globals& g = G();
        g.WordProgress = freshWordProgress();
        g.LessonList = lessonRecord(5999, 36, true);
        g.SlotRecordPos[0] = 0;
        play({"R"});
        QCOMPARE(code(g.WordProgress[5999]), 200);
        QCOMPARE(code(g.LessonList[3]), 200);
    }

    void invalidRecordChangesNoProgress_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("slotPos");
        QTest::newRow("empty slot") << listOfWords(3) << -1;
        // Three records of five bytes fill positions 0 to 14, so 15 is the first one past the
        // list.
        QTest::newRow("record past the end") << listOfWords(3) << 15;
        // The literals are split because a \x escape swallows every hexadecimal digit after it:
        // joined, "\xc8" and "2" would be read as one escape.
        QTest::newRow("first character above 199") << QByteArray("\xc8" "2" "9d" "e") << 0;
        QTest::newRow("word beyond the bank") << QByteArray("\x50\x33" "9d" "e") << 0;
        QTest::newRow("record cut after two characters") << lessonRecord(1, 1, false).left(2) << 0;
    }
    void invalidRecordChangesNoProgress() {
        QFETCH(QByteArray, list);
        QFETCH(int, slotPos);
        ProgramFolder dir;
        Globals& g = G();
        g.WordProgress = freshWordProgress();
        g.LessonList = list;
        g.SlotRecordPos[0] = qint16(slotPos);
        g.SlotWord[0] = "mot";
        LessonScreenState s;
        scoreRight(s);
        // Still a right answer for the lesson...
        QCOMPARE(s.WordSlot, 1);
        QCOMPARE(int(g.LessonWordsDone), 1);
        // ...but nothing is recorded for the word.
        QCOMPARE(int(g.WordsRightToday), 0);
        QCOMPARE(g.LessonList, list);
        // The right answer moved the state on to slot 1, while only slot 0 was given a word.
        s.WordSlot = 0;
        QCOMPARE(scoreWrong(s), QByteArray("mot"));
        QCOMPARE(g.HelpedSlots, QByteArray("0"));
        QCOMPARE(g.WordProgress, freshWordProgress());
    }

    // A wrong answer returns the word for the message, sets LevelNumber back to 0 and keeps the
    // pupil on the same slot. InputBusy stays up: scoring does not end the press.
    void wrongAnswerPreparesTheMessage() {
        ProgramFolder dir;
        askWordOne();
        Globals& g = G();
        g.SlotRecordPos[3] = 10;
        g.SlotWord[3] = wordName(2);
        g.LevelNumber = 5;
        g.InputBusy = true; // set by the press
        LessonScreenState s;
        s.WordSlot = 3;
        scoreWrong(s);
        QCOMPARE(scoreWrong(s), wordName(2));
        QCOMPARE(s.WordHelps, 2);
        QCOMPARE(g.HelpedSlots, QByteArray("33"));
        QCOMPARE(int(g.LevelNumber), 0);
        QVERIFY(g.InputBusy);
        QCOMPARE(s.WordSlot, 3);
        QCOMPARE(g.LessonList.mid(12, 2), QByteArray("0b")); // run "0", status "d" - 2
    }

    // The times are in seconds, counted from the judged press. Without a help, a press that comes
    // too soon is blocked but still counted as a written word, so both rows end at 2; after a help
    // no press is counted.
    void pressesOnContinue_data() {
        QTest::addColumn<int>("helps");
        QTest::addColumn<double>("secondAfter");
        QTest::addColumn<PressResult>("second");
        QTest::addColumn<int>("written");
        QTest::newRow("no help, again within 2 s") << 0 << 1.5 << PressResult::Blocked << 2;
        QTest::newRow("no help, again at 2 s") << 0 << 2.0 << PressResult::Judge << 2;
        QTest::newRow("after a help, again within 2 s") << 1 << 1.5 << PressResult::Blocked << 0;
        QTest::newRow("after a help, again at 3 s") << 1 << 3.0 << PressResult::Judge << 0;
    }
    void pressesOnContinue() {
        QFETCH(int, helps);
        QFETCH(double, secondAfter);
        QFETCH(PressResult, second);
        QFETCH(int, written);
        ProgramFolder dir;
        Globals& g = G();
        LessonScreenState s;
        s.WordHelps = helps;
        QCOMPARE(beginCheck(s, 1000.0), PressResult::Judge);
        QVERIFY(g.InputBusy);
        // While the answer is judged every press is dropped, and not counted.
        QCOMPARE(beginCheck(s, 1000.5), PressResult::Ignored);
        QCOMPARE(int(g.WordsWrittenToday), helps == 0 ? 1 : 0);
        // beginCheck raises this flag but does not lower it. Left up, it would make the next press
        // Ignored before the delay could matter.
        g.InputBusy = false;
        QCOMPARE(beginCheck(s, 1000.0 + secondAfter), second);
        QCOMPARE(int(g.WordsWrittenToday), written);
        // A blocked press must leave the flag down, or the press after it would be dropped too.
        QCOMPARE(g.InputBusy, second == PressResult::Judge);
    }

    // Activities fall into three groups: some take the simplified or the stored form with blanks
    // around it, some take the simplified form but not the accented one, and the tables (10) take
    // the simplified form with blanks at either end but not inside.
    void acceptedAnswers_data() {
        QTest::addColumn<int>("activity");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("asStored");
        QTest::addColumn<bool>("right");
        const QByteArray flute = cp("flûte");
        for (int a : {2, 3, 5, 7, 8, 9}) {
            QTest::addRow("activity %d, simplified", a) << a << QByteArray("flute") << flute << true;
            QTest::addRow("activity %d, as in the bank", a) << a << flute << flute << true;
            QTest::addRow("activity %d, blanks around", a) << a << QByteArray(" flute  ") << flute << true;
        }
        for (int a : {1, 4, 6}) {
            QTest::addRow("activity %d, simplified", a) << a << QByteArray("flute") << flute << true;
            QTest::addRow("activity %d, as in the bank", a) << a << flute << flute << false;
            QTest::addRow("activity %d, a place left blank", a) << a << QByteArray("flut ") << flute << false;
        }
        QTest::newRow("tables, trailing blanks") << 10 << QByteArray("flute     ") << flute << true;
        QTest::newRow("tables, a letter sent back from the start") << 10 << QByteArray(" flute    ") << flute << true;
        QTest::newRow("tables, a blank inside") << 10 << QByteArray("fl ute") << flute << false;
        QTest::newRow("tables, a letter too many") << 10 << QByteArray("flutes") << flute << false;
        QTest::newRow("tables, as in the bank") << 10 << flute << flute << false;
        QTest::newRow("case counts") << 3 << QByteArray("Flute") << flute << false;
        // The stored form is itself the simplified one here, so the accented answer matches
        // neither.
        QTest::newRow("resumed lesson: only the simplified form") << 3 << flute << QByteArray("flute") << false;
        // Trimmed, this answer is empty and would equal the empty stored form, so an empty form
        // must not count as a match.
        QTest::newRow("no stored form: empty answer refused") << 3 << QByteArray("  ") << QByteArray() << false;
    }
    void acceptedAnswers() {
        QFETCH(int, activity);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, asStored);
        QFETCH(bool, right);
        QCOMPARE(answerIsRight(activity, answer, "flute", asStored), right);
    }

    // The choice is an index, not a number of helps: the limit falls from 15 to 6 as it goes from
    // 0 to 3.
    void helpLimits_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("limit");
        QTest::newRow("15 fois") << 0 << 15;
        QTest::newRow("11 fois") << 1 << 11;
        QTest::newRow("8 fois") << 2 << 8;
        QTest::newRow("6 fois") << 3 << 6;
    }
    void helpLimits() {
        QFETCH(int, choice);
        QFETCH(int, limit);
        QCOMPARE(helpLimitFor(choice), limit);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc is included after it
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestScoring)
#include "tst_scoring.moc"
