// "Les ballons" and "Les canards" played through the real lesson screen.
#include "typingplay.h"

#include "core/activities/strips.h"
#include "ui/common/picturebox.h"

#include <QPainter>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// The column of place p as the surface shows it.
QImage column(LessonScreen* lesson, Strips* strips, int place) {
    return lesson->surface().copy(strips->placeRect(place));
}

bool placeEmpty(LessonScreen* lesson, Strips* strips, int place) {
    const QRect r = strips->placeRect(place);
    return column(lesson, strips, place) ==
           strips->emptyStrip().copy(r.translated(-strips->stripRect().topLeft()));
}

// Places 1..n hold a letter, the rest of the row is empty.
bool rowShows(LessonScreen* lesson, Strips* strips, int n) {
    const int places = LessonScreen::answerLimit(answerBoxOf(lesson));
    for (int p = 1; p <= places; ++p)
        if (placeEmpty(lesson, strips, p) != (p > n)) return false;
    return true;
}

QImage stripOnScreen(LessonScreen* lesson, Strips* strips) {
    return lesson->surface().copy(strips->stripRect());
}

// The strip as a fresh drawing of `text` leaves it: the box emptied, then set to the text.
QImage drawnAfresh(ProgramHarness& h, LessonScreen* lesson, Strips* strips, const QString& text) {
    TextBox* box = answerBoxOf(lesson);
    const QString kept = box->text();
    box->setText(text);
    h.runUntil([&] { return !strips->animating() && strips->shownLetters() == toCp1252(text); });
    const QImage shot = stripOnScreen(lesson, strips);
    box->setText(kept);
    h.runUntil([&] { return !strips->animating() && strips->shownLetters() == toCp1252(kept); });
    return shot;
}

} // namespace

