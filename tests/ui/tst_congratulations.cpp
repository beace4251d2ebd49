/*
 * Opens the congratulations over a lesson made up by writing the shared state G(), then checks
 * where everything stands, what changes at each tick of the manual clock, and what is settled or
 * saved. The rows give the helps, the allowance and the lesson length; openAfterLesson stores them
 * in G() and opens the screen, and the tests read its public labels and pictures. The order is
 * fixed: harness, main window, scale, then the screen. The lesson is settled in G() at opening, so
 * the stored total and the total on the screen are two separate values during the animation.
 */
#include "uifixture.h"

#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "ui/common/pace.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/reports/congratulations.h"

#include <QLabel>
#include <QPointer>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// The words of the ten slots; accents on purpose, the messages must show them.
const char* const kWords[10] = {"élève", "forêt", "château", "garçon", "noël",
                                "ami",   "bateau", "cheval", "fenêtre", "île"};
// The largest loss in the rows is 9, down to 41, so no test here says what happens when the total
// would fall below zero.
constexpr int kTotalBefore = 50;
// The next activity is then 4, unless the lesson is repeated and 3 stays.
constexpr int kActivity = 3;
const QString kNotice =
    QString::fromUtf8("Comme tu as reçu plus de messages que d'enveloppes, on va revoir cette leçon.");

// Design origin of grid cell i for a top margin.
QPoint cellOf(int i, int margin) { return {8 + 126 * (i % 5), margin + 104 * (i / 5)}; }

// Each character of helped is a slot digit, not a word: '3' gives "garçon". The leading line break
// puts the word on the second line of the label. The index i must be below helped.size().
QString messageText(const QByteArray& helped, int i) {
    return QStringLiteral("\n") + QString::fromUtf8(kWords[helped[i] - '0']);
}

// Must run before the screen is opened, since the expected rectangles are worked out at this
// scale. The main window may not exist yet, hence the test on the pointer.
void useScale(double scale) {
    Globals& g = G();
    g.ScaleFactor = float(scale);
    g.PixelRatio = 1.0f;
    g.DrawScale = float(scale);
    if (MainWindow* m = MainWindow::instance()) m->resize(sizePx(640, 480));
}

// The end of a lesson of `length` words with the helps of `helped`, then the screen opened as
// the lesson screen opens it.
Congratulations* openAfterLesson(ProgramHarness& h, const QByteArray& helped, int limit, int length) {
    // Setting LessonWordsDone to the full length makes the lesson a finished one, and LessonsToday
    // starts at 0 so that the tests can expect exactly 1 afterwards. The result is null when no
    // screen opened; callers check it before use.
    Globals& g = G();
    for (int k = 0; k < 10; ++k) g.SlotWord[k] = cp(kWords[k]);
    g.HelpedSlots = helped;
    g.HelpLimit = qint16(limit);
    g.LessonLength = qint16(length);
    g.LessonWordsDone = qint16(length);
    g.EnvelopeTotal = kTotalBefore;
    g.CurrentActivity = kActivity;
    g.LessonsToday = 0;
    openCongratulations();
    return h.screen<Congratulations>();
}

// Both halves are needed: the phase number alone does not tell that the last tick has run, and the
// tests read the final layout straight after this turns true.
bool animationOver(Congratulations* f) { return f->phase() == 3 && !f->Timer1->isActive(); }

// Horizontal centre of a widget in device pixels.
double centreX(const QWidget* w) { return w->x() + w->width() / 2.0; }

// Runs through the digits again and again: "0123456" with 23 gives three full rounds and then
// "01". The digits must not be empty, because the index is taken modulo their number.
QByteArray repeated(const QByteArray& digits, int count) {
    QByteArray s;
    for (int i = 0; i < count; ++i) s += digits[i % digits.size()];
    return s;
}

