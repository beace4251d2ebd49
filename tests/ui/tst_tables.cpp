// The tables played through the real lesson screen on the manual clock: each word's pool of 15
// tiles, tiles sent up into the word's row and back, right words staying in the tables, and the
// pupil's file.
#include "activityplay.h"

#include "core/lesson/presentation.h"
#include "ui/reports/congratulations.h"

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// The tiles of a word written in its row, letter by letter.
QByteArray writtenInRow(Tables* tables, int slot) {
    QByteArray row;
    for (int p = 1; p <= kPoolSize; ++p) {
        char letter = ' ';
        for (int c = 0; c < kPoolSize; ++c) {
            const int i = 15 * slot + c;
            if (tables->tile(i) && tables->tile(i)->isVisible() &&
                tables->tilePlace(i) == tableRowPlace(slot, p))
                letter = tables->tileLetter(i);
        }
        row += letter;
    }
    return trimRightBlanks(row);
}

} // namespace

class TestTables : public QObject {
    Q_OBJECT
  private slots:
    // A whole lesson: the pool of each word, tiles sent up and back, a letter too many judged
    // wrong, a letter taken back from the start of the row, and the words staying in the tables.
    void wholeLesson() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("J");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        h.main()->show();
        Tables* tables = activityOf<Tables>(lesson);
        QVERIFY(tables);
        Globals& g = G();
        QCOMPARE(int(g.LessonLength), 10);

        // "chat": its letters and the first common ones; the hint already in the row.
        QByteArray pool;
        for (int c = 0; c < kPoolSize; ++c) {
            QVERIFY(tables->tile(c)->isVisible());
            pool += tables->tileLetter(c);
        }
        QCOMPARE(pool, cp("chatestdrémnoaè"));
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("c") + QByteArray(3 + 15, ' '));
        QCOMPARE(writtenInRow(tables, 0), QByteArray("c"));
        QVERIFY(clickTiles(lesson, "hat"));
        QCOMPARE(writtenInRow(tables, 0), QByteArray("chat"));
        pressContinue(h, lesson);
        QCOMPARE(lesson->state().WordSlot, 1);
        // The unused tiles of the pool go; the word stays.
        for (int c = 0; c < kPoolSize; ++c)
            QCOMPARE(tables->tile(c)->isVisible(), c < 4);
        QCOMPARE(writtenInRow(tables, 0), QByteArray("chat"));

        // "chien": a letter too many is wrong; a letter taken from the middle leaves a blank that
        // the next tile fills first.
        QVERIFY(clickTiles(lesson, "hiens"));
        QCOMPARE(writtenInRow(tables, 1), QByteArray("chiens"));
        pressContinue(h, lesson);
        QVERIFY(h.screen<MessagePanel>());
        QVERIFY(waitForPanel(h));
        const int s = rowTile(lesson, 6);
        clickTile(lesson, s);
        QCOMPARE(tables->tilePlace(s), poolPlace(1, s % 15));
        const int i = rowTile(lesson, 3);
        clickTile(lesson, i);
        QCOMPARE(writtenInRow(tables, 1), QByteArray("ch en"));
        QCOMPARE(lesson->state().AnswerLetters.left(6), QByteArray("ch en "));
        QVERIFY(clickTiles(lesson, "i"));
        QCOMPARE(writtenInRow(tables, 1), QByteArray("chien"));
        pressContinue(h, lesson);
        QCOMPARE(lesson->state().WordSlot, 2);

        // "lune": the hint taken back, a common letter in the first place, the word after it; the
        // first letter taken back leaves the word one place along: it still reads "lune".
        clickTile(lesson, rowTile(lesson, 1));
        QVERIFY(clickTiles(lesson, "s"));
        QVERIFY(clickTiles(lesson, "lune"));
        QCOMPARE(writtenInRow(tables, 2), QByteArray("slune"));
        clickTile(lesson, rowTile(lesson, 1));
        QCOMPARE(writtenInRow(tables, 2), QByteArray(" lune"));
        pressContinue(h, lesson);
        QCOMPARE(lesson->state().WordSlot, 3);

        for (int k = 3; k < 10; ++k) {
            const QByteArray word = lessonWord(k);
            QVERIFY(clickTiles(lesson, word.mid(hintLetters(word).size())));
            pressContinue(h, lesson);
        }
        QVERIFY(lesson->lessonOver());
        // Both tables hold the lesson's words.
        for (int k = 0; k < 10; ++k)
            QCOMPARE(trimBlanks(writtenInRow(tables, k)), lessonWord(k));
        QVERIFY(h.runUntil([&] { return h.screen<Congratulations>() != nullptr; }));
        quitProgram();
        const Globals saved = h.savedPupil();
        for (int k = 0; k < 10; ++k)
            QCOMPARE(int(code(saved.WordProgress[k])), k == 1 ? 99 : 200);
        QCOMPARE(int(saved.CurrentActivity), 1);
    }

    // A lesson resumed after six words: five in the left table, the sixth in the right one's
    // first row, the seventh asked in its second row. Tiles of written words do not move.
    void resumedAfterSixWords() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("J", 10, [](Globals& g) {
            for (int k = 0; k < 10; ++k) {
                g.SlotRecordPos[k] = qint16(5 * k);
                g.SlotWord[k] = lessonWord(k);
                g.SlotWordAsStored[k] = lessonWord(k);
                g.SlotSentence[k] = "Voici le (" + lessonWord(k) + ") du jour.";
            }
            g.LessonWordsDone = 6;
        });
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        Tables* tables = activityOf<Tables>(lesson);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(writtenInRow(tables, k), lessonWord(k));
        QCOMPARE(tableRowPlace(5, 1), (DesignPoint{365, 13}));
        QCOMPARE(tables->tilePlace(15 * 5), (DesignPoint{365, 13}));
        QCOMPARE(tables->tilePlace(15 * 6), tableRowPlace(6, 1)); // the hint "m"
        QCOMPARE(lesson->state().WordSlot, 6);
        QCOMPARE(writtenInRow(tables, 6), QByteArray("m"));

        // Another word's tile, and tiles while the engine works, stay where they are.
        clickTile(lesson, 0);
        QCOMPARE(tables->tilePlace(0), tableRowPlace(0, 1));
        G().InputBusy = true;
        const int a = poolTile(lesson, 'a');
        clickTile(lesson, a);
        QVERIFY(inPool(tables->tilePlace(a).y));
        G().InputBusy = false;
        clickTile(lesson, a);
        QCOMPARE(tables->tilePlace(a), tableRowPlace(6, 2));
    }
};

QTEST_MAIN(TestTables)
#include "tst_tables.moc"
