// "La grue" played through the real lesson screen.
#include "typingplay.h"

#include "core/activities/crane.h"
#include "ui/common/pace.h"

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// The load's right edge in design pixels (rounded as the screen places it).
double loadRight(Crane* crane) {
    return (crane->load()->x() + crane->load()->width()) / drawScale();
}

} // namespace

class TestCrane : public QObject {
    Q_OBJECT
  private slots:
    // A whole lesson: the words sorted widest first, the crane bringing each word's load, a wrong
    // word helped, every right word hoisted, carried and set down on the tower, the crane leaving,
    // and the lesson ending on the congratulations with the pupil's file kept.
    void wholeLesson_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("1024 x 768") << 1.6;
        QTest::newRow("640 x 480") << 1.0;
    }
    void wholeLesson() {
        QFETCH(double, scale);
        LessonHarness h;
        QVERIFY(h.startProgram());
        G().ScaleFactor = G().DrawScale = float(scale);
        h.signIn("B");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        auto* crane = activityOf<Crane>(lesson);
        QVERIFY(crane);
        Globals& g = G();
        QCOMPARE(int(g.LessonLength), 10);

        // The tower narrows upwards: widths never grow from slot to slot, equal ones in the
        // lesson's order; each slot kept its sentence and its list record.
        QList<QByteArray> expected;
        for (int k = 0; k < 10; ++k)
            expected << lessonWord(k);
        std::stable_sort(expected.begin(), expected.end(), [](const QByteArray& a, const QByteArray& b) {
            return Crane::textWidth(a) > Crane::textWidth(b);
        });
        for (int s = 0; s < 10; ++s) {
            QCOMPARE(g.SlotWord[s], expected[s]);
            QVERIFY(g.SlotSentence[s].contains("(" + expected[s] + ")"));
            QCOMPARE(lessonWord(g.SlotRecordPos[s] / 5), expected[s]);
            QVERIFY(crane->storey(s));
            QVERIFY(!crane->storey(s)->isVisible());
            const int w = Crane::textWidth(expected[s]);
            QCOMPARE(crane->storey(s)->geometry(),
                     rectPx(storeyLeft(w), storeyTop(s), craneLoadWidth(w), kStoreyHeight));
        }

        // The load arrives from the right and stops with its right edge over the base's edge;
        // only then can the pupil type.
        QVERIFY(g.InputBusy);
        QVERIFY(readyToType(h, lesson));
        QVERIFY(qAbs(loadRight(crane) - kBaseRight) <= 1);
        QCOMPARE(crane->motion().x, crane->motion().target);
        QCOMPARE(crane->trolleyRect().topLeft(), ptPx(crane->motion().x, 8));
        QCOMPARE(crane->cable()->from(), ptPx(crane->motion().x + kCableOffset, 55));
        QCOMPARE(crane->cable()->to(), ptPx(crane->motion().x + kCableOffset, kLoadStartTop));
        TextBox* box = answerBoxOf(lesson);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), fromCp1252(g.SlotWord[0].left(1)));
        QCOMPARE(lesson->Label2[1]->text(), QString::fromUtf8("Écrire le mot qui manque."));

        // The first word wrong: the crane stays, the help shows, the pupil corrects.
        typeInto(h, lesson, QStringLiteral("xyz"));
        enter(h, lesson);
        QVERIFY(h.screen<MessagePanel>());
        QCOMPARE(h.screen<MessagePanel>()->word(), g.SlotWord[0]);
        QVERIFY(waitForPanel(h));
        QCOMPARE(crane->motion().x, crane->motion().target);
        box->selectAll();
        typeInto(h, lesson, fromCp1252(g.SlotWord[0]));
        enter(h, lesson);

        // Hoisted (storey 0 needs no hoist), carried over the tower, set down, and away.
        QVERIFY(h.runUntil([&] { return crane->storey(0)->isVisible(); }));
        QCOMPARE(crane->wordLabel()->text(), fromCp1252(g.SlotWord[0]));
        QVERIFY(!box->isVisible());
        QCOMPARE(crane->motion().x, kTowerMiddle - kCableOffset);
        QCOMPARE(crane->load()->height(), px(kLoadSetDownHeight));
        QVERIFY(lesson->Label2[1]->isHidden());
        QVERIFY(h.runUntil([&] { return lesson->state().WordSlot == 1; }));
        QVERIFY(readyToType(h, lesson));
        QCOMPARE(crane->wordLabel()->text(), QString());

        // The next words go higher on the tower. Over the base, the word's picture or the book.
        for (int s = 1; s < 10; ++s) {
            QVERIFY(readyToType(h, lesson));
            QCOMPARE(crane->book()->isVisible(), !lesson->Picture1->isVisible());
            QCOMPARE(crane->book()->geometry(), lesson->Picture1->geometry());
            QVERIFY2(typeWordRight(h, lesson), qPrintable(QString::number(s)));
            QVERIFY(crane->storey(s)->isVisible());
        }
        QVERIFY(lesson->lessonOver());
        QCOMPARE(crane->motion().x, kCraneLeaveX);
        QVERIFY(reachCongratulations(h));
        QCOMPARE(int(g.WordsRightToday), 9);

        quitProgram();
        QCOMPARE(h.ended, 1);
        const Globals saved = h.savedPupil();
        for (int s = 0; s < 10; ++s) {
            const int word = g.SlotRecordPos[s] / 5;
            QCOMPARE(int(code(saved.WordProgress[word])), s == 0 ? int('c') : 200);
        }
        QCOMPARE(int(saved.CurrentActivity), 3);
    }

    // Hoisting goes up 8 pixels a tick to 10 above the storey, the trolley's two pictures in turn.
    void hoistToTheStorey() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("B");
        LessonScreen* lesson = h.openLesson();
        auto* crane = activityOf<Crane>(lesson);
        for (int s = 0; s < 3; ++s)
            QVERIFY(typeWordRight(h, lesson));
        QVERIFY(readyToType(h, lesson));
        QList<int> tops{crane->motion().loadTop};
        QList<int> pictures;
        QObject::connect(lesson->Timer1, &AnimTimer::timeout, [&] {
            if (crane->motion().loadTop == tops.last()) return;
            tops << crane->motion().loadTop;
            pictures << crane->trolleyPicture();
        });
        typeInto(h, lesson, fromCp1252(G().SlotWord[3].mid(1)));
        enter(h, lesson);
        QVERIFY(h.runUntil([&] { return crane->storey(3)->isVisible(); }));
        // Slot 3: storey at 223, load to 213, from 285: 72 pixels in nine ticks.
        QCOMPARE(tops, (QList<int>{285, 277, 269, 261, 253, 245, 237, 229, 221, 213}));
        QCOMPARE(pictures.mid(0, 3), (QList<int>{504, 503, 504}));
        // Set down: the load's top 10 above the storey's.
        QCOMPARE(crane->load()->y(), px(213));
    }

    // A lesson resumed after three words shows their storeys at once and asks the fourth word.
    void resumedLessonShowsItsTower() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("B");
        LessonScreen* lesson = h.openLesson();
        for (int s = 0; s < 3; ++s)
            QVERIFY(typeWordRight(h, lesson));
        const auto sortedWords = G().SlotWord;
        const QString file = G().StudentFilePath;
        // Restart: the pupil's file keeps the lesson, the sorted slots and the words done.
        h.main()->quitter[0]->trigger();
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() == nullptr; }));
        G().StudentFilePath = file;
        Globals saved = h.savedPupil();
        QCOMPARE(int(saved.LessonWordsDone), 3);
        h.signIn("B", 10, [&](Globals& g) {
            QVERIFY(parsePupilFile(readBytes(file), g, false).ok());
            g.StudentFilePath = file;
            g.AllowedActivities = g.PupilActivities;
        });
        lesson = h.openLesson();
        auto* crane = activityOf<Crane>(lesson);
        QVERIFY(crane);
        for (int s = 0; s < 10; ++s) {
            QCOMPARE(G().SlotWord[s], sortedWords[s]); // sorted again, the same
            QCOMPARE(crane->storey(s)->isVisible(), s < 3);
        }
        QCOMPARE(lesson->state().WordSlot, 3);
        QVERIFY(typeWordRight(h, lesson));
        QVERIFY(crane->storey(3)->isVisible());
    }

    // Keys and palette letters before the load has arrived, or while it is carried away, are
    // dropped; a full box refuses them.
    void inputOnlyWhileTheLoadWaits() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("B");
        LessonScreen* lesson = h.openLesson();
        auto* crane = activityOf<Crane>(lesson);
        TextBox* box = answerBoxOf(lesson);
        QVERIFY(G().InputBusy);
        typeText(box, QStringLiteral("zz"));
        QTest::mouseClick(lesson->Label1[119], Qt::LeftButton);
        QCOMPARE(box->text().size(), 1);
        QVERIFY(readyToType(h, lesson));
        box->end(false);
        typeInto(h, lesson, QStringLiteral("abcdefghijklmnopqrs"));
        QCOMPARE(box->text().size(), 16);
        QTest::mouseClick(lesson->Label1[130], Qt::LeftButton);
        QCOMPARE(box->text().size(), 16);
        box->setText(fromCp1252(G().SlotWord[0]));
        enter(h, lesson);
        QVERIFY(G().InputBusy);
        typeText(box, QStringLiteral("q"));
        QCOMPARE(crane->wordLabel()->text(), fromCp1252(G().SlotWord[0]));
        QVERIFY(h.runUntil([&] { return lesson->state().WordSlot == 1 && !G().InputBusy; }));
        QCOMPARE(box->text(), fromCp1252(G().SlotWord[1].left(1)));
    }
};

QTEST_MAIN(TestCrane)
#include "tst_crane.moc"
