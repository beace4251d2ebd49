/*
 * Plays lessons through a test harness with a hand-moved clock and checks the answer box, the
 * engine's state and the drawn frame after typing, clicking or waiting. For typing lessons a probe
 * stands in for the real activity and writes what the engine tells it into one shared log, emptied
 * before each test. Such a test opens a lesson on chosen sentences, types behind the hint, moves
 * the clock past the two-second limit between checks and presses Enter. Other tests open lessons
 * of the drawing and flower activities, or call the waiting, moving and sprite helpers with no
 * lesson at all.
 */
#include "lessonplay.h"

#include "core/activities/lettergrid.h"
#include "core/lesson/presentation.h"
#include "ui/activities/catalogue.h"
#include "ui/common/pace.h"
#include "ui/common/textbox.h"
#include "ui/reports/congratulations.h"

#include <QPointer>
#include <QFontMetricsF>
#include <QPainter>
#include <sys/resource.h>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// The words of this test's sentence bank (word k is sentence k).
const char* const kSentences[7] = {
    "Voici le (chat) du jour.",
    "Nous allons \xc3\xa0 (Paris) demain.",
    "(\xc3\x89lodie) chante une chanson.",
    "Le loup vit dans la (for\xc3\xaat) sombre.",
    "Le gar\xc3\xa7on regarde longtemps par la fen\xc3\xaatre de la cuisine le (chien) noir.",
    "Une (\xc3\xa9"
    "cole) neuve.",
    "Il joue de la (fl\xc3\xbbte) douce.",
};

// The place of a sentence in this list is the number the tests put in their lesson records, so the
// order of kSentences must hold: 0 is "chat", 1 is "Paris", and 4 is the long sentence whose gap
// has to fall on a later line.
QList<QByteArray> sentences() {
    QList<QByteArray> s;
    for (const char* t : kSentences)
        s << cp(t);
    return s;
}

// Gives the word between the parentheses with one byte per letter, so its size() is the letter
// count used for the expected widths, accents included.
QByteArray wordOf(int k) {
    return wordOfSentence(cp(kSentences[k]));
}

// A typing activity reduced to what the engine asks of it, recording what the engine tells it.
struct ProbeLog {
    // The caret is the one before the letter goes in: "ê" typed after "for" is logged with caret
    // 3.
    struct Typed {
        int caret;
        char letter;
        bool fromPalette;
    };
    QList<Typed> typed;
    // Position and letter of each erased character. Positions count from 1, so taking the "h" out
    // of "chat" logs 2, whether by Backspace from caret 2 or Delete from caret 1.
    QList<QPair<int, char>> removed;
    int repaints = 0;
    int ticks = 0;
    // Number of ticks after which the probe stops the timer that drives it.
    int stopAfter = 3;
    // Makes letterTyped throw, to see what the engine does with a fault inside an activity.
    bool throwOnTyping = false;
    // Replaces the whole log by a new one, so stopAfter and throwOnTyping also go back to their
    // defaults. A test that clears in the middle has to set them afterwards.
    void clear() { *this = ProbeLog(); }
};
// Global because the probe is made inside the lesson screen, out of the tests' reach. The log also
// stays readable once the screen and its probe are gone.
ProbeLog gLog;

// Logs every letter it is handed and refuses none, so a letter missing from the log was stopped
// before the activity heard of it.
class TypingProbe : public Activity {
  public:
    TypingProbe(LessonScreen& screen, int number) : Activity(screen, number) {}
    void setUp() override { G().LessonLength = qint16(lessonLengthFor(number(), G())); }
    bool letterTyped(int caret, char letter, bool fromPalette) override {
        // Thrown before anything is logged, so a faulty letter leaves no entry.
        if (gLog.throwOnTyping) throw std::runtime_error("probe");
        gLog.typed.append({caret, letter, fromPalette});
        return true;
    }
    void letterRemoved(int position, char letter) override { gLog.removed.append({position, letter}); }
    void repaint() override { ++gLog.repaints; }
    void timerTask(int) override {
        // The task has to stop its own timer. The tick is counted before the comparison, so a
        // stopAfter of 3 gives exactly three ticks.
        if (++gLog.ticks >= gLog.stopAfter) screen().Timer1->stop();
    }
};

// The probe's lesson: the words `words` of the bank, in this order.
LessonScreen* openTyping(LessonHarness& h, const QList<int>& words,
                     const std::function<void(Globals&)>& change = {}) {
    // A null result means the program did not start or no lesson opened, so callers verify the
    // pointer before using it.
    if (!h.startProgram(sentences())) return nullptr;
    // Activities are named by letters counted from "A" as 1, so "C" is activity 3, the number the
    // probe is registered under.
    h.signIn("C", 0, [&](Globals& g) {
        for (int k : words)
            g.LessonList += lessonRecord(k, 1, false);
        // Runs after the records are in place, so a test can add to or override what was set up
        // above, the lesson list included.
        if (change) change(g);
    });
    return h.openLesson();
}

// Sets the three scale values together, with a pixel ratio of 1, so that a design unit is `scale`
// pixels. Lesson tests call it after the program has started and before the lesson opens, because
// the frame is laid out while opening.
void useScale(double scale) {
    Globals& g = G();
    g.ScaleFactor = float(scale);
    g.PixelRatio = 1.0f;
    g.DrawScale = float(scale);
}

// The key codes Qt gives the keys a test presses.
void press(QWidget* w, Qt::Key key) {
    QTest::keyClick(w, key);
}

// Processor time of the whole process, user and system together, in seconds. Only the difference
// between two calls tells anything.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

} // namespace

