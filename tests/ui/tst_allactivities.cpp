// A pupil allowed every activity meets the ten in turn: each lesson opens on the real screen of
// its activity, and the next one comes when the congratulations send him on.
#include "lessonplay.h"
#include "setupfixture.h"

#include "ui/reports/congratulations.h"

#include <QPointer>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

class TestAllActivities : public QObject {
    Q_OBJECT
  private slots:
    void tenActivitiesInTurn() {
        LessonHarness h;
        // An ordinary generator: the bingo card draws cells until it finds a free one.
        ScriptThenRandom random({});
        setRandom(&random);
        QVERIFY(h.startProgram());
        h.signIn("ABCDEFGHIJ", 10, [](Globals& g) { g.CurrentActivity = 0; });
        Globals& g = G();
        LessonScreen* lesson = h.openLesson();
        for (int n = 1; n <= 10; ++n) {
            QVERIFY2(lesson, qPrintable(QString::number(n)));
            QCOMPARE(lesson->activityNumber(), n);
            QVERIFY(lesson->activity());
            QCOMPARE(lesson->activity()->number(), n);
            QVERIFY(lesson->isVisible());
            QCOMPARE(int(g.LessonLength) > 0, true);
            // The lesson is left as finished: the congratulations move the cycle on.
            const QPointer<LessonScreen> done(lesson);
            g.LessonWordsDone = 0;
            advanceActivity(g);
            startNextLesson();
            QVERIFY(h.runUntil([&] { return done.isNull() && h.screen<LessonScreen>() != nullptr; }));
            lesson = h.screen<LessonScreen>();
        }
        QCOMPARE(lesson->activityNumber(), 1);
        QCOMPARE(int(g.HiddenPictureIndex), 2);
        QCOMPARE(int(g.FunFactIndex), 6);
    }
};

QTEST_MAIN(TestAllActivities)
#include "tst_allactivities.moc"
#include "ui/shell/screens.h"