// Pixels where the printed button differs from its plain picture.
QRect inkOver(const QImage& printed, const QImage& plain) {
    // Starts as a null rectangle, so the first differing pixel becomes the whole area and later
    // ones widen it. The grey levels must differ by more than 100, which leaves out faint edges of
    // the letters. Both images must have the same size, as one pair of coordinates reads both.
    QRect ink;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x)
            if (qAbs(qGray(printed.pixel(x, y)) - qGray(plain.pixel(x, y))) > 100) ink |= QRect(x, y, 1, 1);
    return ink;
}

// Used in failure messages, to show the measured times next to a failed comparison.
QString times(const QList<double>& t) {
    QStringList s;
    for (double v : t) s << QString::number(v, 'f', 3);
    return s.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name and the ending _data. Every
// test builds its own harness and main window, so a row does not depend on screens left by the row
// before it.
class TestFelicite : public QObject {
    Q_OBJECT
private slots:
    void openingLaysOutMessagesEnvelopesAndTotal_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QByteArray>("helped");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("envelopes");
        // The margin follows the number of rows of five cells, counting whichever is more,
        // envelopes or shown messages. Two rows start at 60, three at 30 and four at 8: eleven of
        // either need a third row, twenty messages a fourth.
        QTest::addColumn<int>("margin");
        QTest::newRow("few messages sit low") << 1.0 << QByteArray("357") << 8 << 10 << 8 << 60;
        QTest::newRow("eleven envelopes sit higher") << 1.6 << QByteArray("0123") << 11 << 10 << 11 << 30;
        QTest::newRow("eleven messages sit higher") << 2.25 << QByteArray("01234567890") << 8 << 10 << 8 << 30;
        QTest::newRow("23 messages: 20 shown from the top") << 1.6 << repeated("0123456789", 23) << 15 << 10 << 15 << 8;
    }
    void openingLaysOutMessagesEnvelopesAndTotal() {
        QFETCH(double, scale);
        QFETCH(QByteArray, helped);
        QFETCH(int, limit);
        QFETCH(int, length);
        QFETCH(int, envelopes);
        QFETCH(int, margin);
        ProgramHarness h;
        MainWindow main;
        main.show();
        useScale(scale);
        Congratulations* f = openAfterLesson(h, helped, limit, length);
        QVERIFY(f);
        QCOMPARE(f->size(), sizePx(639, 453));
        QCOMPARE(f->x(), (main.desk()->width() - f->width()) / 2);
        QCOMPARE(f->palette().color(QPalette::Window), QColor(255, 128, 128));
        QCOMPARE(f->envelopeCount(), envelopes);

        // Label1 holds three kinds of label: 0 to 19 are messages, 20 is the total and 21 the
        // repeat notice. Messages past the twentieth have no label, though they still count in the
        // total.
        const int shown = qMin(int(helped.size()), 20);
        for (int i = 0; i < 20; ++i) {
            QLabel* m = f->Label1[i];
            QCOMPARE(m->isVisible(), i < shown);
            // Leaves before the text is compared: messageText would read past the end of helped
            // for a label without a message.
            if (i >= shown) continue;
            const QPoint c = cellOf(i, margin);
            QCOMPARE(m->geometry(), rectPx(c.x() + 8, c.y(), 97, 40));
            QCOMPARE(m->text(), messageText(helped, i));
            QCOMPARE(m->frameShape(), QFrame::Box);
            QVERIFY(m->alignment() & Qt::AlignHCenter);
        }
        QCOMPARE(f->Label1[0]->font().pixelSize(), designFont(8.25, false).pixelSize());
        // The pool has 15 envelopes with their slots and numbers; Image1[15] is the large envelope
        // of the total and is checked apart. With margin 30, cell 6 starts at (134, 134), so its
        // picture is expected at (134, 154) and its slot at (137, 184).
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(f->Image1[i]->isVisible(), i < envelopes);
            QCOMPARE(f->Shape1[i]->isVisible(), i < envelopes);
            QVERIFY(!f->Label2[i]->isVisible());
            if (i >= envelopes) continue;
            const QPoint c = cellOf(i, margin);
            QCOMPARE(f->Image1[i]->geometry(), rectPx(c.x(), c.y() + 20, 113, 33));
            QCOMPARE(f->Shape1[i]->geometry(), rectPx(c.x() + 3, c.y() + 50, 107, 44));
            // The slot stands in front of the envelope and of the message sliding into it.
            QVERIFY(f->children().indexOf(f->Shape1[i]) > f->children().indexOf(f->Image1[i]));
            // Widgets of one parent are painted in the order of its child list, so the larger
            // index is the one in front. Creating or raising the labels after the slots would let
            // a message slide over its slot instead of behind it.
            QVERIFY(f->children().indexOf(f->Shape1[i]) > f->children().indexOf(f->Label1[i]));
        }

        // The total starts at the total before this lesson, centred on its envelope.
        QCOMPARE(f->Image1[15]->geometry(), rectPx(16, 369, 120, 57));
        // G().EnvelopeTotal has already been settled by now; the label still shows the old total
        // because the count on the screen has yet to run.
        QCOMPARE(f->Label1[20]->text(), QString::number(kTotalBefore));
        // 76 is the middle of the envelope, 16 + 120 / 2. One pixel is allowed because the label's
        // width and the scaled position are rounded.
        QVERIFY(qAbs(centreX(f->Label1[20]) - px(76)) <= 1);
        QCOMPARE(f->Label1[20]->y(), px(396));
        QCOMPARE(f->Label1[20]->font().pixelSize(), designFont(18).pixelSize());
        QVERIFY(f->Label1[20]->font().bold());
        QVERIFY(!f->Label1[21]->isVisible());
        QCOMPARE(f->Label1[21]->geometry(), rectPx(150, 369, 350, 50));
        // Image5[0] is the button that quits, usable from the start; Image5[1] is Continue, which
        // stays hidden until the animation is over.
        QCOMPARE(f->Image5[0]->geometry(), rectPx(568, 368, 57, 65));
        QVERIFY(f->Image5[0]->isVisible());
        QVERIFY(!f->Image5[1]->isVisible());
    }

    void animationSettlesTheLesson_data() {
        QTest::addColumn<QByteArray>("helped");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QList<int>>("numbered"); // envelopes numbered 1, 2, ... in this order
        QTest::addColumn<QList<int>>("unposted"); // messages still on the screen at the end
        QTest::addColumn<int>("storedTotal");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("nextActivity");
        // Stored total = 50 + envelopes - messages, here 50 + 8 - 0 = 58.
        QTest::newRow("no message: every envelope numbered")
            << QByteArray() << 8 << 10 << 60 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{} << 58 << false << 4;
        // 8 - 8 leaves the total at 50, and with every envelope used there is nothing to number.
        QTest::newRow("as many messages as envelopes")
            << QByteArray("01234567") << 8 << 10 << 60 << QList<int>{} << QList<int>{} << 50 << false << 4;
        // Nine messages for eight envelopes would give 49, but a repeated lesson keeps both the
        // total and the activity, so 50 and 3 are expected. Message 8 finds no envelope and stays.
        QTest::newRow("one message too many: the lesson again")
            << QByteArray("012345678") << 8 << 10 << 60 << QList<int>{} << QList<int>{8} << 50 << true << kActivity;
        // Four words bring eight envelopes in spite of the allowance of 11. Ten messages then cost
        // 2, 50 + 8 - 10 = 48, and this short lesson is not repeated although its envelopes ran
        // out.
        QTest::newRow("four words at eleven: total lowered by 2")
            << QByteArray("0123012301") << 11 << 4 << 60 << QList<int>{} << QList<int>{8, 9} << 48 << false << 4;
        // Seven words give 14 envelopes, so labels 14 to 19 stay. The three messages without a
        // label count too: 50 + 14 - 23 = 41, where counting just the 20 shown would give 44.
        QTest::newRow("23 messages in a short lesson: all of them count")
            << repeated("0123456", 23) << 15 << 7 << 8 << QList<int>{} << QList<int>{14, 15, 16, 17, 18, 19} << 41
            << false << 4;
        // Messages take envelopes from the first cell on, so 0 to 2 fly away and the free ones
        // start at cell 3: 50 + 6 - 3 = 53.
        QTest::newRow("allowance 6, three messages: envelopes 3 to 5 numbered")
            << QByteArray("257") << 6 << 10 << 60 << QList<int>{3, 4, 5} << QList<int>{} << 53 << false << 4;
        // The same word helped twice makes two messages and uses two envelopes: 50 + 11 - 2 = 59.
        QTest::newRow("eleven envelopes on three rows")
            << QByteArray("99") << 11 << 10 << 30 << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10} << QList<int>{} << 59
            << false << 4;
    }
    void animationSettlesTheLesson() {
        QFETCH(QByteArray, helped);
        QFETCH(int, limit);
        QFETCH(int, length);
        QFETCH(int, margin);
        QFETCH(QList<int>, numbered);
        QFETCH(QList<int>, unposted);
        QFETCH(int, storedTotal);
        QFETCH(bool, repeat);
        QFETCH(int, nextActivity);
        ProgramHarness h;
        MainWindow main;
        main.show();
        useScale(1.0);
        Congratulations* f = openAfterLesson(h, helped, limit, length);
        QVERIFY(f);

        // The lesson is settled as soon as the screen opens, whatever the pupil does next.
        const Globals& g = G();
        // No tick has been run yet, so these values come from the opening itself. That is what
        // lets a pupil quit in the middle of the animation without losing the lesson's result.
        QCOMPARE(g.EnvelopeTotal, storedTotal);
        QCOMPARE(g.RepeatLesson, repeat);
        QCOMPARE(int(g.CurrentActivity), nextActivity);
        QCOMPARE(int(g.LessonsToday), 1);
        QCOMPARE(int(g.LessonWordsDone), 0);
        // The helps are emptied in G() at opening, so from here on the test must go by its own
        // copy in helped.
        QVERIFY(g.HelpedSlots.isEmpty());

        QVERIFY(h.runUntil([&] { return animationOver(f); }));
        const int used = qMin(int(helped.size()), f->envelopeCount());
        for (int i = 0; i < f->envelopeCount(); ++i) {
            const QPoint c = cellOf(i, margin);
            if (i < used) {
                // The bottom edge is tested, not the top, so that the whole picture has to be
                // above the screen.
                QVERIFY2(f->Image1[i]->geometry().bottom() < 0, "a used envelope flew off the screen");
                QVERIFY(!f->Shape1[i]->isVisible());
            } else {
                QCOMPARE(f->Image1[i]->geometry(), rectPx(c.x(), c.y() + 20, 113, 33));
                QVERIFY(f->Shape1[i]->isVisible());
            }
        }
        // Numbers are handed out in order of counting, not by cell. With envelopes 3 to 5 free,
        // Label2[0] reads "1" and stands on cell 3, centred on 8 + 378 + 54 = 440 and at y = 60 +
        // 60 = 120.
        for (int k = 0; k < 15; ++k) {
            QLabel* n = f->Label2[k];
            QCOMPARE(n->isVisible(), k < numbered.size());
            if (k >= numbered.size()) continue;
            const QPoint c = cellOf(numbered[k], margin);
            QCOMPARE(n->text(), QString::number(k + 1));
            QVERIFY(qAbs(centreX(n) - px(c.x() + 54)) <= 1);
            QCOMPARE(n->y(), px(c.y() + 60));
        }
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(f->Label1[i]->isVisible(), unposted.contains(i));
            if (unposted.contains(i)) { // never moved: no envelope was left for it
                const QPoint c = cellOf(i, margin);
                QCOMPARE(f->Label1[i]->geometry(), rectPx(c.x() + 8, c.y(), 97, 40));
                QCOMPARE(f->Label1[i]->text(), messageText(helped, i));
            }
        }
        // The shown total counts up from the total before this lesson, one per numbered envelope.
        QCOMPARE(f->Label1[20]->text(), QString::number(kTotalBefore + numbered.size()));
        QVERIFY(qAbs(centreX(f->Label1[20]) - px(76)) <= 1);
        QCOMPARE(f->Label1[21]->isVisible(), repeat);
        // The text is compared in every row, since the label holds it even while hidden;
        // visibility alone tells whether the lesson is repeated.
        QCOMPARE(f->Label1[21]->text(), kNotice);
        QVERIFY(f->Image5[1]->isVisible());
        QCOMPARE(f->Image5[1]->geometry(), rectPx(504, 368, 57, 65));
        // The animation must not touch the stored total. The two can differ at the end: with four
        // words and ten messages the screen still reads 50 while 48 is stored.
        QCOMPARE(int(G().EnvelopeTotal), storedTotal);
    }

    // First row traced: three messages take 15 ticks and one more ends the posting, 1.28 s. The
    // envelopes rise from y = 108 by 20 a tick and pass -60 on the ninth, at 2.00 s. The numbers
    // follow every 0.35 s from 2.35 to 3.05, and Continue comes two ticks after the last, at 3.75
    // s.
    void phasesFollowTheirTimings_data() {
        QTest::addColumn<QByteArray>("helped");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<double>>("posted");   // when each message disappears into its envelope
        QTest::addColumn<QList<double>>("numbers");  // when each number appears
        QTest::addColumn<double>("notice");          // when the repeat notice appears, -1: never
        QTest::addColumn<double>("continueShown");
        // Posting: 5 ticks of 80 ms per message, one more to end the phase. Flight: 80 ms ticks until
        // the last used envelope is above -60. Counting and the end: 350 ms ticks.
        QTest::newRow("three messages, six envelopes")
            << QByteArray("257") << 6 << QList<double>{0.40, 0.80, 1.20} << QList<double>{2.35, 2.70, 3.05} << -1.0
            << 3.75;
        // One tick ends the empty posting at 0.08 s and no flight takes time, so the first number
        // comes at 0.08 + 0.35 = 0.43 s.
        QTest::newRow("no message") << QByteArray() << 8 << QList<double>{}
                                    << QList<double>{0.43, 0.78, 1.13, 1.48, 1.83, 2.18, 2.53, 2.88} << -1.0 << 3.58;
        // The notice appears on the tick that ends the posting, 3.20 + 0.08. The last used
        // envelope is in the second row, at y = 212, and needs 14 ticks to pass -60, which gives
        // 4.40 s; with nothing to number, Continue follows one tick of 0.35 s later.
        QTest::newRow("one message too many")
            << QByteArray("012345678") << 8 << QList<double>{0.40, 0.80, 1.20, 1.60, 2.00, 2.40, 2.80, 3.20}
            << QList<double>{} << 3.28 << 4.75;
    }
    void phasesFollowTheirTimings() {
        QFETCH(QByteArray, helped);
        QFETCH(int, limit);
        QFETCH(QList<double>, posted);
        QFETCH(QList<double>, numbers);
        QFETCH(double, notice);
        QFETCH(double, continueShown);
        ProgramHarness h;
        MainWindow main;
        main.show();
        useScale(1.0);
        // Taken before the screen opens, so the times count from the opening and include the wait
        // for the first tick.
        const double t0 = h.clock.now();
        Congratulations* f = openAfterLesson(h, helped, limit, 10);
        QVERIFY(f);

        // After every tick: what changed on the screen, and when.
        QList<double> postedAt, numbersAt, noticeAt, continueAt;
        // These remember how many changes have been noted, so each one is recorded once, at the
        // tick where it was first seen. Two changes in one tick would add the same time twice and
        // fail the comparison of sizes.
        int postedSeen = 0, numbersSeen = 0;
        // Qt calls slots in the order of their connection, and this one is connected to a screen
        // already open, so it looks at the labels after the screen has handled the tick.
        QObject::connect(f->Timer1, &AnimTimer::timeout, f, [&] {
            const double t = h.clock.now() - t0;
            int postedNow = 0, numbersNow = 0;
            for (int i = 0; i < qMin(int(helped.size()), 20); ++i) postedNow += f->Label1[i]->isVisible() ? 0 : 1;
            for (QLabel* n : f->Label2) numbersNow += n->isVisible() ? 1 : 0;
            for (; postedSeen < postedNow; ++postedSeen) postedAt << t;
            for (; numbersSeen < numbersNow; ++numbersSeen) numbersAt << t;
            if (f->Label1[21]->isVisible() && noticeAt.isEmpty()) noticeAt << t;
            if (f->Image5[1]->isVisible() && continueAt.isEmpty()) continueAt << t;
        });
        QVERIFY(h.runUntil([&] { return animationOver(f); }));

        // The sizes are compared first, so an event that is missing or comes once too often fails
        // as well. The small tolerance takes up the rounding of added tick lengths.
        auto same = [](const QList<double>& a, const QList<double>& b) {
            if (a.size() != b.size()) return false;
            for (int i = 0; i < a.size(); ++i)
                if (qAbs(a[i] - b[i]) > 1e-6) return false;
            return true;
        };
        QVERIFY2(same(postedAt, posted), qPrintable(QStringLiteral("posted at ") + times(postedAt)));
        QVERIFY2(same(numbersAt, numbers), qPrintable(QStringLiteral("numbers at ") + times(numbersAt)));
        // -1 turns into an empty list, which requires that the notice was never seen at any tick.
        QVERIFY(same(noticeAt, notice < 0 ? QList<double>{} : QList<double>{notice}));
        QVERIFY2(same(continueAt, {continueShown}), qPrintable(QString::number(continueAt.value(0))));
        QVERIFY(qAbs(h.clock.now() - t0 - continueShown) < 1e-6); // and nothing ticks after that
    }

    void messageSlidesIntoItsEnvelopeWhichFliesAway() {
        ProgramHarness h;
        MainWindow main;
        main.show();
        useScale(1.6);
        Congratulations* f = openAfterLesson(h, "14", 8, 10);
        QVERIFY(f);
        QList<QRect> message, envelope;
        QList<bool> slotShown;
        QObject::connect(f->Timer1, &AnimTimer::timeout, f, [&] {
            // An empty rectangle stands for a hidden message, so one list records both the path
            // and the disappearance. The lists count from 0: entry 9 is tick 10.
            message << (f->Label1[1]->isVisible() ? f->Label1[1]->geometry() : QRect());
            envelope << f->Image1[1]->geometry();
            slotShown << f->Shape1[1]->isVisible();
        });
        QVERIFY(h.runUntil([&] { return animationOver(f); }));
        // Cell 1 at (134, 60). Ticks 1-5 post message 0, ticks 6-10 message 1: 10 pixels down at a
        // time until it reaches the top of the slot at 110, where it becomes a closed envelope.
        for (int k = 1; k <= 4; ++k) QCOMPARE(message[4 + k], rectPx(142, 60 + 10 * k, 97, 40));
        // On tick 9 the message is at y = 100 and the slot is still there; on tick 10 both are
        // replaced by the closed envelope, whose place is two pixels above the top of the slot.
        QVERIFY(slotShown[8]);
        QCOMPARE(message[9], QRect());
        QVERIFY(!slotShown[9]);
        QCOMPARE(envelope[9], rectPx(137, 108, 109, 48));
        QCOMPARE(f->Image1[1]->surface().size(), sizePx(109, 48));
        // Tick 11 ends the posting; from tick 12 both used envelopes rise 20 pixels a tick.
        QCOMPARE(envelope[10], envelope[9]);
        QCOMPARE(envelope[11], rectPx(137, 88, 109, 48));
        QCOMPARE(envelope[12], rectPx(137, 68, 109, 48));
        // Both started in the same row, so equal heights at the end show that they rose together,
        // although message 0 was posted five ticks earlier.
        QCOMPARE(f->Image1[0]->y(), f->Image1[1]->y());
    }

    // The expected sizes fit 7 points times the scale, rounded, with 8 as the least: 7 becomes 8,
    // 10.5 becomes 10, 11.2 becomes 11 and 15.75 becomes 16.
    void continueCaptionFollowsTheScale_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("points");
        QTest::newRow("1: never below 8") << 1.0 << 8;
        QTest::newRow("1.5: a half goes to the even size") << 1.5 << 10;
        QTest::newRow("1.6") << 1.6 << 11;
        QTest::newRow("2.25") << 2.25 << 16;
    }
    void continueCaptionFollowsTheScale() {
        QFETCH(double, scale);
        QFETCH(int, points);
        ProgramHarness h;
        MainWindow main;
        main.show();
        useScale(scale);
        Congratulations* f = openAfterLesson(h, "0", 8, 10);
        QVERIFY(h.runUntil([&] { return animationOver(f); }));
        PictureBox* b = f->Image5[1];
        // The picture is fetched at the button's own size, so that the two images differ by the
        // caption and not by scaling.
        const QImage plain = PictureBank::instance().screenPicture(501, b->size());
        QVERIFY(!plain.isNull());
        const QRect ink = inkOver(b->surface(), plain);
        QVERIFY2(!ink.isEmpty(), "no caption printed");
        const QFont font = pointFont(points);
        const QFontMetrics fm(font);
        const QRect tight = fm.tightBoundingRect(QStringLiteral("Continue"));
        // The caption's ink has the width of "Continue" at that size, centred, from y = 47 down.
        QVERIFY2(qAbs(ink.width() - tight.width()) <= 3,
                 qPrintable(QStringLiteral("ink %1, expected %2").arg(ink.width()).arg(tight.width())));
        // The text is centred by its advance width, but the ink starts a little inside it;
        // tight.left() adds that offset, otherwise the expected edge would be that of the text
        // box.
        const int left = (b->width() - fm.horizontalAdvance(QStringLiteral("Continue"))) / 2 + tight.left();
        QVERIFY(qAbs(ink.left() - left) <= 2);
        QVERIFY(ink.top() >= px(47));
        QVERIFY(ink.top() <= px(47) + fm.ascent());
        QVERIFY(ink.bottom() < b->height());
    }

    void continueStartsTheNextLesson_data() {
        QTest::addColumn<QByteArray>("helped");
        QTest::addColumn<bool>("sameLesson");
        QTest::newRow("next words, next activity") << QByteArray("12") << false;
        QTest::newRow("too many messages: the same lesson again") << QByteArray("012345678") << true;
    }
    void continueStartsTheNextLesson() {
        QFETCH(QByteArray, helped);
        QFETCH(bool, sameLesson);
        ProgramHarness h;
        MainWindow main;
        main.show();
        useScale(1.0);
        // Twelve words in the bank and the lesson list; the first lesson takes words 0 to 9.
        QList<QByteArray> sentences;
        // Gives the words mota to motl. The list built below refers to them by their index k, so
        // both loops must keep the same count and order.
        for (int k = 0; k < 12; ++k) sentences << "Voici le (mot" + QByteArray(1, char('a' + k)) + ") du jour.";
        h.writeBanks(sentences);
        G().SentenceBankText = readBytes(h.path(QStringLiteral("phrases.mot")));
        for (int k = 0; k < 12; ++k) G().LessonList += lessonRecord(k, 1, false);
        G().WordProgress = freshWordProgress();
        G().CurrentActivity = kActivity;
        startNextLesson();
        LessonScreen* lesson = h.screen<LessonScreen>();
        QVERIFY(lesson);
        QCOMPARE(G().SlotWord[0], QByteArray("mota"));
        // A copy, because the next lesson fills the same slots and would otherwise be compared
        // with itself.
        const auto firstWords = G().SlotWord;
        const int firstActivity = G().CurrentActivity; // the scheduler may have moved to a runnable one

        // The lesson is over; its screen is still there when the congratulations open over it.
        Globals& g = G();
        // No word is played: these values alone make the open lesson look finished, with an
        // allowance of 8 against two or nine helps.
        g.HelpedSlots = helped;
        g.HelpLimit = 8;
        g.LessonLength = 10;
        g.LessonWordsDone = 10;
        openCongratulations();
        Congratulations* f = h.screen<Congratulations>();
        QVERIFY(f);
        QVERIFY(h.runUntil([&] { return animationOver(f); }));
        // The cycle wraps after the tenth activity: 3 % 10 + 1 = 4, and 10 % 10 + 1 = 1.
        QCOMPARE(int(G().CurrentActivity), sameLesson ? firstActivity : firstActivity % 10 + 1);
        // A QPointer turns null when its widget is destroyed, so the wait below can watch both
        // screens without touching freed memory.
        QPointer<LessonScreen> finished(lesson);
        QPointer<Congratulations> congratulations(f);
        QTest::mouseClick(f->Image5[1], Qt::LeftButton);
        // Both screens are closed and a new lesson screen stands alone on the desk.
        QVERIFY(h.runUntil([&] { return finished.isNull() && congratulations.isNull(); }));
        LessonScreen* next = h.screen<LessonScreen>();
        QVERIFY(next);
        // Only direct children of the desk are counted, so a screen left behind under the new one
        // would make this 2.
        QCOMPARE(main.desk()->findChildren<Screen*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(next->x(), (main.desk()->width() - next->width()) / 2);
        if (sameLesson) {
            QVERIFY(G().SlotWord == firstWords);
            QCOMPARE(int(G().CurrentActivity), firstActivity);
            QVERIFY(G().RepeatLesson); // the repeated lesson changes no progress
        } else {
            QCOMPARE(G().SlotWord[0], QByteArray("motk")); // the list goes on after the last lesson
            QVERIFY(G().SlotWord != firstWords);
        }
        QVERIFY(h.boxes.isEmpty());
    }

    void quitSavesThePupilAndEnds_data() {
        QTest::addColumn<bool>("duringAnimation");
        QTest::newRow("at the end") << false;
        QTest::newRow("while the envelopes are counted") << true;
    }
    void quitSavesThePupilAndEnds() {
        QFETCH(bool, duringAnimation);
        ProgramHarness h;
        MainWindow main;
        main.show();
        useScale(1.0);
        // The folder is made first, as the pupil's file is to be written in it.
        QVERIFY(QDir(h.path()).mkpath(QStringLiteral("eleves")));
        Globals& g = G();
        g.FirstName = "MARIE";
        g.LastName = "DUBE";
        g.WordProgress = freshWordProgress();
        g.LevelsChosen = freshLevelsChosen();
        g.StudentFilePath = h.folder.folder() + "eleves/MARCYDUB.CAJ";
        g.PupilSignedIn = true;
        Congratulations* f = openAfterLesson(h, "", 8, 10);
        QVERIFY(f);
        // The third number is showing here, so the screen reads 53 with five envelopes still to
        // count, yet the file must hold 58.
        QVERIFY(h.runUntil([&] { return duringAnimation ? f->Label2[2]->isVisible() : animationOver(f); }));
        QTest::mouseClick(f->Image5[0], Qt::LeftButton);
        QCOMPARE(h.ended, 1);

        // The file holds the settled lesson even when the count on the screen was not finished.
        const QByteArray saved = readBytes(h.path(QStringLiteral("eleves/MARCYDUB.CAJ")));
        QVERIFY(!saved.isEmpty());
        // Read back into a fresh Globals, so a field that was not saved cannot pass by keeping its
        // value from the running program.
        Globals back;
        QVERIFY(parsePupilFile(saved, back, false).ok());
        QCOMPARE(back.EnvelopeTotal, kTotalBefore + 8);
        QCOMPARE(int(back.CurrentActivity), kActivity + 1);
        QVERIFY(!back.RepeatLesson);
        // The one box is the report of the day; it counts one lesson because openAfterLesson put
        // LessonsToday back to 0 before the opening added this one.
        QCOMPARE(h.boxes.size(), 1);
        QCOMPARE(h.boxes[0].title, QStringLiteral("BILAN"));
        QVERIFY(h.boxes[0].text.startsWith(QString::fromUtf8("Aujourd'hui, tu as terminé 1 leçon.")));
    }
};

// Supplies main() with the application object that widgets need. The moc file has to be included
// after it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestFelicite)
#include "tst_congratulations.moc"
#include "ui/shell/screens.h"