class TestStrips : public QObject {
    Q_OBJECT
  private slots:
    // A whole lesson of each: the hint drawn, letters typed at the end and inside the word,
    // erased at either side, typed over a selection; a wrong word helped; every right word flying
    // or swimming away; the lesson ending on the congratulations with the pupil's file kept.
    void wholeLesson_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<double>("scale");
        QTest::newRow("balloons, 1024 x 768") << QByteArray("E") << 1.6;
        QTest::newRow("ducks, 1024 x 768") << QByteArray("H") << 1.6;
        QTest::newRow("balloons, 640 x 480") << QByteArray("E") << 1.0;
        QTest::newRow("ducks, 1.25") << QByteArray("H") << 1.25;
    }
    void wholeLesson() {
        QFETCH(QByteArray, activities);
        QFETCH(double, scale);
        const int n = activities[0] - 64;
        LessonHarness h;
        QVERIFY(h.startProgram());
        G().ScaleFactor = G().DrawScale = float(scale);
        h.signIn(activities);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        auto* strips = activityOf<Strips>(lesson);
        QVERIFY(strips);
        Globals& g = G();
        QCOMPARE(int(g.LessonLength), 10);
        QCOMPARE(strips->stripRect(),
                 rectPx(0, n == 5 ? 0 : 293, 640, n == 5 ? 72 : 56).intersected(lesson->rect()));
        if (n == 5) {
            QVERIFY(strips->garland()->isVisible());
            QCOMPARE(strips->garland()->geometry(), rectPx(-38, 72, 714, 41));
        } else {
            QCOMPARE(lesson->Shape2[0]->geometry(), rectPx(-10, 350, 680, 150));
            QCOMPARE(lesson->Shape2[0]->fill(), QColor(0, 0, 255));
        }
        QVERIFY(readyToType(h, lesson));

        // "chat" in a box of 7: places from 172.
        TextBox* box = answerBoxOf(lesson);
        QCOMPARE(lesson->state().AnswerLeft, 172);
        QCOMPARE(strips->shownLetters(), QByteArray("c"));
        QVERIFY(rowShows(lesson, strips, 1));
        typeInto(h, lesson, QStringLiteral("hat"));
        QCOMPARE(strips->shownLetters(), QByteArray("chat"));
        QVERIFY(rowShows(lesson, strips, 4));
        const QImage chat = stripOnScreen(lesson, strips);

        // Inside the word: the rest makes room, then the letter shows.
        box->setCursorPosition(1);
        typeInto(h, lesson, QStringLiteral("x"));
        QCOMPARE(box->text(), QStringLiteral("cxhat"));
        QCOMPARE(strips->shownLetters(), QByteArray("cxhat"));
        QVERIFY(rowShows(lesson, strips, 5));
        // Erased again: the gap closes and the row is as before.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("chat"));
        QCOMPARE(strips->shownLetters(), QByteArray("chat"));
        QCOMPARE(stripOnScreen(lesson, strips), chat);
        // Erasing before the start or after the end does nothing.
        box->setCursorPosition(0);
        QTest::keyClick(box, Qt::Key_Backspace);
        box->end(false);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(stripOnScreen(lesson, strips), chat);
        // The erase-right key.
        box->setCursorPosition(1);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(strips->shownLetters(), QByteArray("cat"));
        QVERIFY(rowShows(lesson, strips, 3));
        // Typing over a selection of two letters: the row is drawn again from the box.
        box->setSelection(1, 2);
        typeInto(h, lesson, QStringLiteral("o"));
        QVERIFY(h.runUntil([&] { return !strips->animating() && strips->shownLetters() == "co"; }));
        QCOMPARE(box->text(), QStringLiteral("co"));
        QVERIFY(rowShows(lesson, strips, 2));
        QCOMPARE(stripOnScreen(lesson, strips), drawnAfresh(h, lesson, strips, QStringLiteral("co")));
        // A full box refuses the key before anything is drawn.
        box->end(false);
        typeInto(h, lesson, QStringLiteral("abcdef"));
        QCOMPARE(box->text(), QStringLiteral("coabcde"));
        QCOMPARE(strips->shownLetters(), QByteArray("coabcde"));
        QVERIFY(rowShows(lesson, strips, 7));

        // A wrong answer: the help, and the row still shows the answer to correct.
        enter(h, lesson);
        QVERIFY(h.screen<MessagePanel>());
        QVERIFY(waitForPanel(h));
        QVERIFY(readyToType(h, lesson));
        QCOMPARE(strips->shownLetters(), QByteArray("coabcde"));
        box->selectAll();
        typeInto(h, lesson, QStringLiteral("chat"));
        QVERIFY(readyToType(h, lesson));
        QCOMPARE(stripOnScreen(lesson, strips), chat);

        // Right: away it goes, and the next word's hint is drawn on an empty strip.
        enter(h, lesson);
        QVERIFY(h.runUntil([&] { return lesson->state().WordSlot == 1 && !g.InputBusy; }));
        QVERIFY(readyToType(h, lesson));
        QCOMPARE(strips->shownLetters(), QByteArray("c"));
        QVERIFY(rowShows(lesson, strips, 1));

        for (int k = 1; k < 10; ++k)
            QVERIFY2(typeWordRight(h, lesson), qPrintable(QString::number(k)));
        QVERIFY(lesson->lessonOver());
        QCOMPARE(stripOnScreen(lesson, strips), strips->emptyStrip());
        QVERIFY(reachCongratulations(h));
        QCOMPARE(int(g.WordsRightToday), 9);
        checkSavedProgress(h, 10, 0, n + 1);
    }

    // Balloons: colours alternate by place, odd places float 8 higher; ducks rise whole.
    void lettersStandWhereTheyShould() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("E");
        LessonScreen* lesson = h.openLesson();
        auto* strips = activityOf<Strips>(lesson);
        QVERIFY(readyToType(h, lesson));
        typeInto(h, lesson, QStringLiteral("h"));
        QVERIFY(readyToType(h, lesson));
        const QImage& s = lesson->surface();
        // The topmost balloon pixel of each place: odd places 8 higher.
        const auto top = [&](int place) {
            const QRect r = strips->placeRect(place);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (QColor(s.pixel(x, y)) != QColor(192, 192, 192)) return y;
            return -1;
        };
        QCOMPARE(top(1), top(2) - px(8));
        // Red at even places, blue at odd ones.
        const QPoint middle1 = strips->placeRect(1).topLeft() + QPoint(8, 25);
        const QPoint middle2 = strips->placeRect(2).topLeft() + QPoint(8, 33);
        QVERIFY(QColor(s.pixel(middle1)).blue() > QColor(s.pixel(middle1)).red());
        QVERIFY(QColor(s.pixel(middle2)).red() > QColor(s.pixel(middle2)).blue());
        // The string hangs from the strip's bottom.
        QCOMPARE(QColor(s.pixel(ptPx(lesson->state().AnswerLeft + 24, 70))), QColor(Qt::black));
    }

    // With a full row of 15, erasing a letter inside leaves nothing of the old last letter behind
    // at the row's end.
    void fullRowClosesCleanly_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::newRow("balloons") << QByteArray("E");
        QTest::newRow("ducks") << QByteArray("H");
    }
    void fullRowClosesCleanly() {
        QFETCH(QByteArray, activities);
        LessonHarness h;
        QList<QByteArray> sentences = lessonSentences();
        sentences[0] = "Voici la (photographie) du jour.";
        QVERIFY(h.startProgram(sentences));
        h.signIn(activities);
        LessonScreen* lesson = h.openLesson();
        auto* strips = activityOf<Strips>(lesson);
        QVERIFY(readyToType(h, lesson));
        QCOMPARE(lesson->state().AnswerLeft, 4);
        typeInto(h, lesson, QStringLiteral("otographieabc"));
        QCOMPARE(answerBoxOf(lesson)->text().size(), 15);
        QVERIFY(rowShows(lesson, strips, 15));
        answerBoxOf(lesson)->setCursorPosition(2);
        QTest::keyClick(answerBoxOf(lesson), Qt::Key_Backspace);
        QCOMPARE(strips->shownLetters(), QByteArray("potographieabc"));
        QVERIFY(rowShows(lesson, strips, 14));
        QVERIFY(placeEmpty(lesson, strips, 15));
    }

    // A palette letter inside the word makes room like a typed one; œ and ù are there.
    void paletteLetterInsideTheWord() {
        LessonHarness h;
        QList<QByteArray> sentences = lessonSentences();
        sentences[0] = cp("Mon (cœur) bat.");
        QVERIFY(h.startProgram(sentences));
        h.signIn("H");
        LessonScreen* lesson = h.openLesson();
        auto* strips = activityOf<Strips>(lesson);
        QVERIFY(readyToType(h, lesson));
        typeInto(h, lesson, QStringLiteral("ur"));
        answerBoxOf(lesson)->setCursorPosition(1);
        QTest::mouseClick(lesson->Label1[130], Qt::LeftButton);
        QCOMPARE(answerBoxOf(lesson)->text(), QString::fromUtf8("cœur"));
        QCOMPARE(answerBoxOf(lesson)->cursorPosition(), 2);
        QVERIFY(readyToType(h, lesson));
        QCOMPARE(strips->shownLetters(), cp("cœur"));
        // The ducks do not depend on their place: the row is exactly a fresh drawing of the word.
        QCOMPARE(stripOnScreen(lesson, strips), drawnAfresh(h, lesson, strips, QString::fromUtf8("cœur")));
        enter(h, lesson);
        QVERIFY(h.runUntil([&] { return lesson->state().WordSlot == 1; }));
        QCOMPARE(int(G().WordsRightToday), 1);
    }

    // A redraw of the screen draws the pupil's letters again on an emptied strip.
    void repaintKeepsTheAnswer() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("E");
        LessonScreen* lesson = h.openLesson();
        auto* strips = activityOf<Strips>(lesson);
        QVERIFY(readyToType(h, lesson));
        typeInto(h, lesson, QStringLiteral("ha"));
        QVERIFY(readyToType(h, lesson));
        const QImage cha = stripOnScreen(lesson, strips);
        {
            QPainter p(&lesson->surface());
            p.fillRect(strips->stripRect(), Qt::black);
        }
        G().RepaintPending = true;
        lesson->repaint();
        QVERIFY(h.runUntil([] { return !G().RepaintPending; }));
        h.runUntil([] { return false; }, 20); // the redraw runs after the paint
        QVERIFY(readyToType(h, lesson));
        QCOMPARE(answerBoxOf(lesson)->text(), QStringLiteral("cha"));
        QCOMPARE(stripOnScreen(lesson, strips), cha);
    }

    // Keys pressed while a letter is being drawn wait for it, then go in order through the same
    // path as keys at rest: a letter, the erase key that takes it back, a palette letter.
    void keysDuringALetterWaitForIt() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("E");
        LessonScreen* lesson = h.openLesson();
        auto* strips = activityOf<Strips>(lesson);
        QVERIFY(readyToType(h, lesson));
        TextBox* box = answerBoxOf(lesson);
        bool tried = false;
        h.clock.atAdvance(2, [&] {
            tried = true;
            typeText(box, QStringLiteral("z"));
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::mouseClick(lesson->Label1[119], Qt::LeftButton);
            QCOMPARE(lesson->keysWaiting(), 3);
        });
        typeInto(h, lesson, QStringLiteral("h"));
        QVERIFY(tried);
        QVERIFY(readyToType(h, lesson));
        QCOMPARE(box->text(), QString::fromUtf8("châ"));
        QCOMPARE(strips->shownLetters(), cp("châ"));
        QCOMPARE(stripOnScreen(lesson, strips), drawnAfresh(h, lesson, strips, QString::fromUtf8("châ")));
    }
};

QTEST_MAIN(TestStrips)
#include "tst_strips.moc"
