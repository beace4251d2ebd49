/*
 * Checks how a lesson's requests for help turn into envelopes kept or taken from the pupil's
 * total. The settlement is first tried alone on plain numbers, then through applyLessonEnd, which
 * applies it to the pupil's state and moves on to the next activity or keeps the same one for a
 * repetition. The end of such a repeated lesson has its own function and test. Another test takes
 * a total through a pupil file and a lesson end, to see it held within nine digits both times.
 */
#include "testutil.h"

#include "core/data/fields.h"
#include "core/data/pupilfile.h"
#include "core/reports/envelopes.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

class TestEnvelopes : public QObject {
    Q_OBJECT
private slots:
    // In these rows the envelopes are the smaller of the limit and twice the lesson's length. What
    // is kept is envelopes less messages, except that a ten-word lesson with more messages than
    // the limit keeps 0 and is repeated. At most 20 messages are shown. The margin follows the
    // larger of envelopes and messages: 60 up to 10, 30 from 11 to 15, 8 from 16.
    void settlement_data() {
        QTest::addColumn<int>("helps");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("lessonLength");
        QTest::addColumn<int>("envelopes");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("margin");
        QTest::newRow("no message: every envelope kept") << 0 << 8 << 10 << 8 << 8 << false << 0 << 60;
        QTest::newRow("as many messages as envelopes") << 8 << 8 << 10 << 8 << 0 << false << 8 << 60;
        QTest::newRow("one message too many: lesson again") << 9 << 8 << 10 << 8 << 0 << true << 9 << 60;
        // Twice 4 words gives 8 envelopes, below the limit of 11. Ten messages do not pass that
        // limit, so there is no repetition and 8 - 10 = -2 is charged.
        QTest::newRow("4 words at 11: total lowered by 2") << 10 << 11 << 4 << 8 << -2 << false << 10 << 60;
        // Over the limit of 15, yet not repeated: the short lesson pays 10 - 23 = -13 instead. The
        // next row has the same messages in ten words and is repeated at no charge.
        QTest::newRow("23 messages in a short lesson") << 23 << 15 << 5 << 10 << -13 << false << 20 << 8;
        QTest::newRow("23 messages, full allowance") << 23 << 15 << 10 << 15 << 0 << true << 20 << 8;
        QTest::newRow("allowance 6, three messages") << 3 << 6 << 10 << 6 << 3 << false << 3 << 60;
        QTest::newRow("eleven envelopes sit higher") << 0 << 11 << 10 << 11 << 11 << false << 0 << 30;
        QTest::newRow("eleven messages sit higher") << 11 << 15 << 10 << 15 << 4 << false << 11 << 30;
        QTest::newRow("fifteen messages") << 15 << 15 << 10 << 15 << 0 << false << 15 << 30;
        QTest::newRow("sixteen messages: top row") << 16 << 15 << 10 << 15 << 0 << true << 16 << 8;
    }
    void settlement() {
        QFETCH(int, helps);
        QFETCH(int, limit);
        QFETCH(int, lessonLength);
        QFETCH(int, envelopes);
        QFETCH(int, kept);
        QFETCH(bool, repeat);
        QFETCH(int, shown);
        QFETCH(int, margin);
        const EnvelopeSettlement s = settleEnvelopes(helps, limit, lessonLength);
        // The count of messages stays whole even where the number shown stops at 20.
        QCOMPARE(s.messages, helps);
        QCOMPARE(s.envelopes, envelopes);
        QCOMPARE(s.kept, kept);
        QCOMPARE(s.repeat, repeat);
        QCOMPARE(s.shownMessages, shown);
        QCOMPARE(s.topMargin, margin);
    }

