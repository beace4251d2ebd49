// A pupil typing the rest of a word at his own pace, in the six activities where he types: the
// crane, the lighted board, the balloons, the bingo, the ducks and the fir tree. The balloons and
// the ducks draw every letter for about 0.3 s; the keys typed meanwhile (letters, accents composed
// with a dead key, palette letters, erase keys, caret moves and Enter) must all arrive, in order,
// so that the box and what the activity draws hold exactly what was typed, and Enter judges the
// word as typed. Played on the manual clock (each key posted when the animations' time reaches it)
// and on the real clock (a keyboard of 12 keys a second against the real animations).
#include "typingplay.h"

#include <QPointer>
#include <vector>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// The words of the bank: slot 0 is the word under test, slot 1 a short word that follows it.
const char* const kSentences[] = {
    "Papa m'apprend \xc3\xa0 faire du (v\xc3\xa9lo).",
    "Le loup vit dans la (for\xc3\xaat) sombre.",
    "Une (\xc3\xa9l\xc3\xa8ve) lit un livre.",
    "L\xc3\xa9o joue avec son (ami).",
};
constexpr int kFollowingWord = 3;

// One stroke of the pupil: a character typed on its key, a character composed with a dead key
// (^ then e), a letter of the accent palette clicked, or a key that acts.
struct Stroke {
    enum class Kind { Typed, Composed, Palette, Key } kind;
    QString text;
    int palette = -1;
    Qt::Key key = Qt::Key_unknown;
};
Stroke typed(const char* utf8) {
    return {Stroke::Kind::Typed, QString::fromUtf8(utf8)};
}
Stroke composed(const char* utf8) {
    return {Stroke::Kind::Composed, QString::fromUtf8(utf8)};
}
Stroke palette(char letter) {
    return {Stroke::Kind::Palette, {}, int(QByteArray(lexi::kAccentLetters).indexOf(letter))};
}
Stroke key(Qt::Key k) {
    return {Stroke::Kind::Key, {}, -1, k};
}

// The rest of each word after its hint letter, as the pupil types it.
QList<Stroke> restOf(int word) {
    switch (word) {
    case 0: // vélo: the é on its own key
        return {typed("é"), typed("l"), typed("o")};
    case 1: // forêt: the ê composed with the dead key
        return {typed("o"), typed("r"), composed("ê"), typed("t")};
    default: // élève: the è clicked on the palette
        return {typed("l"), palette('\xe8'), typed("v"), typed("e")};
    }
}

enum class Erase {
    None,      // the rest of the word straight
    Backspace, // two wrong letters before the last one, each erased with Backspace
    Delete,    // a wrong letter at the end, the caret moved back over it, erased with Delete
};

QList<Stroke> strokesFor(int word, Erase erase, bool enter) {
    QList<Stroke> s = restOf(word);
    if (erase == Erase::Backspace) {
        const Stroke last = s.takeLast();
        s << typed("z") << typed("z") << key(Qt::Key_Backspace) << key(Qt::Key_Backspace) << last;
    } else if (erase == Erase::Delete) {
        s << typed("z") << key(Qt::Key_Left) << key(Qt::Key_Delete);
    }
    if (enter) s << key(Qt::Key_Return);
    return s;
}

