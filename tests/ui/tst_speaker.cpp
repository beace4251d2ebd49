// The speaker of the lesson screen: the sentence read aloud with the missing word in it, by the
// button or F2, only where a French voice is there; and where it stands, on plain background at
// every magnification.
#include "lessonplay.h"
#include "setupfixture.h"

#include "core/activities/catalogue.h"
#include "ui/common/picturebox.h"
#include "ui/lesson/speech.h"

#include <QPointer>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

void useScale(double scale) {
    Globals& g = G();
    g.ScaleFactor = float(scale);
    g.PixelRatio = 1.0f;
    g.DrawScale = float(scale);
}

void pressButton(PictureBox* b) {
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
}

void pressF2(LessonHarness& h) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : h.main();
    QTest::keyClick(target, Qt::Key_F2);
}

} // namespace

class TestSpeaker : public QObject {
    Q_OBJECT
  private slots:
    // The button and F2 hand the voice the sentence of the word on the screen, the word in it
    // and no parentheses; a second press says it again from the start.
    void buttonAndKeySayTheSentence_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::newRow("typing: the balloons") << QByteArray("E");
        QTest::newRow("clicking: the hidden drawing") << QByteArray("A");
    }
    void buttonAndKeySayTheSentence() {
        QFETCH(QByteArray, activities);
        LessonHarness h;
        h.speaker.voice = true;
        QVERIFY(h.startProgram());
        h.main()->show();
        h.signIn(activities);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        h.runUntil([] { return false; }, 50);
        QVERIFY(lesson->Speaker->isVisible());
        const QString expected = QStringLiteral("Voici le ") + fromCp1252(G().SlotWord[lesson->state().WordSlot]) +
                                 QStringLiteral(" du jour.");
        pressButton(lesson->Speaker);
        QCOMPARE(h.speaker.said, QStringList{expected});
        pressF2(h);
        QCOMPARE(h.speaker.said, (QStringList{expected, expected}));
        // Neither while the engine works nor while the report covers the lesson.
        G().InputBusy = true;
        pressButton(lesson->Speaker);
        pressF2(h);
        G().InputBusy = false;
        G().ReportOverlay = true;
        pressButton(lesson->Speaker);
        G().ReportOverlay = false;
        QCOMPARE(h.speaker.said.size(), 2);
    }

    // A new word silences the old one's sentence.
    void newWordStopsTheOldSentence() {
        LessonHarness h;
        h.speaker.voice = true;
        QVERIFY(h.startProgram());
        h.signIn("A");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        pressButton(lesson->Speaker);
        const int stops = h.speaker.stops;
        QVERIFY(playWordRight(h, lesson));
        QCOMPARE(lesson->state().WordSlot, 1);
        QVERIFY(h.speaker.stops > stops);
        pressButton(lesson->Speaker);
        QCOMPARE(h.speaker.said.last(), QStringLiteral("Voici le chien du jour."));
    }

    // Without a French voice the lesson is as it always was: no button, and neither the key nor
    // anything else asks the voice for anything. A voice found later brings the button.
    void noVoiceNoButton() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.main()->show();
        h.signIn("C");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        h.runUntil([] { return false; }, 50);
        QCOMPARE(h.speaker.prepared, 1);
        QVERIFY(!lesson->Speaker->isVisible());
        pressF2(h);
        QVERIFY(h.speaker.said.isEmpty());
        h.speaker.setVoice(true);
        QVERIFY(lesson->Speaker->isVisible());
        h.speaker.setVoice(false); // the service failed: the button goes
        QVERIFY(!lesson->Speaker->isVisible());
    }

    // The program's own speaker on an engine the machine lacks: asking for it returns at once,
    // it is never offered, and saying something does nothing.
    void missingEngineIsNeverOffered() {
        QPointer<SentenceSpeaker> voice(makeSystemSpeaker(QStringLiteral("no-such-engine")));
        bool offered = false;
        connect(voice, &SentenceSpeaker::availableChanged, this, [&](bool on) { offered = offered || on; });
        QElapsedTimer t;
        t.start();
        voice->prepare();
        QVERIFY(t.elapsed() < 100);
        for (int i = 0; i < 50; ++i) {
            QTest::qWait(2);
            QCoreApplication::processEvents();
        }
        QVERIFY(!offered);
        QVERIFY(!voice->available());
        voice->say(QStringLiteral("Bonjour."));
        voice->stop();
    }

    // Where the speaker stands there is nothing else: no control, and only the screen's plain
    // background on the surface, for every activity and at every magnification.
    void standsOnPlainBackground_data() {
        QTest::addColumn<int>("activity");
        QTest::addColumn<double>("scale");
        for (double scale : {1.0, 1.6, 3.2})
            for (int n = 1; n <= 10; ++n)
                QTest::newRow(qPrintable(QStringLiteral("activity %1 at %2").arg(n).arg(scale))) << n << scale;
    }
    void standsOnPlainBackground() {
        QFETCH(int, activity);
        QFETCH(double, scale);
        LessonHarness h;
        ScriptThenRandom random({});
        setRandom(&random);
        h.speaker.voice = true;
        QVERIFY(h.startProgram());
        useScale(scale);
        h.signIn(QByteArray(1, activityLetter(activity)));
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        h.runUntil([] { return false; }, 200);
        const QRect speaker = lesson->Speaker->geometry();
        QVERIFY(lesson->Speaker->isVisible());
        QVERIFY(lesson->rect().contains(speaker));
        // The screen as the pupil sees it without the speaker: only background where it stands.
        lesson->Speaker->hide();
        const QImage seen = lesson->grab().toImage();
        const Rgb bg = activityLayout(activity).background;
        const QColor background(bg.r, bg.g, bg.b);
        for (int y = speaker.top(); y <= speaker.bottom(); ++y)
            for (int x = speaker.left(); x <= speaker.right(); ++x)
                if (QColor(seen.pixel(x, y)) != background)
                    QFAIL(qPrintable(QStringLiteral("something under the speaker at %1,%2").arg(x).arg(y)));
        setRandom(nullptr);
    }
};

QTEST_MAIN(TestSpeaker)
#include "tst_speaker.moc"