    // The total starts at 100 in the test function, so the column total is 100 plus what was kept.
    void lessonEndBookkeeping_data() {
        QTest::addColumn<QByteArray>("helped");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("lessonLength");
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("nextActivity");
        QTest::addColumn<int>("pictureMoves");
        QTest::addColumn<int>("factMoves");
        // Activity 10 is followed by 1, and the hidden picture moves on with that return to the
        // start.
        QTest::newRow("no message after activity 10") << QByteArray() << 8 << 10 << 10 << 108 << false << 1 << 1 << 0;
        QTest::newRow("too many messages: same activity again")
            << QByteArray("012345678") << 8 << 10 << 5 << 100 << true << 5 << 0 << 0;
        // Repeated slots count each time: ten helps against 2 * 4 = 8 envelopes, so 100 - 2 = 98.
        // Going from activity 5 to 6 moves the fun fact.
        QTest::newRow("short lesson pays from the total") << QByteArray("0011223300") << 11 << 4 << 5 << 98 << false << 6
                                                          << 0 << 1;
    }
    void lessonEndBookkeeping() {
        QFETCH(QByteArray, helped);
        QFETCH(int, limit);
        QFETCH(int, lessonLength);
        QFETCH(int, activity);
        QFETCH(int, total);
        QFETCH(bool, repeat);
        QFETCH(int, nextActivity);
        QFETCH(int, pictureMoves);
        QFETCH(int, factMoves);
        Globals g;
        g.HelpedSlots = helped;
        g.HelpLimit = qint16(limit);
        g.LessonLength = qint16(lessonLength);
        g.CurrentActivity = qint16(activity);
        g.EnvelopeTotal = 100;
        g.LessonsToday = 2;
        g.LessonWordsDone = qint16(lessonLength);
        g.RepeatLesson = true; // left from a previous repetition: decided afresh
        g.HiddenPictureIndex = 4;
        g.FunFactIndex = 9;
        const EnvelopeSettlement s = applyLessonEnd(g);
        QCOMPARE(s.messages, int(helped.size()));
        QCOMPARE(g.EnvelopeTotal, total);
        QCOMPARE(s.kept, total - 100);
        QCOMPARE(g.RepeatLesson, repeat);
        QCOMPARE(int(g.CurrentActivity), nextActivity);
        QCOMPARE(int(g.HiddenPictureIndex), 4 + pictureMoves);
        QCOMPARE(int(g.FunFactIndex), 9 + factMoves);
        // The lesson is counted, and its words and helps are cleared, even when it must be
        // repeated.
        QCOMPARE(int(g.LessonsToday), 3);
        QCOMPARE(int(g.LessonWordsDone), 0);
        QVERIFY(g.HelpedSlots.isEmpty());
    }

    // A total read from a pupil file may be anything the file holds: the largest 32-bit number
    // must not overflow when a lesson adds to it, nor a total pushed far down wrap round.
    void totalsFromAFileStayWithinNineDigits_data() {
        QTest::addColumn<qint64>("inFile");
        QTest::addColumn<int>("helps");
        QTest::addColumn<qint64>("read");
        QTest::addColumn<qint64>("after");
        QTest::newRow("an ordinary total") << qint64(1234) << 3 << qint64(1234) << qint64(1239);
        QTest::newRow("the largest 32-bit number") << qint64(2147483647) << 0 << qint64(999999999)
                                                   << qint64(999999999);
        // 999999995 + 8 would be 1000000003, ten digits, so the total stops at 999999999.
        QTest::newRow("just under the limit") << qint64(999999995) << 0 << qint64(999999995) << qint64(999999999);
        QTest::newRow("far below zero, lowered again") << qint64(-2147483647) << 20 << qint64(-999999999)
                                                       << qint64(-999999999);
    }
    void totalsFromAFileStayWithinNineDigits() {
        QFETCH(qint64, inFile);
        QFETCH(int, helps);
        QFETCH(qint64, read);
        QFETCH(qint64, after);
        Globals pupil;
        pupil.FirstName = "MARIE";
        pupil.LastName = "DUBE";
        setNewPupilRecord(pupil, pupil);
        QList<QByteArray> lines = pupilFileBytes(pupil).split('\n');
        // Splitting at the line feed leaves the carriage return on each line, so the replacement
        // must bring its own.
        lines[11] = formatNumber(inFile) + '\r'; // line 12: the total
        const QByteArray file = lines.join('\n');
        Globals& g = G();
        QVERIFY(parsePupilFile(file, g, false).ok());
        QCOMPARE(qint64(g.EnvelopeTotal), read);
        // A lesson of 8 words at the limit 8: 8 envelopes less the helps, or fewer than 8 words
        // and more helps than envelopes, which lowers the total.
        g.HelpLimit = 8;
        // Twenty helps in a full lesson would mean a repetition and leave the total alone. Two
        // words make it a short one, which does lower the total.
        g.LessonLength = helps > 8 ? 2 : 8;
        g.HelpedSlots = QByteArray(helps, '0');
        applyLessonEnd(g);
        QCOMPARE(qint64(g.EnvelopeTotal), after);
    }

    // The three helps of the repetition are cleared without being charged: the total stays at 40
    // while activity and fun fact each move on by one.
    void endOfARepeatedLesson() {
        Globals g;
        g.RepeatLesson = true;
        g.LessonWordsDone = 10;
        g.HelpedSlots = "127";
        g.CurrentActivity = 5;
        g.FunFactIndex = 9;
        g.EnvelopeTotal = 40;
        endRepeatedLesson(g);
        QVERIFY(!g.RepeatLesson);
        QCOMPARE(int(g.LessonWordsDone), 0);
        QVERIFY(g.HelpedSlots.isEmpty());
        QCOMPARE(int(g.CurrentActivity), 6);
        QCOMPARE(int(g.FunFactIndex), 10);
        QCOMPARE(g.EnvelopeTotal, 40);
    }
};

QTEST_GUILESS_MAIN(TestEnvelopes)
#include "tst_envelopes.moc"