// Gives the strokes to the lesson screen one after the other, as the window system would: each is
// posted, so that it arrives whenever the program next lets events run, in the middle of an
// animation or at rest.
class Pupil {
  public:
    Pupil(LessonScreen* lesson, QList<Stroke> strokes) : m_lesson(lesson), m_strokes(std::move(strokes)) {}
    bool done() const { return m_next >= m_strokes.size(); }
    void strikeNext() {
        if (done() || !m_lesson) return;
        const Stroke& s = m_strokes[m_next++];
        QWidget* box = answerBoxOf(m_lesson);
        switch (s.kind) {
        case Stroke::Kind::Typed:
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, s.text));
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, s.text));
            break;
        case Stroke::Kind::Composed: {
            // The dead key opens a composition, the letter commits it.
            QCoreApplication::postEvent(box, new QInputMethodEvent(QStringLiteral("^"), {}));
            auto* commit = new QInputMethodEvent;
            commit->setCommitString(s.text);
            QCoreApplication::postEvent(box, commit);
            break;
        }
        case Stroke::Kind::Palette: {
            LessonLabel* square = m_lesson->Label1.value(119 + s.palette);
            const QPointF at(square->width() / 2.0, square->height() / 2.0);
            const QPointF global = square->mapToGlobal(at);
            QCoreApplication::postEvent(square,
                                        new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(square,
                                        new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            break;
        }
        case Stroke::Kind::Key:
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, s.key, Qt::NoModifier));
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, s.key, Qt::NoModifier));
            break;
        }
    }

  private:
    QPointer<LessonScreen> m_lesson;
    QList<Stroke> m_strokes;
    int m_next = 0;
};

// The manual clock with a pupil at the keyboard: whenever time advances (an animation's wait, or
// the pupil's own pause at rest), the strokes whose time has come are posted.
class PupilClock : public ManualClock {
  public:
    void advance(double seconds) override {
        ManualClock::advance(seconds);
        while (m_pupil && !m_pupil->done() && now() >= m_nextAt - 1e-9) {
            m_pupil->strikeNext();
            m_nextAt += m_pace;
        }
    }
    void start(Pupil* pupil, double pace) {
        m_pupil = pupil;
        m_pace = pace;
        m_nextAt = now();
    }

  private:
    Pupil* m_pupil = nullptr;
    double m_pace = 0;
    double m_nextAt = 0;
};

// Every stroke given on the manual clock, `pace` seconds apart. At rest time passes in small
// steps; during an animation its own waits move it, and the strokes due come meanwhile.
bool typeOnTheManualClock(PupilClock& clock, Pupil& pupil, double pace) {
    clock.start(&pupil, pace);
    for (int i = 0; i < 100000 && !pupil.done(); ++i) {
        clock.advance(0.001);
        QCoreApplication::processEvents();
    }
    // The last stroke may have come during a wait that has just ended.
    QCoreApplication::sendPostedEvents();
    return pupil.done();
}

// Nothing under way: no key waiting, no letter being drawn, the activity's drawing caught up with
// the box.
bool settled(LessonScreen* lesson) {
    if (!lesson || G().InputBusy || lesson->keysWaiting() > 0 || lesson->drawingLetter() ||
        openScreen<MessagePanel>())
        return false;
    auto* strips = activityOf<Strips>(lesson);
    return !strips ||
           (!strips->animating() && strips->shownLetters() == toCp1252(answerBoxOf(lesson)->text()));
}

QList<QByteArray> sentences() {
    QList<QByteArray> s;
    for (const char* t : kSentences)
        s << cp(t);
    return s;
}

// The lesson of the word under test, the word on screen with its hint, ready for the keys.
LessonScreen* openWord(LessonHarness& h, const QByteArray& activities, int word) {
    if (!h.startProgram(sentences())) return nullptr;
    h.signIn(activities, 0, [word](Globals& g) {
        g.LessonList = lessonRecord(word, 1, false) + lessonRecord(kFollowingWord, 1, false);
    });
    LessonScreen* lesson = h.openLesson();
    if (!lesson || !readyToType(h, lesson)) return nullptr;
    answerBoxOf(lesson)->end(false);
    return lesson;
}

// The surface as a fresh drawing of the box's text leaves it: the box emptied, then given the
// text again, everything drawn to the end.
QImage drawnAfresh(ProgramHarness& h, LessonScreen* lesson) {
    TextBox* box = answerBoxOf(lesson);
    const QString text = box->text();
    box->clear();
    h.runUntil([&] { return settled(lesson); });
    box->setText(text);
    box->end(false);
    h.runUntil([&] { return settled(lesson); });
    return lesson->surface().copy();
}