// The harness is built anew inside each test that plays a lesson, so screens and clock start fresh
// for every data row. What is shared across the class is the probe's registration and gLog.
class TestLesson : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Replaces activity 3 for the whole class, so the frame and gap tests that open "C" get
        // the probe as well. Lessons "A" and "F" keep their own activities.
        setActivityFactory(3, [](LessonScreen& s, int n) { return std::make_unique<TypingProbe>(s, n); });
    }
    // The empty function takes the probe's factory out again.
    void cleanupTestCase() { setActivityFactory(3, {}); }
    // Qt Test calls this before every test and every data row, so letters logged by one row cannot
    // count in the next.
    void init() { gLog.clear(); }

    // --- Answer entry

    void keyFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::newRow("letters after the hint") << QStringLiteral("hat") << QStringLiteral("chat");
        QTest::newRow("digit, blank, ? and . are refused") << QStringLiteral("1 ?.") << QStringLiteral("c");
        QTest::newRow("hyphen and apostrophe") << QStringLiteral("-'") << QStringLiteral("c-'");
        QTest::newRow("accented letters") << QString::fromUtf8("éçô") << QString::fromUtf8("céçô");
        QTest::newRow("a character outside the code page") << QString::fromUtf8("ā") << QStringLiteral("c");
        // The box already holds the hint "c". "chat" has 4 letters, so the limit is 4 + 3 = 7: six
        // of the seven typed letters fit and "w" is dropped.
        QTest::newRow("the box takes word length + 3")
            << QStringLiteral("hatxyzw") << QStringLiteral("chatxyz");
    }
    void keyFilter() {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1});
        QVERIFY(lesson);
        QCOMPARE(lesson->Text1->text(), QStringLiteral("c"));
        typeText(lesson->Text1, typed);
        QCOMPARE(lesson->Text1->text(), box);
        // Every accepted character went through the activity's insertion step, nothing else did.
        QCOMPARE(gLog.typed.size(), box.size() - 1);
    }

    // The first letter typed into an empty box takes the capital of a word that has one.
    void automaticCapital_data() {
        QTest::addColumn<int>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        // Only the first letter is raised: the "p" typed last stays small although the word starts
        // with a capital.
        QTest::newRow("Paris from a small p") << 1 << QStringLiteral("parip") << QStringLiteral("Parip");
        QTest::newRow("Élodie from a small é") << 2 << QString::fromUtf8("é") << QString::fromUtf8("É");
        QTest::newRow("a small word keeps its small letter")
            << 0 << QStringLiteral("c") << QStringLiteral("c");
        QTest::newRow("a capital typed stays a capital") << 0 << QStringLiteral("C") << QStringLiteral("C");
        QTest::newRow("école keeps its small é") << 5 << QString::fromUtf8("é") << QString::fromUtf8("é");
    }
    void automaticCapital() {
        QFETCH(int, word);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {word});
        QVERIFY(lesson);
        // The lesson opens with the hint in the box, so it is erased first; the rule under test
        // concerns a letter typed into an empty box.
        lesson->Text1->end(false);
        press(lesson->Text1, Qt::Key_Backspace);
        QCOMPARE(lesson->Text1->text(), QString());
        typeText(lesson->Text1, typed);
        QCOMPARE(lesson->Text1->text(), box);
    }

    void deadKeyComposesLikeADirectKey() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {3, 0});
        QVERIFY(lesson);
        typeText(lesson->Text1, QStringLiteral("or"));
        typeComposed(lesson->Text1, QString::fromUtf8("ê"));
        typeText(lesson->Text1, QStringLiteral("t"));
        QCOMPARE(lesson->Text1->text(), QString::fromUtf8("forêt"));
        // Five letters in the box less the hint make four. Index 2 is the composed one, logged as
        // a single code page byte at the caret behind "for", just as a direct key would be.
        QCOMPARE(gLog.typed.size(), 4);
        QCOMPARE(gLog.typed[2].letter, '\xea');
        QCOMPARE(gLog.typed[2].caret, 3);
        // A composed character meets the same refusals: here a busy engine.
        G().InputBusy = true;
        typeComposed(lesson->Text1, QString::fromUtf8("ê"));
        QCOMPARE(lesson->Text1->text(), QString::fromUtf8("forêt"));
        // Unlocked before Enter, since a busy engine would drop that key too. The clock then moves
        // 3 seconds so that the check is not taken for a hasty second press.
        G().InputBusy = false;
        h.clock.advance(3);
        press(lesson->Text1, Qt::Key_Return);
        QCOMPARE(lesson->state().WordSlot, 1);
    }

    void enterChecksAndIsNeverTyped() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 3});
        QVERIFY(lesson);
        typeText(lesson->Text1, QStringLiteral("hien"));
        h.clock.advance(3);
        press(lesson->Text1, Qt::Key_Return);
        QVERIFY(h.screen<MessagePanel>());
        QCOMPARE(h.screen<MessagePanel>()->word(), QByteArray("chat"));
        QCOMPARE(lesson->Text1->text(), QStringLiteral("chien")); // left for the correction
        QVERIFY(waitForPanel(h));
        // Sets the corrected answer directly, past the key rules, because only the check that
        // follows matters here.
        lesson->Text1->setText(QStringLiteral("chat"));
        h.clock.advance(3);
        // The keypad's key this time, where the first check used Return: both have to start the
        // check.
        press(lesson->Text1, Qt::Key_Enter);
        QCOMPARE(lesson->state().WordSlot, 1);
        QCOMPARE(lesson->Text1->text(), QStringLiteral("f")); // the next word's hint
    }

    // Keys, Enter, erasing and the palette are dropped while the engine works, while the help
    // message shows, and while the report covers the lesson.
    void inputDroppedWhileLocked_data() {
        QTest::addColumn<int>("lock");
        QTest::newRow("engine busy") << 0;
        QTest::newRow("report over the lesson") << 1;
        QTest::newRow("help message showing") << 2;
    }
    void inputDroppedWhileLocked() {
        QFETCH(int, lock);
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1});
        QVERIFY(lesson);
        typeText(lesson->Text1, QStringLiteral("ha"));
        Globals& g = G();
        if (lock == 0) g.InputBusy = true;
        if (lock == 1) g.ReportOverlay = true;
        if (lock == 2) {
            h.clock.advance(3);
            press(lesson->Text1, Qt::Key_Return); // "cha" is wrong: the panel opens
            QVERIFY(h.screen<MessagePanel>());
        }
        // Cleared once the lock is on, so the letters typed to prepare the box do not count as
        // getting through it.
        gLog.clear();
        // Counted after the lock is set, because in the third case the wrong answer that opened
        // the panel may itself have been recorded as a help.
        const int helps = int(g.HelpedSlots.size());
        typeText(lesson->Text1, QStringLiteral("t"));
        press(lesson->Text1, Qt::Key_Backspace);
        lesson->Text1->end(false);
        // Moves past the two-second limit, so that if Enter does nothing, the lock is the reason
        // and not the limit.
        h.clock.advance(3);
        press(lesson->Text1, Qt::Key_Return);
        QTest::mouseClick(lesson->Label1[119], Qt::LeftButton);
        QCOMPARE(lesson->Text1->text(), QStringLiteral("cha"));
        QVERIFY(gLog.typed.isEmpty());
        QVERIFY(gLog.removed.isEmpty());
        QCOMPARE(int(g.HelpedSlots.size()), helps);
        QCOMPARE(lesson->state().WordSlot, 0);
    }

    void erasingTellsTheActivity_data() {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        // Counted from 1, as the activity is told it. 0 marks the rows where nothing may be erased
        // and no call is expected.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("after");
        QTest::newRow("backspace at the start: nothing")
            << 0 << int(Qt::Key_Backspace) << 0 << QStringLiteral("chat");
        QTest::newRow("backspace inside") << 2 << int(Qt::Key_Backspace) << 2 << QStringLiteral("cat");
        QTest::newRow("backspace at the end") << 4 << int(Qt::Key_Backspace) << 4 << QStringLiteral("cha");
        QTest::newRow("delete inside: the letter after the caret")
            << 1 << int(Qt::Key_Delete) << 2 << QStringLiteral("cat");
        QTest::newRow("delete at the end: nothing")
            << 4 << int(Qt::Key_Delete) << 0 << QStringLiteral("chat");
    }
    void erasingTellsTheActivity() {
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, position);
        QFETCH(QString, after);
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1});
        QVERIFY(lesson);
        typeText(lesson->Text1, QStringLiteral("hat"));
        lesson->Text1->setCursorPosition(caret);
        // Drops the three letters typed to fill the box; from here on the log holds only what the
        // erasing key causes.
        gLog.clear();
        press(lesson->Text1, Qt::Key(key));
        QCOMPARE(lesson->Text1->text(), after);
        if (position == 0) {
            QVERIFY(gLog.removed.isEmpty());
        } else {
            QCOMPARE(gLog.removed.size(), 1);
            QCOMPARE(gLog.removed[0].first, position);
            // The expected letter is read from the word as it was before the key, and the 1-based
            // position is turned into an index: position 2 gives "h".
            QCOMPARE(gLog.removed[0].second, QByteArray("chat")[position - 1]);
        }
    }

    // A palette letter goes in at the caret and the caret stands after it; a full box refuses it
    // as it refuses a key (the activities draw one picture per letter and have no room for more).
    void paletteInsertsAtTheCaret() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1});
        QVERIFY(lesson);
        TextBox* box = lesson->Text1;
        typeText(box, QStringLiteral("hat"));
        box->setCursorPosition(2);
        gLog.clear();
        // The caret stands between "ch" and "at", so the letter lands there and the caret moves
        // from 2 to 3, while the log keeps the 2 it started from.
        QTest::mouseClick(lesson->Label1[120], Qt::LeftButton); // "é"
        QCOMPARE(box->text(), QString::fromUtf8("chéat"));
        QCOMPARE(box->cursorPosition(), 3);
        QCOMPARE(gLog.typed.size(), 1);
        QCOMPARE(gLog.typed[0].caret, 2);
        QCOMPARE(gLog.typed[0].letter, '\xe9');
        QVERIFY(gLog.typed[0].fromPalette);
        // Full box (7 letters for "chat"): keys and palette letters alike are refused.
        box->end(false);
        // "chéat" has five letters, so "x" and "y" fill the box to seven and "z" is already
        // refused. The "w" after it meets a box that was full from the start.
        typeText(box, QStringLiteral("xyz"));
        QCOMPARE(box->text().size(), 7);
        typeText(box, QStringLiteral("w"));
        QCOMPARE(box->text().size(), 7);
        gLog.clear();
        QTest::mouseClick(lesson->Label1[129], Qt::LeftButton); // "'"
        QCOMPARE(box->text(), QString::fromUtf8("chéatxy"));
        QVERIFY(gLog.typed.isEmpty());
        // Taking the "y" out frees one place and the very same click now goes in, which shows that
        // the limit, not the letter, caused the refusal.
        box->backspace();
        QTest::mouseClick(lesson->Label1[129], Qt::LeftButton);
        QCOMPARE(box->text(), QString::fromUtf8("chéatx'"));
        // Every letter of the palette, in order, œ and ù included.
        for (int i = 0; i < 13; ++i)
            QCOMPARE(lesson->Label1[119 + i]->text(), QString::fromUtf8("âéèêëîïôûç'œù").mid(i, 1));
        // Thirteen letters take labels 119 to 131, so a label 132 would be one letter too many.
        QVERIFY(!lesson->Label1.contains(132));
    }

    // A middle click would paste the X11 selection into the box past the key rules, the limit
    // and the input lock: the lesson screen takes it before the box sees it.
    void middleClickNeverReachesTheBox() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1});
        QVERIFY(lesson);
        TextBox* box = lesson->Text1;
        // Both halves of the click are tried, since letting either one through would be enough to
        // reach the box. The left button must pass, or the caret could no longer be placed with
        // the mouse.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent middle(type, QPointF(5, 5), QPointF(5, 5), Qt::MiddleButton, Qt::MiddleButton,
                               Qt::NoModifier);
            // Called through QObject, where eventFilter is public whatever access the screen gives
            // its own override. True means the event is swallowed, false that it goes on to the
            // box.
            QVERIFY(static_cast<QObject*>(lesson)->eventFilter(box, &middle));
            QMouseEvent left(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QVERIFY(!static_cast<QObject*>(lesson)->eventFilter(box, &left));
        }
    }

    // After the help message the answer box has the focus back, the wrong answer in it.
    void focusComesBackAfterTheHelp() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1});
        QVERIFY(lesson);
        h.main()->show();
        // A widget reports focus only inside an active window, so the window has to be shown and
        // active before hasFocus() means anything.
        QVERIFY(QTest::qWaitForWindowActive(h.main()));
        typeText(lesson->Text1, QStringLiteral("hot"));
        h.clock.advance(3);
        press(lesson->Text1, Qt::Key_Return);
        // Moves the focus away on purpose: if the box has it afterwards, the end of the help
        // message gave it back.
        lesson->Image5[0]->setFocus(); // anywhere else
        QVERIFY(!lesson->Text1->hasFocus());
        QVERIFY(waitForPanel(h));
        QVERIFY(lesson->Text1->hasFocus());
        QCOMPARE(lesson->Text1->text(), QStringLiteral("chot"));
        QCOMPARE(lesson->Text1->cursorPosition(), 4);
    }

    // --- The check

    // A second press within two seconds only redraws the button, but counts as a word written.
    void secondPressWithinTwoSeconds() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1});
        QVERIFY(lesson);
        Globals& g = G();
        typeText(lesson->Text1, QStringLiteral("hat"));
        h.clock.advance(3);
        QTest::mouseClick(lesson->Image5[1], Qt::LeftButton);
        QCOMPARE(lesson->state().WordSlot, 1);
        // Read after the first word has been accepted, so the counts below are relative to it: the
        // hasty press adds one, and the press that is judged adds another.
        const int written = g.WordsWrittenToday;
        typeText(lesson->Text1, QStringLiteral("aris"));
        h.clock.advance(0.5); // well within the two seconds of the first press
        QTest::mouseClick(lesson->Image5[1], Qt::LeftButton);
        QCOMPARE(lesson->state().WordSlot, 1);
        QCOMPARE(int(g.WordsWrittenToday), written + 1);
        // This makes 2.5 seconds since the accepted press and 2 since the hasty one. "Paris" is
        // then judged, and as the second of two words it ends the lesson.
        h.clock.advance(2);
        QTest::mouseClick(lesson->Image5[1], Qt::LeftButton);
        QCOMPARE(int(g.WordsWrittenToday), written + 2);
        QVERIFY(lesson->lessonOver());
    }

    // The typing activities also accept the spelling of the sentence bank.
    void storedSpellingAccepted() {
        LessonHarness h;
        // With this setting the lesson asks for "flute" while the stored form keeps "flûte".
        // Typing the accented form behind the hint must move on to the next word without recording
        // a help.
        LessonScreen* lesson = openTyping(h, {6, 0}, [](Globals& g) { g.NoCircumflex = true; });
        QVERIFY(lesson);
        QCOMPARE(G().SlotWord[0], QByteArray("flute"));
        QCOMPARE(G().SlotWordAsStored[0], cp("flûte"));
        typeText(lesson->Text1, QString::fromUtf8("lûte"));
        h.clock.advance(3);
        press(lesson->Text1, Qt::Key_Return);
        QCOMPARE(lesson->state().WordSlot, 1);
        QVERIFY(G().HelpedSlots.isEmpty());
    }

    void helpLimitOfTheLesson_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("limit");
        QTest::newRow("15 fois") << 0 << 15;
        QTest::newRow("11 fois") << 1 << 11;
        QTest::newRow("8 fois") << 2 << 8;
        QTest::newRow("6 fois") << 3 << 6;
    }
    void helpLimitOfTheLesson() {
        QFETCH(int, choice);
        QFETCH(int, limit);
        LessonHarness h;
        // The choice is a place in the list of settings and not a count: 0 to 3 stand for 15, 11,
        // 8 and 6. It is set while the program starts, before anyone signs in.
        QVERIFY(h.startProgram(sentences(), [choice](Globals& g) { g.HelpLimitChoice = qint16(choice); }));
        h.signIn("C", 0, [](Globals& g) { g.LessonList = lessonRecord(0, 1, false); });
        // A value that no row expects, so a right limit afterwards can only have been set by
        // opening the lesson.
        G().HelpLimit = 99;
        QVERIFY(h.openLesson());
        QCOMPARE(int(G().HelpLimit), limit);
    }

    // --- The frame

    void frameOfEachActivity_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<bool>("palette");
        QTest::addColumn<QColor>("background");
        QTest::newRow("drawing: disc, no palette") << QByteArray("A") << false << QColor(128, 255, 255);
        QTest::newRow("typing: disc and palette") << QByteArray("C") << true << QColor(128, 255, 255);
        QTest::newRow("flowers: disc, no palette") << QByteArray("F") << false << QColor(192, 255, 192);
    }
    void frameOfEachActivity() {
        QFETCH(QByteArray, activities);
        QFETCH(bool, palette);
        QFETCH(QColor, background);
        LessonHarness h;
        QVERIFY(h.startProgram(sentences()));
        h.signIn(activities, 4);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        // Turns the activity letter into its number: "A" is 65, so 65 - 64 = 1, and likewise "C"
        // gives 3 and "F" gives 6.
        const ActivityLayout& l = activityLayout(activities[0] - 64);
        QCOMPARE(lesson->Shape2.value(2)->geometry(), rectPx(16, 362, 50, 50));
        QCOMPARE(lesson->Label1.value(64)->geometry(), rectPx(16, 368, 50, 40));
        QCOMPARE(lesson->Image5[1]->geometry(), rectPx(l.checkButton.x, l.checkButton.y, 57, 60));
        QCOMPARE(lesson->Picture1->geometry(), rectPx(l.picture.x, l.picture.y, 107, 99));
        // A layout may leave the quit button out; it is then expected at this common place.
        const DesignRect quit = l.quitButton.value_or(DesignRect{584, 358, 49, 57});
        QCOMPARE(lesson->Image5[0]->geometry(), rectPx(quit.x, quit.y, quit.w, quit.h));
        QCOMPARE(lesson->Label1.contains(119), palette);
        if (palette) {
            // Compares the first eleven squares, labels 119 to 129, with the places paletteSquare
            // computes; the two letters after them are not measured here.
            for (int i = 0; i < 11; ++i) {
                const auto at = paletteSquare(3, i);
                QCOMPARE(lesson->Label1[119 + i]->geometry(), rectPx(at->x, at->y, 28, 28));
            }
        }
        // The sampled point lies near the bottom right corner, below the usual quit button, which
        // ends at 358 + 57 = 415, so it shows the bare background.
        QCOMPARE(QColor(lesson->surface().pixel(ptPx(630, 450))), background);
        QCOMPARE(lesson->size(), sizePx(639, 460));
        QCOMPARE(int(G().ActiveScreen), 4);
        QVERIFY(!h.main()->gestionnaireAction->isEnabled());
        QVERIFY(!h.main()->aide->isEnabled());
        QVERIFY(!h.main()->infor[1]->isEnabled());
    }

    // "Continue" is printed in 7 points times the scale, never below 8.
    void continueCaption_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("points");
        QTest::newRow("scale 1: 8 points") << 1.0 << 8;
        // 7 x 1.6 = 11.2 is used as 11, and 7 x 3.2 = 22.4 as 22. At scale 1 the product 7 is
        // below the minimum and becomes 8.
        QTest::newRow("scale 1.6: 11 points") << 1.6 << 11;
        QTest::newRow("scale 3.2: 22 points") << 3.2 << 22;
    }
    void continueCaption() {
        QFETCH(double, scale);
        QFETCH(int, points);
        LessonHarness h;
        QVERIFY(h.startProgram(sentences()));
        useScale(scale);
        h.signIn("A", 4);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        const QImage printed = lesson->Image5[1]->surface().convertToFormat(QImage::Format_ARGB32);
        // Draws the button's picture once more without its caption, at the same size and ending in
        // the same pixel format. Whatever then differs from the real button is the caption's ink,
        // and the loop below gathers it into one rectangle.
        QImage plain(printed.size(), QImage::Format_ARGB32_Premultiplied);
        plain.fill(Qt::transparent);
        {
            // The block ends the painter before the image is converted and assigned to again.
            QPainter p(&plain);
            p.drawImage(0, 0, PictureBank::instance().screenPicture(501, printed.size()));
        }
        plain = plain.convertToFormat(QImage::Format_ARGB32);
        QRect ink;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x)
                if (printed.pixel(x, y) != plain.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        const QFontMetrics fm(pointFont(points));
        // Ink and advance width are not the same measure, since the advance includes the space
        // beside the letters; the tolerance grows with the scale for that reason.
        QVERIFY2(qAbs(ink.width() - fm.horizontalAdvance(QStringLiteral("Continue"))) <= 2 + 2 * scale,
                 qPrintable(QStringLiteral("%1 vs %2")
                                .arg(ink.width())
                                .arg(fm.horizontalAdvance(QStringLiteral("Continue")))));
        QVERIFY(qAbs(ink.center().x() - printed.width() / 2.0) <= 2);
        QVERIFY(ink.top() >= px(41) - 1);
    }

    void pressedButtonLooksInverted() {
        LessonHarness h;
        QVERIFY(h.startProgram(sentences()));
        h.signIn("A", 4);
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        PictureBox* check = lesson->Image5[1];
        const QImage plain = check->surface();
        // Three quarters up the button, about 15 of its 60 units from the top. The caption starts
        // near 41, so the sampled pixel belongs to the picture.
        const QPoint probe(check->width() / 2, check->height() / 4);
        QTest::mousePress(check, Qt::LeftButton);
        // The mask leaves the alpha byte out, so only the colour has to be inverted.
        QCOMPARE(check->surface().pixel(probe) & 0xffffff, ~plain.pixel(probe) & 0xffffff);
        // The release, not the press, starts the check, so the clock is moved on between the two.
        h.clock.advance(3);
        QTest::mouseRelease(check, Qt::LeftButton);
        // Judged (wrong): the button is redrawn plain, and no pressed look while the panel shows.
        QVERIFY(h.screen<MessagePanel>());
        QCOMPARE(check->surface().pixel(probe), plain.pixel(probe));
        QTest::mousePress(check, Qt::LeftButton);
        QCOMPARE(check->surface().pixel(probe), plain.pixel(probe));
        QTest::mouseRelease(check, Qt::LeftButton);

        // The quit button always answers, and its release ends the program, saving the pupil.
        PictureBox* quit = lesson->Image5[0];
        const QImage door = quit->surface();
        QTest::mousePress(quit, Qt::LeftButton);
        QVERIFY(quit->surface() != door);
        QCOMPARE(h.ended, 0);
        QTest::mouseRelease(quit, Qt::LeftButton);
        QCOMPARE(h.ended, 1);
        QVERIFY(QFile::exists(G().StudentFilePath));
    }

    // --- The sentence

    // The gap marker covers the gap wherever the sentence puts it, and the pointer runs from it to
    // the answer row; in the typing activities the answer box stands in the gap.
    void gapMarkerOnTheGap_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<int>("word");
        QTest::addColumn<double>("scale");
        // Design places are scaled and rounded to pixels, so a marker that fits at scale 1 could
        // miss the gap at another. 1.6 is the fractional case and 3.2 the large one.
        for (double scale : {1.0, 1.6, 3.2}) {
            QTest::addRow("drawing, first line, %.1f", scale) << QByteArray("A") << 0 << scale;
            QTest::addRow("drawing, later line, %.1f", scale) << QByteArray("A") << 4 << scale;
            QTest::addRow("flowers, later line, %.1f", scale) << QByteArray("F") << 4 << scale;
            QTest::addRow("typing, later line, %.1f", scale) << QByteArray("C") << 4 << scale;
        }
        QTest::newRow("gap at the start") << QByteArray("A") << 2 << 1.6;
    }
    void gapMarkerOnTheGap() {
        QFETCH(QByteArray, activities);
        QFETCH(int, word);
        QFETCH(double, scale);
        const int n = activities[0] - 64;
        const ActivityLayout& l = activityLayout(n);
        LessonHarness h;
        QVERIFY(h.startProgram(sentences()));
        useScale(scale);
        h.signIn(activities, 0, [word](Globals& g) { g.LessonList = lessonRecord(word, 1, false); });
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        const QByteArray w = wordOf(word);
        // The gap is written as a run of "#" in the sentence, with a length that depends on the
        // activity and the word. Finding that run in the label's text tells where the gap really
        // fell.
        const QString gap(gapLength(n, int(w.size())), QLatin1Char('#'));
        const QFontMetricsF fm(designFont(l.sentencePoints, l.sentenceBold));

        // The line holding the gap, and the gap's place on it.
        QStringList lines;
        // Some layouts spread the sentence over four labels, one a line; others put it in a single
        // label with line breaks. Both end up as a list of lines, so the rest of the test can
        // treat them alike.
        if (l.sentenceInLines)
            for (int k = 0; k < 4; ++k)
                lines << lesson->Label2[k]->text();
        else
            lines = lesson->Label2[0]->text().split(QLatin1Char('\n'));
        int line = -1;
        for (int k = 0; k < lines.size(); ++k)
            if (lines[k].contains(gap)) line = k;
        QVERIFY(line >= 0);
        if (word == 4) QVERIFY2(line >= 1, "the long sentence must put its gap further down");
        // A line may be wider than the sentence's area only when it is one unbreakable piece
        // without a blank. The half pixel allows for rounding.
        for (const QString& text : lines)
            QVERIFY(fm.horizontalAdvance(text) <= l.sentenceWidth * scale + 0.5 ||
                    !text.contains(QLatin1Char(' ')));
        // Measures the text before the gap in the sentence's own font. The label's left edge plus
        // that width is where the gap must begin.
        const QString before = lines[line].left(lines[line].indexOf(gap));
        const double gapStart = lesson->Label2[0]->x() + fm.horizontalAdvance(before);
        const double gapEnd = gapStart + fm.horizontalAdvance(gap);

        if (l.sentenceInLines) {
            const QRect box = lesson->Text1->geometry();
            QVERIFY(lesson->Text1->isVisible());
            QVERIFY(qAbs(box.left() - gapStart) <= 1);
            QVERIFY(box.right() + 1 >= gapEnd - 1);
            // Lines are 32 units apart here and the box starts 2 units above its line: on the
            // second line that is sentence.y + 30.
            QCOMPARE(box.top(), px(l.sentence.y + 32 * line - 2));
            QCOMPARE(box.height(), px(28));
            // Kept in design units, so the same at every scale: a gap of 5 characters gives 319 -
            // 105 = 214.
            QCOMPARE(lesson->state().AnswerLeft, 319 - 21 * gap.size());
            QVERIFY(!lesson->Shape2[12]->isVisible());
            // The answer is typed in the gap itself, so there is no marker to measure and the
            // checks below do not apply.
            return;
        }
        const QRect marker = lesson->Shape2[12]->geometry();
        QVERIFY(lesson->Shape2[12]->isVisible());
        QVERIFY(qAbs(marker.left() - gapStart) <= 1);
        QVERIFY(marker.right() + 1 >= gapEnd);
        // In a single label the lines are 26 units apart, not 32 as with separate labels.
        QCOMPARE(marker.top(), px(l.sentence.y + 26 * line));
        // As high as designed, and no wider: never over what follows the gap.
        QCOMPARE(marker.height(), px(21));
        QVERIFY(marker.width() <= px(55));
        QVERIFY(marker.right() + 1 <= std::ceil(gapEnd));
        // The label draws that line exactly there.
        QCOMPARE(lesson->Label2[0]->lineTop(line), marker.top());
        // The pointer starts 28 units right of the marker's left edge and 20 below the top of its
        // line, so it has to follow the gap when the sentence wraps differently.
        QCOMPARE(lesson->Line2->from(), QPoint(marker.left() + px(28), px(l.sentence.y + 26 * line + 20)));
        QCOMPARE(lesson->Line2->to(), ptPx(l.pointerTarget->x, l.pointerTarget->y));
        QVERIFY(lesson->Line2->isVisible());
        // The answer row centred under the sentence, the hint in it.
        const int pitch = n == 6 ? 41 : 35;
        const int width = pitch * int(w.size()) + 5;
        // For "chat" in the drawing activity the width is 35 x 4 + 5 = 145, and 320 - 72.5 =
        // 247.5. std::lrint normally takes a half to the even neighbour, here 248, so another way
        // of rounding could be off by one.
        QCOMPARE(lesson->state().AnswerLeft, int(std::lrint(320 - width / 2.0)));
        QCOMPARE(lesson->Shape2[0]->geometry(),
                 rectPx(lesson->state().AnswerLeft, n == 6 ? 307 : 315, width, n == 6 ? 46 : 40));
    }

    // The word's picture, or the book drawn in its place for a word without one.
    void wordPictureOrTheBook_data() {
        QTest::addColumn<int>("word");
        QTest::addColumn<bool>("picture");
        QTest::newRow("chat has a picture") << 0 << true;
        QTest::newRow("Paris has none") << 1 << false;
    }
    void wordPictureOrTheBook() {
        QFETCH(int, word);
        QFETCH(bool, picture);
        LessonHarness h;
        QVERIFY(h.startProgram(sentences()));
        h.signIn("A", 0, [word](Globals& g) { g.LessonList = lessonRecord(word, 1, false); });
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        QCOMPARE(lesson->Picture1->isVisible(), picture);
        const QRect area = rectPx(415, 108, 107, 99);
        // Counts the points of the lesson's own surface that are not background, taking every
        // third pixel each way. A word's picture sits in a separate control, so the surface
        // beneath stays bare; the book is painted on the surface itself. At scale 1 some 1,200
        // points are looked at, of which the book must cover more than 50.
        int drawn = 0;
        for (int y = area.top(); y <= area.bottom(); y += 3)
            for (int x = area.left(); x <= area.right(); x += 3)
                drawn += QColor(lesson->surface().pixel(x, y)) != QColor(128, 255, 255) ? 1 : 0;
        if (picture) {
            QCOMPARE(drawn, 0);
            // Framed: black along the top, 2 pixels short of the right edge.
            const QImage& s = lesson->Picture1->surface();
            QCOMPARE(QColor(s.pixel(s.width() / 2, 0)), QColor(Qt::black));
            QCOMPARE(QColor(s.pixel(s.width() - px(2) - 1, s.height() / 2)), QColor(Qt::black));
        } else {
            QVERIFY(drawn > 50);
        }
    }

    // --- Waiting and moving

    void waitOnTheManualClock() {
        ManualClock manual;
        // The clock is shared by the whole program and this one is a local variable, so the test
        // gives the real clock back before it ends.
        setClock(&manual);
        int ran = 0;
        // A timer of zero fires only when the event loop runs, so its count shows whether the wait
        // handled events or merely moved the clock.
        QTimer::singleShot(0, [&ran] { ++ran; });
        const double t0 = manual.now();
        QWidget on;
        QVERIFY(waitFor(&on, 2));
        QCOMPARE(manual.now() - t0, 2.0);
        QCOMPARE(ran, 1); // events ran during the wait
        setClock(nullptr);
    }

    // On the real clock a wait sleeps in the event loop: it lasts as long as asked, costs almost
    // no processor time and keeps handling events.
    void waitSleepsOnTheRealClock() {
        setClock(nullptr);
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(50);
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = cpuSeconds();
        QWidget on;
        QVERIFY(waitFor(&on, 0.5));
        const double cpu = cpuSeconds() - cpu0;
        // Five milliseconds of slack below the half second allow for timer rounding; the upper
        // limit is wide so that a loaded machine still passes.
        QVERIFY(wall.elapsed() >= 495);
        QVERIFY(wall.elapsed() < 1500);
        // A wait that kept polling would use close to half a second of processor time, far above
        // this limit.
        QVERIFY2(cpu < 0.1, qPrintable(QString::number(cpu)));
        // A 50 ms timer can fire about ten times in half a second; half of that is enough to show
        // that events were being handled.
        QVERIFY(ticks >= 5);
    }

    void moveSteps_data() {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("expected");
        // Stride (20 - 5) x scale: a move of 200 makes steps of at least 15 pixels.
        QTest::newRow("200 across, 20 steps, scale 1") << QPoint(200, 0) << 20 << 1.0 << 13;
        // The stride grows with the scale as well: 15 x 1.6 = 24, and 320 / 24 gives 13 whole
        // steps, the same as 200 / 15 at scale 1.
        QTest::newRow("same move at 1.6 (twice as many pixels)") << QPoint(320, 0) << 20 << 1.6 << 13;
        // 400 / 15 would allow 26 steps; the number asked for is the upper limit.
        QTest::newRow("long enough for every step") << QPoint(0, 400) << 20 << 1.0 << 20;
        // The lower limit is one step, so the result can be divided by even when there is no
        // distance.
        QTest::newRow("no move") << QPoint(0, 0) << 20 << 1.0 << 1;
        // With 70 steps the stride is 70 - 5 = 65, and 474 / 65 gives 7. The 30 steps of the next
        // row make it 25, and 176 / 25 gives 7 again.
        QTest::newRow("squares falling, 70 steps") << QPoint(0, 474) << 70 << 1.0 << 7;
        QTest::newRow("flowers flying, 30 steps") << QPoint(0, -176) << 30 << 1.0 << 7;
        QTest::newRow("the larger side decides") << QPoint(-10, 150) << 20 << 1.0 << 10;
    }
    void moveSteps() {
        QFETCH(QPoint, to);
        QFETCH(int, steps);
        QFETCH(double, scale);
        QFETCH(int, expected);
        useScale(scale);
        QCOMPARE(lexi::ui::moveSteps(QPoint(0, 0), to, steps, int(std::lround((steps - 5) * scale))),
                 expected);
        // The scale is global and would otherwise stay in force for the tests that follow.
        useScale(1);
    }

    // A move goes step by step, 0.05 s a step, brought in front of its neighbours, and ends
    // exactly on its target; one without distance just places the control.
    void animateMoveStepsAndTime() {
        ManualClock manual;
        setClock(&manual);
        useScale(1);
        QWidget parent;
        parent.resize(640, 480);
        auto* item = new QWidget(&parent);
        auto* neighbour = new QWidget(&parent);
        item->setGeometry(10, 10, 35, 35);
        QList<QPoint> visited;
        // Notes the position after each move event. Returning false lets the event continue to the
        // widget, so watching does not change the move.
        struct Recorder : QObject {
            QList<QPoint>* out;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Move) out->append(static_cast<QWidget*>(o)->pos());
                return false;
            }
        } recorder;
        recorder.out = &visited;
        // Qt holds back the move event of a hidden widget until it is shown. Showing the parent
        // and running the events before the filter is installed keeps that first one out of the
        // list.
        parent.show();
        QCoreApplication::processEvents();
        item->installEventFilter(&recorder);
        const double t0 = manual.now();
        QVERIFY(animateMove(item, QPoint(10, 10), QPoint(210, 10), 20));
        QCOMPARE(item->pos(), QPoint(210, 10));
        QCOMPARE(visited.size(), 13);
        // The first of 13 steps: 200 / 13 = 15.4, rounded to 15, on top of the starting 10.
        QCOMPARE(visited.first(), QPoint(25, 10)); // 200 / 13 rounded
        // Thirteen steps have twelve pauses between them; there is none after the last, when the
        // control has arrived.
        QVERIFY(qAbs(manual.now() - t0 - 12 * 0.05) < 1e-9);
        // Raising a widget moves it to the end of its parent's list of children, so the last child
        // is the one in front.
        QCOMPARE(parent.children().last(), item); // in front of its neighbour
        Q_UNUSED(neighbour);

        visited.clear();
        const double t1 = manual.now();
        QVERIFY(animateMove(item, item->pos(), item->pos(), 20));
        QVERIFY(visited.isEmpty());
        QCOMPARE(manual.now(), t1);
        setClock(nullptr);
    }

    // --- The surface

    // A sprite shows its image where its mask is black and leaves the surface alone elsewhere; a
    // pixel of the picture is opaque from half coverage on.
    void spriteThroughAndAndXor() {
        QImage surface(4, 1, QImage::Format_RGB32);
        surface.fill(QColor(10, 200, 30));
        QImage picture(4, 1, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
        // The four pixels cover both sides of the limit: alpha 255 and 200 lie above half of 255,
        // 100 and 0 below. The yellow pixel of alpha 100 must therefore vanish altogether and not
        // be blended.
        picture.setPixel(1, 0, qRgba(0, 0, 255, 200));
        picture.setPixel(2, 0, qRgba(255, 255, 0, 100));
        picture.setPixel(3, 0, qRgba(0, 0, 0, 0));
        const Sprite s = spriteFromPicture(picture);
        // The mask is combined with the surface by AND, then the image by XOR. Black in the mask
        // clears the pixel so that the image's colour comes out unchanged; white keeps it, and the
        // image must be black there or it would alter the background.
        QCOMPARE(s.mask.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(s.mask.pixel(2, 0), qRgb(255, 255, 255));
        QCOMPARE(s.image.pixel(3, 0), qRgb(0, 0, 0));
        drawSprite(surface, QPoint(0, 0), s);
        QCOMPARE(QColor(surface.pixel(0, 0)), QColor(255, 0, 0));
        QCOMPARE(QColor(surface.pixel(1, 0)), QColor(0, 0, 255));
        QCOMPARE(QColor(surface.pixel(2, 0)), QColor(10, 200, 30));
        QCOMPARE(QColor(surface.pixel(3, 0)), QColor(10, 200, 30));
    }

    void movingSpriteLeavesTheBackground() {
        QImage surface(20, 10, QImage::Format_RGB32);
        // Every pixel gets a colour of its own, so a background put back even one pixel off would
        // show in the comparisons.
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 10; ++y)
                surface.setPixel(x, y, qRgb(x * 10, y * 20, 50));
        const QImage background = surface.copy();
        QImage picture(3, 3, QImage::Format_ARGB32);
        picture.fill(qRgba(255, 255, 255, 255));
        MovingSprite sprite(surface, spriteFromPicture(picture));
        QCOMPARE(sprite.moveTo(QPoint(2, 2)), QRect(2, 2, 3, 3));
        QCOMPARE(QColor(surface.pixel(3, 3)), QColor(Qt::white));
        // The returned rectangle joins the old place and the new one, since both have changed: the
        // first had its background put back, the second was drawn over. The first move had no old
        // place, so it returned the sprite's own area.
        QCOMPARE(sprite.moveTo(QPoint(10, 5)), QRect(2, 2, 3, 3) | QRect(10, 5, 3, 3));
        QCOMPARE(surface.pixel(3, 3), background.pixel(3, 3));
        QCOMPARE(QColor(surface.pixel(11, 6)), QColor(Qt::white));
        sprite.erase();
        QCOMPARE(surface, background);
        // A saved strip put back restores what was drawn over it.
        const QImage strip = saveArea(surface, QRect(0, 0, 20, 4));
        // Blackens everything, so the rows that match afterwards can only have come from the saved
        // strip.
        surface.fill(Qt::black);
        restoreArea(surface, strip, QPoint(0, 0));
        QCOMPARE(surface.copy(0, 0, 20, 4), background.copy(0, 0, 20, 4));
    }

    // --- Timer, repaint, faults

    void oneShotTaskRunsUntilItStops() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1});
        QVERIFY(lesson);
        gLog.stopAfter = 3;
        // runTask comes back once the probe has stopped the timer at its third tick, which is why
        // the count can be checked straight away. The task number stays in AnimationTask
        // afterwards.
        QVERIFY(lesson->runTask(5));
        QCOMPARE(gLog.ticks, 3);
        QCOMPARE(int(G().AnimationTask), 5);
        QVERIFY(!lesson->Timer1->isActive());
    }

    void repaintOnlyWhenAsked() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1});
        QVERIFY(lesson);
        h.main()->show();
        // The condition is never true, so this only lets events run up to the limit. The paints
        // caused by showing the window are over before the count is set to zero.
        h.runUntil([] { return false; }, 50);
        gLog.repaints = 0;
        G().RepaintPending = false;
        lesson->repaint();
        h.runUntil([] { return false; }, 20);
        QCOMPARE(gLog.repaints, 0);
        G().RepaintPending = true;
        lesson->repaint();
        QVERIFY(h.runUntil([] { return gLog.repaints == 1; }));
        // The request is used up by the paint it caused, so the next plain repaint must not reach
        // the activity again.
        QVERIFY(!G().RepaintPending);
        lesson->repaint();
        h.runUntil([] { return false; }, 20);
        QCOMPARE(gLog.repaints, 1);
    }

    // An unexpected fault in a lesson routine ends the program in order, the pupil saved first.
    void faultEndsTheProgramSavingThePupil() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1});
        QVERIFY(lesson);
        const QString file = G().StudentFilePath;
        // Makes sure that no file is there beforehand; finding one after the fault then proves
        // that the pupil was saved on the way out.
        QVERIFY(!QFile::exists(file));
        gLog.throwOnTyping = true;
        typeText(lesson->Text1, QStringLiteral("h"));
        QCOMPARE(h.ended, 1);
        QVERIFY(QFile::exists(file));
        QCOMPARE(h.savedPupil().LastName, QByteArray("TEST"));
    }

    // --- The end of the lesson

    void lessonEndsOnTheCongratulations() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0});
        QVERIFY(lesson);
        typeText(lesson->Text1, QStringLiteral("hat"));
        h.clock.advance(3);
        press(lesson->Text1, Qt::Key_Return);
        QVERIFY(lesson->lessonOver());
        QVERIFY(G().InputBusy); // locked until the screen closes
        QVERIFY(!lesson->Text1->isVisible());
        QVERIFY(!lesson->Label1[119]->isVisible());
        QCOMPARE(lesson->Label2[0]->text(), QString());
        // The lesson screen is emptied at once but closes only as events run, so the
        // congratulations have to be waited for.
        QVERIFY(h.runUntil([&] { return h.screen<Congratulations>() != nullptr; }));
        QVERIFY(!h.screen<LessonScreen>());
    }

    void repeatedLessonGoesStraightOn() {
        LessonHarness h;
        LessonScreen* lesson = openTyping(h, {0, 1, 3}, [](Globals& g) {
            g.RepeatLesson = true;
            g.HelpedSlots = "00";
            // Replaces the single "C" given at sign-in. The lesson starts in activity 3 and needs
            // a second one to go on to, here "F", which is 6.
            g.AllowedActivities = "CF";
            g.PupilActivities = "CF";
        });
        QVERIFY(lesson);
        // Each piece is the word without its first letter, which the box already shows as the
        // hint: "chat", "Paris" and "forêt".
        for (const char* rest : {"hat", "aris", "or\xc3\xaat"}) {
            typeText(lesson->Text1, QString::fromUtf8(rest));
            h.clock.advance(3);
            press(lesson->Text1, Qt::Key_Return);
        }
        QVERIFY(lesson->lessonOver());
        bool congratulated = false;
        const QPointer<LessonScreen> repeated(lesson); // a new screen may reuse the old one's address
        QVERIFY(h.runUntil([&] {
            // Looked at on each pass and remembered once true, so a congratulations screen that
            // came and went before the new lesson opened would still be caught.
            congratulated = congratulated || h.screen<Congratulations>() != nullptr;
            return repeated.isNull() && h.screen<LessonScreen>() != nullptr;
        }));
        QVERIFY(!congratulated);
        // The repeat request and the list of helped words are both used up by going on, so the new
        // lesson does not start as yet another repeat.
        QVERIFY(!G().RepeatLesson);
        QVERIFY(G().HelpedSlots.isEmpty());
        QCOMPARE(int(G().CurrentActivity), 6);
        QCOMPARE(h.screen<LessonScreen>()->activityNumber(), 6);
    }
};

QTEST_MAIN(TestLesson)
#include "tst_lesson.moc"
