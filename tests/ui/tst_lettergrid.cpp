#include "lessonplay.h"

#include "core/activities/funfacts.h"
#include "core/lesson/presentation.h"
#include "ui/reports/congratulations.h"

#include <QPointer>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

int hiddenCount(LetterGrid* grid) {
    int n = 0;
    for (FieldItem* item : grid->items())
        n += item->isHidden() ? 1 : 0;
    return n;
}

// Ten complete slots of the ten words, as a lesson interrupted after `done` words left them.
void interruptedAfter(Globals& g, int done) {
    for (int k = 0; k < 10; ++k) {
        g.SlotRecordPos[k] = qint16(5 * k);
        g.SlotWord[k] = lessonWord(k);
        g.SlotWordAsStored[k] = lessonWord(k);
        g.SlotSentence[k] = "Voici le (" + lessonWord(k) + ") du jour.";
    }
    g.LessonWordsDone = qint16(done);
}

struct ClosingMove {
    int leaveY;
    double wait;
};
ClosingMove closingOf(int activity) {
    return activity == 6 ? ClosingMove{-50, 10.0} : ClosingMove{490, 3.0};
}

} // namespace

class TestLetterGrid : public QObject {
    Q_OBJECT
  private slots:
    // A whole lesson played with the mouse: right words, a wrong word corrected after the help
    // message, the pictures or fact uncovered bit by bit, the farewell animation, and the pupil's
    // progress as his file keeps it.
    void wholeLessonByClicks_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::newRow("the hidden drawing") << QByteArray("A");
        QTest::newRow("the flowers") << QByteArray("F");
    }
    void wholeLessonByClicks() {
        QFETCH(QByteArray, activities);
        const int activity = activities[0] - 64;
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn(activities);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        LetterGrid* grid = gridOf(lesson);
        QVERIFY(grid);
        Globals& g = G();
        QCOMPARE(int(g.LessonLength), 10);
        QCOMPARE(hiddenCount(grid), 0);

        // "chat": the hint letter already stands in the row.
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("c   "));
        FieldItem* hint = rowItem(lesson, 1);
        QVERIFY(hint);
        QCOMPARE(hint->letter(), 'c');
        QCOMPARE(hint->pos(), ptPx(grid->answerPlace(1).x(), grid->answerPlace(1).y()));
        QVERIFY(clickLetters(lesson, "hat"));
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("chat"));
        for (int p = 1; p <= 4; ++p)
            QCOMPARE(rowItem(lesson, p)->letter(), "chat"[p - 1]);
        pressContinue(h, lesson);
        QCOMPARE(lesson->state().WordSlot, 1);
        QCOMPARE(lesson->Label1[64]->text(), QStringLiteral("1"));
        QCOMPARE(hiddenCount(grid), 4); // the word's items leave: the picture or fact shows there

        // "chien" with an "s" instead of the "n": the help message, then the correction.
        QVERIFY(clickLetters(lesson, "hies"));
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("chies"));
        const int writtenBefore = g.WordsWrittenToday;
        pressContinue(h, lesson);
        MessagePanel* panel = h.screen<MessagePanel>();
        QVERIFY(panel);
        QCOMPARE(panel->word(), QByteArray("chien"));
        QCOMPARE(g.HelpedSlots, QByteArray("1"));
        QVERIFY(g.InputBusy);
        // Clicks while the panel shows are dropped, not kept for later.
        FieldItem* n = homeItem(lesson, 'n');
        const QPoint nAt = n->pos();
        clickItem(n);
        QCOMPARE(n->pos(), nAt);
        QTest::mouseClick(lesson->Image5[1], Qt::LeftButton);
        QCOMPARE(int(g.WordsWrittenToday), writtenBefore + 1);
        QVERIFY(waitForPanel(h));
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("chies"));
        QCOMPARE(n->pos(), nAt);
        FieldItem* s = rowItem(lesson, 5);
        QCOMPARE(s->letter(), 's');
        clickItem(s);
        QCOMPARE(s->place(), s->home());
        QCOMPARE(s->pos(), ptPx(s->home().x(), s->home().y()));
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("chie "));
        QVERIFY(clickLetters(lesson, "n"));
        pressContinue(h, lesson);
        QCOMPARE(lesson->state().WordSlot, 2);
        QCOMPARE(g.HelpedSlots, QByteArray("1"));

        for (int k = 2; k < 9; ++k)
            QVERIFY2(playWordRight(h, lesson), qPrintable(QString::number(k)));
        QCOMPARE(lesson->Label1[64]->text(), QStringLiteral("9"));

        // The last word: the lesson ends with every remaining item leaving the screen.
        const double before = h.clock.now();
        QVERIFY(playWordRight(h, lesson));
        QVERIFY(lesson->lessonOver());
        QVERIFY(!lesson->Image5[1]->isVisible());
        QVERIFY(!lesson->Shape2[0]->isVisible());
        const ClosingMove closing = closingOf(activity);
        int left = 0;
        for (FieldItem* item : grid->items()) {
            if (item->isHidden()) continue;
            ++left;
            QCOMPARE(item->place().y(), closing.leaveY);
            QCOMPARE(item->y(), px(closing.leaveY));
        }
        QCOMPARE(left, (activity == 6 ? 60 : 64) - 50);
        QVERIFY(h.clock.now() - before >= closing.wait);
        if (activity == 6) QCOMPARE(grid->factLabel()->colour(), QColor(Qt::black));
        QVERIFY(!h.screen<Congratulations>());

        // Then the congratulations, which settle the lesson and move the cycle on.
        QVERIFY(h.runUntil([&] { return h.screen<Congratulations>() != nullptr; }));
        QVERIFY(!h.screen<LessonScreen>());
        QCOMPARE(int(g.LessonWordsDone), 0);
        QCOMPARE(int(g.CurrentActivity), activity + 1);
        QCOMPARE(int(g.WordsWrittenToday), 10);
        QCOMPARE(int(g.WordsRightToday), 9);

        // What the pupil's file keeps: acquired at the first showing, or lowered by the help.
        quitProgram();
        QCOMPARE(h.ended, 1);
        const Globals saved = h.savedPupil();
        for (int k = 0; k < 10; ++k) {
            const char expected = k == 1 ? 'c' : char(200);
            QCOMPARE(int(code(saved.WordProgress[k])), int(code(expected)));
            QCOMPARE(int(code(saved.LessonList[5 * k + 3])), int(code(expected)));
            QCOMPARE(saved.LessonList[5 * k + 2], k == 1 ? '0' : '9');
        }
        QCOMPARE(saved.WordProgress[10], '#');
        QCOMPARE(int(saved.CurrentActivity), activity + 1);
        QCOMPARE(int(saved.LessonWordsDone), 0);
    }

    // A lesson interrupted and resumed from the pupil's file: the items of the words already done
    // are gone from the start and the next word is asked.
    void resumedLessonStartsUncovered_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("items");
        QTest::newRow("drawing, after 3 words") << QByteArray("A") << 3 << 64;
        QTest::newRow("flowers, after 3 words") << QByteArray("F") << 3 << 60;
        QTest::newRow("flowers, after 9 words") << QByteArray("F") << 9 << 60;
    }
    void resumedLessonStartsUncovered() {
        QFETCH(QByteArray, activities);
        QFETCH(int, done);
        QFETCH(int, items);
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn(activities, 10, [done](Globals& g) { interruptedAfter(g, done); });
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        LetterGrid* grid = gridOf(lesson);
        int doneLetters = 0;
        for (int k = 0; k < done; ++k)
            doneLetters += int(lessonWord(k).size());
        QCOMPARE(int(grid->items().size()), items);
        QCOMPARE(hiddenCount(grid), doneLetters);
        QCOMPARE(lesson->state().WordSlot, done);
        QCOMPARE(lesson->Label1[64]->text(), QString::number(done));
        QCOMPARE(lesson->state().AnswerLetters, initialAnswerLetters(lessonWord(done)));
        QVERIFY(lesson->Label2[0]->text().startsWith(QStringLiteral("Voici le ")));
        QVERIFY(playWordRight(h, lesson));
        QCOMPARE(lesson->state().WordSlot, done + 1);
    }

    // The row takes letters in its first free place, refuses them when full, and gives each item
    // back to its own place in the field, whichever letter of the row it stood for.
    void answerRowRules_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::newRow("squares") << QByteArray("A");
        QTest::newRow("flowers") << QByteArray("F");
    }
    void answerRowRules() {
        QFETCH(QByteArray, activities);
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn(activities);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        LetterGrid* grid = gridOf(lesson);
        QVERIFY(clickLetters(lesson, "hat"));
        // Full row: another letter stays where it is.
        FieldItem* extra = homeItem(lesson, 'e');
        const QPoint extraAt = extra->pos();
        clickItem(extra);
        QCOMPARE(extra->pos(), extraAt);
        QVERIFY(grid->atHome(extra));
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("chat"));
        // The "h" in place 2 goes home; the next letter fills that place first.
        FieldItem* h2 = rowItem(lesson, 2);
        clickItem(h2);
        QCOMPARE(h2->place(), h2->home());
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("c at"));
        FieldItem* o = homeItem(lesson, 'o');
        clickItem(o);
        QCOMPARE(o->place(), grid->answerPlace(2));
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("coat"));
        // The hint letter can be sent back like any other.
        FieldItem* c = rowItem(lesson, 1);
        clickItem(c);
        QCOMPARE(c->place(), c->home());
        QCOMPARE(lesson->state().AnswerLetters, QByteArray(" oat"));
        // The same letter from another item of the field will do.
        FieldItem* otherC = nullptr;
        for (FieldItem* item : grid->items())
            if (item != c && !item->isHidden() && item->letter() == 'c' && grid->atHome(item)) otherC = item;
        QVERIFY(otherC);
        clickItem(otherC);
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("coat"));
        QCOMPARE(otherC->place(), grid->answerPlace(1));
    }

    // While the learning report covers the lesson, the field and "Continue" do nothing; a click
    // on the screen's own surface closes the report, and the lesson goes on.
    void reportOverTheLesson() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("A");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        int closed = 0;
        LessonScreen::setReportCloser([&closed] { ++closed; });
        Globals& g = G();
        g.ReportOverlay = true;

        FieldItem* hItem = homeItem(lesson, 'h');
        const QPoint at = hItem->pos();
        clickItem(hItem);
        QCOMPARE(hItem->pos(), at);
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("c   "));
        const QImage button = lesson->Image5[1]->surface();
        QTest::mousePress(lesson->Image5[1], Qt::LeftButton);
        QCOMPARE(lesson->Image5[1]->surface(), button); // no pressed look
        const int written = g.WordsWrittenToday;
        QTest::mouseRelease(lesson->Image5[1], Qt::LeftButton);
        QCOMPARE(int(g.WordsWrittenToday), written);
        QVERIFY(!h.screen<MessagePanel>());

        // A click on an empty part of the screen (beside the disc).
        QTest::mouseClick(lesson, Qt::LeftButton, Qt::NoModifier, ptPx(150, 440));
        QVERIFY(!g.ReportOverlay);
        QCOMPARE(closed, 1);
        clickItem(hItem);
        QCOMPARE(lesson->state().AnswerLetters, QByteArray("ch  "));
        LessonScreen::setReportCloser(nullptr);
    }

    // More helps than the lesson's envelopes: the lesson is done again, in the same activity and
    // with the same words; its right answers change no status, and at its end the next lesson
    // starts at once, without the congratulations.
    void tooManyHelpsRepeatTheLesson() {
        LessonHarness h;
        QVERIFY(h.startProgram(lessonSentences(), [](Globals& g) { g.HelpLimitChoice = 3; }));
        h.signIn("A");
        LessonScreen* lesson = h.openLesson();
        // Screens are destroyed when closed and a new one may take the old one's address: follow
        // them through guarded pointers.
        const QPointer<LessonScreen> first(lesson);
        QVERIFY(lesson);
        Globals& g = G();
        QCOMPARE(int(g.HelpLimit), 6);
        QVERIFY(clickLetters(lesson, "hae"));
        for (int help = 1; help <= 7; ++help) {
            pressContinue(h, lesson);
            QVERIFY(h.screen<MessagePanel>());
            QVERIFY(waitForPanel(h));
            QCOMPARE(g.HelpedSlots.size(), help);
        }
        QCOMPARE(int(code(g.WordProgress[0])), 100 - 7);
        clickItem(rowItem(lesson, 4));
        QVERIFY(clickLetters(lesson, "t"));
        pressContinue(h, lesson);
        for (int k = 1; k < 10; ++k)
            QVERIFY(playWordRight(h, lesson));
        QVERIFY(h.runUntil([&] { return h.screen<Congratulations>() != nullptr; }));
        QVERIFY(g.RepeatLesson);
        QCOMPARE(int(g.CurrentActivity), 1);
        const QByteArray progress = g.WordProgress;
        const auto statuses = [&g] {
            QByteArray s;
            for (int k = 0; k < 10; ++k)
                s += g.LessonList.mid(5 * k + 3, 1);
            return s;
        };
        const QByteArray before = statuses();
        const QByteArray firstRun = g.LessonList.mid(2, 1);

        // The congratulations' "Continue": the same lesson again, on a new lesson screen.
        startNextLesson();
        QVERIFY(h.runUntil([&] { return first.isNull() && h.screen<LessonScreen>() != nullptr; }));
        LessonScreen* again = h.screen<LessonScreen>();
        const QPointer<LessonScreen> repeated(again);
        QCOMPARE(again->activityNumber(), 1);
        for (int k = 0; k < 10; ++k)
            QCOMPARE(g.SlotWord[k], lessonWord(k));
        QCOMPARE(int(g.HiddenPictureIndex), 1);
        for (int k = 0; k < 10; ++k)
            QVERIFY(playWordRight(h, again));
        QCOMPARE(g.WordProgress, progress);
        QCOMPARE(statuses(), before);
        QCOMPARE(g.LessonList.mid(2, 1), firstRun); // the helped word's run stays at its start

        // Its end: straight to the next lesson, the cycle moved on (round to the only activity).
        bool congratulated = false;
        QVERIFY(h.runUntil([&] {
            congratulated = congratulated || h.screen<Congratulations>() != nullptr;
            return repeated.isNull() && h.screen<LessonScreen>() != nullptr;
        }));
        QVERIFY(!congratulated);
        QVERIFY(!g.RepeatLesson);
        QVERIFY(g.HelpedSlots.isEmpty());
        QCOMPARE(int(g.CurrentActivity), 1);
        QCOMPARE(int(g.HiddenPictureIndex), 2);
        QCOMPARE(int(g.FunFactIndex), 6);
        // Only the word still to learn is left for the new lesson.
        QCOMPARE(g.SlotWord[0], lessonWord(0));
        QVERIFY(g.SlotWord[1].isEmpty());
    }

    // The hidden picture is entry HiddenPictureIndex of the list, the list starting again after
    // its last entry; it lies in its frame under the squares.
    void hiddenPictureOfTheLesson_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("indexAfter");
        QTest::newRow("first entry") << 1 << 1 << 1;
        QTest::newRow("last entry") << 47 << 1008 << 47;
        QTest::newRow("after the last: the first") << 48 << 1 << 1;
        QTest::newRow("third entry") << 3 << 376 << 3;
    }
    void hiddenPictureOfTheLesson() {
        QFETCH(int, index);
        QFETCH(int, picture);
        QFETCH(int, indexAfter);
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("A", 10, [index](Globals& g) { g.HiddenPictureIndex = qint16(index); });
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        QCOMPARE(gridOf(lesson)->hiddenPicture(), picture);
        QCOMPARE(int(G().HiddenPictureIndex), indexAfter);
        // The frame's band is black; the picture begins inside it.
        const QImage& s = lesson->surface();
        QCOMPARE(QColor(s.pixel(ptPx(13, 150))), QColor(Qt::black));
        QCOMPARE(QColor(s.pixel(ptPx(299, 150))), QColor(Qt::black));
        QVERIFY(QColor(s.pixel(ptPx(8, 150))) != QColor(Qt::black));
    }

    // The fact fills its bed: at 30 points on 600 pixels when it fits in 147, otherwise on the
    // whole width, a point smaller at a time, never taller than 149.
    void funFactFitsTheBed_data() {
        QTest::addColumn<int>("fact");
        QTest::addColumn<double>("scale");
        int longest = 1;
        for (int k = 1; k <= 50; ++k)
            if (funFact(k).size() > funFact(longest).size()) longest = k;
        for (double scale : {1.0, 1.6, 3.2}) {
            QTest::addRow("fact 1 at %.1f", scale) << 1 << scale;
            QTest::addRow("fact 5 at %.1f", scale) << 5 << scale;
            QTest::addRow("longest fact at %.1f", scale) << longest << scale;
        }
    }
    void funFactFitsTheBed() {
        QFETCH(int, fact);
        QFETCH(double, scale);
        LessonHarness h;
        QVERIFY(h.startProgram());
        Globals& g = G();
        g.ScaleFactor = float(scale);
        g.DrawScale = float(scale);
        h.signIn("F", 10, [fact](Globals& gl) { gl.FunFactIndex = qint16(fact); });
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        LessonLabel* label = gridOf(lesson)->factLabel();
        QCOMPARE(label->text(), fromCp1252(funFact(fact)));
        QCOMPARE(label->colour(), QColor(192, 192, 192));
        QVERIFY(label->height() <= 149 * scale + 1);
        QCOMPARE(label->y(), px(10));
        const double points = label->textFont().pixelSize() * 3.0 / 4.0 / scale;
        if (label->x() == px(22)) {
            QCOMPARE(label->width(), px(600));
            QVERIFY(qAbs(points - 30) < 0.5);
        } else {
            QCOMPARE(label->x(), px(9));
            QCOMPARE(label->width(), px(621));
            QVERIFY(points < 30);
            // One point more would not have fitted.
            LessonLabel probe(lesson);
            probe.setWordWrap(true);
            probe.setText(label->text());
            probe.resize(label->width(), 1);
            QFont bigger = label->textFont();
            bigger.setPixelSize(int(std::lround((points + 1) * 4.0 / 3.0 * scale)));
            probe.setTextFont(bigger);
            QVERIFY(probe.textHeight() > 149 * scale);
        }
    }
};

QTEST_MAIN(TestLetterGrid)
#include "tst_lettergrid.moc"
#include "ui/shell/screens.h"