enum class Timing { Manual, Real };

} // namespace

Q_DECLARE_METATYPE(Erase)
Q_DECLARE_METATYPE(Timing)

class TestPacedTyping : public QObject {
    Q_OBJECT
  private slots:
    void keysArriveInOrder_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("paceMs");
        QTest::addColumn<Erase>("erase");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<Timing>("timing");
        // The balloons and the ducks draw each letter for 0.3 s: at 12 and at 5 keys a second the
        // keys wait for it. The others draw a letter without waiting: one pace tells all there.
        const struct {
            const char* name;
            const char* letter;
            std::vector<int> paces;
        } activities[] = {{"crane", "B", {83}}, {"board", "C", {83}},      {"balloons", "E", {83, 200}},
                          {"bingo", "G", {83}}, {"ducks", "H", {83, 200}}, {"fir tree", "I", {83}}};
        const char* const words[] = {"v\xc3\xa9lo, key", "for\xc3\xaat, dead key",
                                     "\xc3\xa9l\xc3\xa8ve, palette"};
        const struct {
            const char* name;
            Erase erase;
        } erases[] = {{"", Erase::None}, {", Backspace", Erase::Backspace}, {", Left Delete", Erase::Delete}};
        for (const auto& a : activities) {
            for (int w = 0; w < 3; ++w) {
                for (int pace : a.paces) {
                    for (const auto& e : erases) {
                        for (bool enter : {false, true}) {
                            QTest::addRow("%s, %s, %d ms%s%s", a.name, words[w], pace, e.name,
                                          enter ? ", Enter" : "")
                                << QByteArray(a.letter) << w << pace << e.erase << enter << Timing::Manual;
                        }
                    }
                }
            }
            // The real clock: a keyboard at 12 keys a second against the real animations.
            for (bool enter : {false, true})
                QTest::addRow("%s, real clock, %s, 83 ms, Backspace%s", a.name, words[0],
                              enter ? ", Enter" : "")
                    << QByteArray(a.letter) << 0 << 83 << Erase::Backspace << enter << Timing::Real;
        }
    }
    void keysArriveInOrder() {
        QFETCH(QByteArray, activities);
        QFETCH(int, word);
        QFETCH(int, paceMs);
        QFETCH(Erase, erase);
        QFETCH(bool, enter);
        QFETCH(Timing, timing);
        LessonHarness h;
        SeededRandom seeded(7); // a bingo card needs cells drawn all over it
        setRandom(&seeded);
        PupilClock manual;
        setClock(&manual);
        LessonScreen* lesson = openWord(h, activities, word);
        QVERIFY(lesson);
        const QByteArray expected = wordOfSentence(cp(kSentences[word]));
        QCOMPARE(G().SlotWord[lesson->state().WordSlot], expected);
        const int slot = lesson->state().WordSlot;

        Pupil pupil(lesson, strokesFor(word, erase, enter));
        const auto over = [&] {
            return enter ? lesson->state().WordSlot != slot && settled(lesson) : settled(lesson);
        };
        if (timing == Timing::Manual) {
            QVERIFY(typeOnTheManualClock(manual, pupil, paceMs / 1000.0));
            QVERIFY(h.runUntil(over));
        } else {
            setClock(nullptr);
            QTimer keyboard;
            keyboard.setTimerType(Qt::PreciseTimer);
            keyboard.setInterval(paceMs);
            QObject::connect(&keyboard, &QTimer::timeout, [&] { pupil.strikeNext(); });
            pupil.strikeNext();
            keyboard.start();
            QVERIFY(QTest::qWaitFor([&] { return pupil.done(); }, 30000));
            keyboard.stop();
            QCoreApplication::sendPostedEvents(); // the last stroke reaches the screen
            QVERIFY(QTest::qWaitFor(over, 30000));
            setClock(&manual);
        }

        Globals& g = G();
        QVERIFY(g.HelpedSlots.isEmpty());
        TextBox* box = answerBoxOf(lesson);
        if (enter) {
            // Judged as typed, right at once; the next word shows its hint and nothing more.
            QCOMPARE(int(g.WordsRightToday), 1);
            QCOMPARE(int(g.LessonWordsDone), 1);
            QCOMPARE(box->text(), QStringLiteral("a"));
            return;
        }
        QCOMPARE(box->text(), fromCp1252(expected));
        if (auto* strips = activityOf<Strips>(lesson)) QCOMPARE(strips->shownLetters(), expected);
        const QImage shown = lesson->surface().copy();
        QCOMPARE(drawnAfresh(h, lesson), shown);
        QCOMPARE(int(g.WordsRightToday), 0);
    }

    // Waiting keys meet the box's length limit exactly as keys at rest do: "vélo" takes 7.
    void lengthLimitForWaitingKeys_data() {
        QTest::addColumn<QByteArray>("activities");
        for (const char* a : {"C", "E", "G", "H", "I"})
            QTest::newRow(a) << QByteArray(a);
    }
    void lengthLimitForWaitingKeys() {
        QFETCH(QByteArray, activities);
        LessonHarness h;
        SeededRandom seeded(7);
        setRandom(&seeded);
        PupilClock manual;
        setClock(&manual);
        LessonScreen* lesson = openWord(h, activities, 0);
        QVERIFY(lesson);
        QList<Stroke> strokes = restOf(0);
        for (const char* c : {"a", "b", "c", "d", "e"})
            strokes << typed(c);
        strokes << palette('\xe2');
        Pupil pupil(lesson, strokes);
        QVERIFY(typeOnTheManualClock(manual, pupil, 0.083));
        QVERIFY(h.runUntil([&] { return settled(lesson); }));
        QCOMPARE(LessonScreen::answerLimit(answerBoxOf(lesson)), 7);
        QCOMPARE(answerBoxOf(lesson)->text(), QString::fromUtf8("véloabc"));
        if (auto* strips = activityOf<Strips>(lesson)) QCOMPARE(strips->shownLetters(), cp("véloabc"));
    }

    // Keys typed behind Enter belong to no word: the check, the word's success and the next
    // word's presentation drop them, whether Enter itself had to wait or not.
    void keysBehindEnterDropped_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<int>("paceMs");
        for (const char* a : {"B", "C", "E", "G", "H", "I"})
            for (int pace : {50, 83})
                QTest::addRow("%s, %d ms", a, pace) << QByteArray(a) << pace;
    }
    void keysBehindEnterDropped() {
        QFETCH(QByteArray, activities);
        QFETCH(int, paceMs);
        LessonHarness h;
        SeededRandom seeded(7);
        setRandom(&seeded);
        PupilClock manual;
        setClock(&manual);
        LessonScreen* lesson = openWord(h, activities, 0);
        QVERIFY(lesson);
        QList<Stroke> strokes = strokesFor(0, Erase::None, true);
        strokes << typed("z") << typed("z") << key(Qt::Key_Backspace) << palette('\xe9');
        Pupil pupil(lesson, strokes);
        QVERIFY(typeOnTheManualClock(manual, pupil, paceMs / 1000.0));
        QVERIFY(h.runUntil([&] { return lesson->state().WordSlot == 1 && settled(lesson); }));
        QCOMPARE(int(G().WordsRightToday), 1);
        QVERIFY(G().HelpedSlots.isEmpty());
        QCOMPARE(answerBoxOf(lesson)->text(), QStringLiteral("a"));
        if (auto* strips = activityOf<Strips>(lesson)) QCOMPARE(strips->shownLetters(), QByteArray("a"));
    }
};

QTEST_MAIN(TestPacedTyping)
#include "tst_pacedtyping.moc"
