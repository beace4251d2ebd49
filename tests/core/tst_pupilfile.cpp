/*
 * Checks the pupil file from both ends: the names given to files and group folders, the bytes
 * written, and what is read back from good, damaged and missing files. Most round trips fill a
 * Globals through fillSamplePupil, turn it into bytes with pupilFileBytes and parse those into a
 * fresh Globals, so nothing of the first can pass for something read. The writePupilFile tests
 * work on the shared record G() instead, which must be filled before the call, and answer its
 * Retry/Cancel question through hooks().
 */
#include "testutil.h"

#include "core/data/pupilfile.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

namespace {
// The order matters: a fresh Globals has an empty WordProgress, so setNewPupilRecord must run
// before bytes such as 5999 are set by index. The sample values go in after it.
void fillSamplePupil(Globals& g) {
    g.FirstName = cp("MARIE");
    g.LastName = cp("DUBÉ");
    setNewPupilRecord(g, g);
    g.LessonWordsDone = 4;
    g.CurrentActivity = 6;
    g.PupilOptionalWords = true;
    // A record is five bytes, the fourth being the word's state: 'd' in the first, 0xC8 (200,
    // acquired) in the second. The literal is split because a hex escape swallows every hex digit
    // after it: "\xf99" would read as one escape.
    g.LessonList = QByteArray("4W9di") + QByteArray("2\xf9" "9\xc8" "e", 5); // two records, one acquired
    g.PupilActivities = "AF";
    g.LevelFrom = 3;
    g.LevelTo = 5;
    g.PupilLongDisplay = true;
    g.HiddenPictureIndex = 47;
    g.FunFactIndex = 12;
    g.EnvelopeTotal = 123456;
    g.WordProgress[437] = 'c';
    g.WordProgress[5999] = char(200);
    g.LevelsChosen[3] = '1';
    g.RepeatLesson = true;
    g.HelpedSlots = "0312";
    g.SlotRecordPos[0] = 0;
    g.SlotSentence[0] = cp("Il a mis sa (flûte), son livre et sa gomme dans le sac.");
    g.SlotWord[0] = cp("flute");
}
} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// it is named after.
class TestPupilFile : public QObject {
    Q_OBJECT
private slots:
    void fileNames_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<QByteArray>("name");
        // The expected names show their parts: MAR from the first name, CY derived, DUB from the
        // last name, then a derived extension. A short first name gives fewer letters, as in AL,
        // A7, ROY, and the apostrophe of O'Neil is skipped, giving ONE.
        QTest::newRow("Marie Dubé") << cp("Marie") << cp("Dubé") << QByteArray("MARCYDUB.CAJ");
        QTest::newRow("hyphen and apostrophe") << cp("Jean-Luc") << cp("O'Neil") << QByteArray("JEAD2ONE.C7M");
        QTest::newRow("two-letter name") << cp("Al") << cp("Roy") << QByteArray("ALA7ROY.CQF");
        QTest::newRow("accents outside the folding list") << cp("Zoé") << cp("Ëlle") << QByteArray("ZOECELLE.BXG");
        QTest::newRow("capitals as typed on the card") << cp("MARIE") << cp("DUBÉ") << QByteArray("MARCYDUB.CAJ");
        // Only the first 24 characters count: the tail "ZZZ" changes nothing.
        QTest::newRow("longer than 24") << cp("ABCDEFGHIJKLMNOPQRSTUVWXZZZ") << cp("Li")
                                        << studentFileName(cp("ABCDEFGHIJKLMNOPQRSTUVWX"), cp("Li"));
    }
    void fileNames() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, last);
        QFETCH(QByteArray, name);
        QCOMPARE(studentFileName(first, last), name);
    }

    void groupFolders() {
        // One digit is padded to two; two digits stay as they are.
        QCOMPARE(groupFolderName("7"), QByteArray("mots#07"));
        QCOMPARE(groupFolderName("12"), QByteArray("mots#12"));
        QCOMPARE(groupFolderName("0"), QByteArray("mots#00"));
    }

    void sixtyFourLinesReadBackIdentically() {
        ProgramFolder dir;
        fillSamplePupil(G());
        const QString path = dir.folder() + "MARCYDUB.CAJ";
        QVERIFY(writePupilFile(path));
        const QByteArray bytes = readBytes(dir.path("MARCYDUB.CAJ"));
        QCOMPARE(bytes, pupilFileBytes(G()));
        QCOMPARE(bytes.count("\r\n"), 64);
        // Splitting at '\n' leaves the '\r' on each line, and the indexes count from zero. A
        // number ends with a space, and one that is not negative also starts with a space where
        // the minus sign would stand.
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines[2], QByteArray(" 4 \r"));
        QCOMPARE(lines[4], QByteArray("-1 \r"));
        QCOMPARE(lines[11], QByteArray(" 123456 \r"));
        QCOMPARE(lines[34], QByteArray(" 0 \r"));
        QCOMPARE(lines[37], QByteArray("-1 \r"));

        Globals back;
        QVERIFY(parsePupilFile(bytes, back, false).ok());
        // Writing the parsed record again catches a line that was read wrongly. A field that both
        // writer and reader skipped would go unnoticed here, hence the direct comparisons below.
        QCOMPARE(pupilFileBytes(back), bytes);
        QCOMPARE(back.SlotWordAsStored[0], cp("flute"));
        QCOMPARE(back.SlotSentence[0], G().SlotSentence[0]);
        QCOMPARE(back.LessonList, G().LessonList);
        QCOMPARE(back.EnvelopeTotal, 123456);
    }

    // Lesson lists longer than 32 767 characters exist (a pupil who loads many levels): their
    // slot offsets are written and read back whole.
    void slotOffsetsPastSixteenBitsReadBack() {
        Globals g;
        fillSamplePupil(g);
        g.LessonList = QByteArray(40000, 'x');
        // Both offsets are multiples of five, so they stand on records; 39995 is the last one in
        // 40000 bytes. Squeezed into a signed 16-bit number, 32950 would come back as -32586.
        g.SlotRecordPos[0] = 32950;
        g.SlotRecordPos[9] = 39995;
        Globals back;
        QVERIFY(parsePupilFile(pupilFileBytes(g), back, false).ok());
        QCOMPARE(int(back.SlotRecordPos[0]), 32950);
        QCOMPARE(int(back.SlotRecordPos[9]), 39995);
    }

    void namesOnlyStopsAfterTheNames() {
        Globals g;
        fillSamplePupil(g);
        Globals back;
        QVERIFY(parsePupilFile(pupilFileBytes(g), back, true).ok());
        QCOMPARE(back.LastName, cp("DUBÉ"));
        // Progress stands on a later line than the names, so an empty string shows that reading
        // stopped before it.
        QVERIFY(back.WordProgress.isEmpty());
    }

    // The three yes/no lines (optional words, display time, repeated lesson): 0 is no, any other
    // number yes, written back as -1.
    void aFlagIsZeroOrYes_data() {
        QTest::addColumn<QByteArray>("inFile");
        QTest::addColumn<bool>("taken");
        QTest::newRow("-1") << QByteArray("-1 \r") << true;
        QTest::newRow("0") << QByteArray(" 0 \r") << false;
        QTest::newRow("1") << QByteArray(" 1 \r") << true;
        QTest::newRow("300") << QByteArray(" 300 \r") << true;
        QTest::newRow("-5") << QByteArray("-5 \r") << true;
    }
    void aFlagIsZeroOrYes() {
        QFETCH(QByteArray, inFile);
        QFETCH(bool, taken);
        Globals g;
        fillSamplePupil(g);
        QList<QByteArray> lines = pupilFileBytes(g).split('\n');
        // Indexes from zero, so these are the fifth, ninth and sixteenth lines. Each replacement
        // carries its own '\r', which lets join('\n') restore the line ends.
        for (int line : {4, 8, 15}) lines[line] = inFile;
        Globals back;
        QVERIFY(parsePupilFile(lines.join('\n'), back, false).ok());
        QCOMPARE(back.PupilOptionalWords, taken);
        QCOMPARE(back.PupilLongDisplay, taken);
        QCOMPARE(back.RepeatLesson, taken);
        // The original record takes the expected flags, so the comparison covers the whole file:
        // 300 and -5 must both come out as -1, with every other line unchanged.
        g.PupilOptionalWords = g.PupilLongDisplay = g.RepeatLesson = taken;
        const QByteArray again = pupilFileBytes(back);
        QCOMPARE(again, pupilFileBytes(g));
        QCOMPARE(again.split('\n')[8], QByteArray(taken ? "-1 \r" : " 0 \r"));
    }

    // A damaged file says on which line its fault lies, and hands back what came before it.
    void damagedFilesSayWhichLine_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        Globals g;
        fillSamplePupil(g);
        const QByteArray good = pupilFileBytes(g);
        QTest::newRow("cut after twenty lines") << good.split('\n').mid(0, 20).join('\n') + "\n" << 21;
        QTest::newRow("text where a number stands") << QByteArray(good).replace(" 4 \r\n", "quatre\r\n") << 3;
        QTest::newRow("progress string too short")
            << QByteArray(good).replace(g.WordProgress + "\r\n", g.WordProgress.left(5000) + "\r\n") << 14;
        QTest::newRow("names only") << QByteArray("MARIE\r\nDUBE\r\n") << 3;
    }
    void damagedFilesSayWhichLine() {
        QFETCH(QByteArray, bytes);
        ProgramFolder dir;
        QVERIFY(writeBytes(dir.path("X.ABC"), bytes));
        QFETCH(int, line);
        const FileRead<PupilRecord> read = readPupilFile(dir.folder() + "X.ABC", false);
        QCOMPARE(read.failure, ReadFailure::Damaged);
        QCOMPARE(read.damagedLine, line);
        QCOMPARE(read.record.FirstName, QByteArray("MARIE"));
    }

    void aMissingFileCannotBeOpened() {
        ProgramFolder dir;
        G().FirstName = "PAUL";
        const FileRead<PupilRecord> read = readPupilFile(dir.folder() + "NOBODY.XYZ", false, G());
        QCOMPARE(read.failure, ReadFailure::CannotOpen);
        QCOMPARE(read.record.FirstName, QByteArray("PAUL")); // what it was read over
    }

    void unwritableFolderAsksRetryThenCancel() {
        ProgramFolder dir;
        fillSamplePupil(G());
        QStringList asked;
        int answers = 0;
        hooks().askRetry = [&](const QByteArray& text) {
            asked << fromCp1252(text);
            // The first call gives 1 < 2, so Retry; the second gives 2 < 2, so Cancel. The folder
            // "absent" is never made, so both attempts fail and the question comes exactly twice.
            return ++answers < 2; // Retry once, then Cancel
        };
        QVERIFY(!writePupilFile(dir.folder() + "absent/MARCYDUB.CAJ"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0], QString::fromUtf8("Impossible d'écrire sur le disque."));
    }

    void retryAfterTheFolderAppearsSaves() {
        ProgramFolder dir;
        fillSamplePupil(G());
        // mkdir returns true when it makes the folder, which counts as Retry, and the second
        // attempt succeeds. Asked again, it would return false because the folder exists, so the
        // test cannot loop.
        hooks().askRetry = [&](const QByteArray&) { return QDir(dir.path()).mkdir("late"); };
        QVERIFY(writePupilFile(dir.folder() + "late/MARCYDUB.CAJ"));
        QCOMPARE(readBytes(dir.path("late/MARCYDUB.CAJ")), pupilFileBytes(G()));
    }

    void aRecordWithoutLastNameIsNeverWritten() {
        ProgramFolder dir;
        fillSamplePupil(G());
        G().LastName.clear();
        // The result is left unchecked: the rule tested is only that no file appears.
        writePupilFile(dir.folder() + "X.ABC");
        QVERIFY(!QFile::exists(dir.path("X.ABC")));
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPupilFile)
#include "tst_pupilfile.moc"
