// A restart or a quit chosen from the menus in the middle of an animation or a countdown of the
// puzzle, the bingo, the fir tree or the tables: the waiting routine comes back to a closed screen
// and stops there. Nothing runs in freed memory (the sanitizer build checks it), no check is made
// and nothing opens afterwards, and the pupil's file is saved.
#include "activityplay.h"

#include "ui/reports/congratulations.h"
#include "ui/setup/identificationcard.h"

#include <QPointer>
#include <optional>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

enum class Leave { Restart, Quit };
enum class During {
    PieceMove,
    PieceReturn,
    Countdown,
    TokenFlight,
    TokenRedraw,
    BingoBlink,
    TreeDrawing,
    BaubleFlight,
    TreeFarewell,
    TileMove,
};

struct Case {
    const char* name;
    During during;
    QByteArray activities;
    int words; // in the pupil's list
};

const Case kCases[] = {
    {"puzzle: piece on its way", During::PieceMove, "D", 10},
    {"puzzle: piece waiting to go back", During::PieceReturn, "D", 10},
    {"puzzle: countdown running", During::Countdown, "D", 10},
    {"bingo: token flying to the card", During::TokenFlight, "G", 10},
    {"bingo: tokens of a resumed lesson drawn again", During::TokenRedraw, "G", 10},
    {"bingo: title blinking", During::BingoBlink, "G", 1},
    {"fir tree: tree being drawn", During::TreeDrawing, "I", 10},
    {"fir tree: bauble flying to the tree", During::BaubleFlight, "I", 10},
    {"fir tree: farewell", During::TreeFarewell, "I", 1},
    {"tables: tile on its way", During::TileMove, "J", 10},
};

// Leaves at the first wait of at least `seconds` (the one-second pause or blink, the farewell):
// every advance of the clock is looked at from arm() on.
class AtLongWait {
  public:
    AtLongWait(TriggerClock& clock, double seconds, std::function<void()> leave)
        : m_clock(clock), m_seconds(seconds), m_leave(std::move(leave)) {}
    void arm() {
        m_last = m_clock.now();
        m_clock.atAdvance(1, [this] { look(); });
    }

  private:
    void look() {
        const double step = m_clock.now() - m_last;
        m_last = m_clock.now();
        if (step >= m_seconds - 1e-9) {
            m_leave();
            return;
        }
        m_clock.atAdvance(1, [this] { look(); });
    }
    TriggerClock& m_clock;
    double m_seconds;
    std::function<void()> m_leave;
    double m_last = 0;
};

// Types the word asked right; `arm` runs just before Enter (after the two seconds a second check
// must wait, which would otherwise count as a long wait of its own).
void enterWordRight(LessonHarness& h, LessonScreen* lesson, const std::function<void()>& arm) {
    const QByteArray word = G().SlotWord[lesson->state().WordSlot];
    typeText(lesson->Text1, fromCp1252(word.mid(lesson->Text1->text().size())));
    h.clock.advance(2.5);
    arm();
    QTest::keyClick(lesson->Text1, Qt::Key_Return);
}

void resumeAfterTwoWords(Globals& g) {
    for (int k = 0; k < 10; ++k) {
        g.SlotRecordPos[k] = qint16(5 * k);
        g.SlotWord[k] = lessonWord(k);
        g.SlotWordAsStored[k] = lessonWord(k);
        g.SlotSentence[k] = "Voici le (" + lessonWord(k) + ") du jour.";
    }
    g.LessonWordsDone = 2;
}

} // namespace

Q_DECLARE_METATYPE(Leave)

class TestActivityWaits : public QObject {
    Q_OBJECT
  private slots:
    void leavingDuringAnAnimation_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<Leave>("leave");
        for (int k = 0; k < int(std::size(kCases)); ++k) {
            QTest::newRow(qPrintable(QStringLiteral("restart: %1").arg(QLatin1String(kCases[k].name))))
                << k << Leave::Restart;
            QTest::newRow(qPrintable(QStringLiteral("quit: %1").arg(QLatin1String(kCases[k].name))))
                << k << Leave::Quit;
        }
    }
    void leavingDuringAnAnimation() {
        QFETCH(int, which);
        QFETCH(Leave, leave);
        const Case& c = kCases[which];
        LessonHarness h;
        SeededRandom seeded(11);
        setRandom(&seeded);
        QVERIFY(h.startProgram());
        h.signIn(c.activities, c.words, [&](Globals& g) {
            if (c.during == During::TokenRedraw) resumeAfterTwoWords(g);
        });
        const QString pupilFile = G().StudentFilePath;

        bool left = false;
        bool wasRunning = false; // what the row is about was under way when the pupil left
        QPointer<LessonScreen> lessonAtQuit;
        int writtenAfterLeaving = -1;
        int movingTile = -1;
        const auto running = [&]() -> bool {
            LessonScreen* l = h.screen<LessonScreen>();
            if (!l) return false;
            switch (c.during) {
            case During::PieceMove:
            case During::PieceReturn:
                return activityOf<Puzzle>(l)->busyMoving();
            case During::Countdown:
                return l->Timer2->isActive() && !activityOf<Puzzle>(l)->busyMoving();
            case During::TokenFlight:
            case During::BaubleFlight:
                return G().InputBusy && l->state().WordSlot == 1 && !l->lessonOver();
            case During::TokenRedraw:
                return G().AnimationTask == 7 && l->Timer1->isActive();
            case During::TreeDrawing:
                return G().AnimationTask == 4 && l->Timer1->isActive();
            case During::BingoBlink:
            case During::TreeFarewell:
                return l->lessonOver() && !l->Timer1->isActive();
            case During::TileMove:
                return isMoving(activityOf<Tables>(l)->tile(movingTile));
            }
            return false;
        };
        const auto leaveNow = [&] {
            left = true;
            wasRunning = running();
            if (leave == Leave::Restart) {
                h.main()->quitter[0]->trigger();
            } else {
                lessonAtQuit = h.screen<LessonScreen>();
                h.main()->quitter[1]->trigger();
            }
            writtenAfterLeaving = G().WordsWrittenToday;
        };

        std::optional<AtLongWait> longWait;
        if (c.during == During::TreeDrawing) h.clock.atAdvance(1, leaveNow);
        LessonScreen* lesson = h.openLesson();
        const QPointer<LessonScreen> guard(lesson);
        if (c.during != During::TreeDrawing) QVERIFY(lesson);

        switch (c.during) {
        case During::PieceMove:
            h.clock.atAdvance(3, leaveNow);
            clickPiece(lesson, 1);
            break;
        case During::PieceReturn:
            // The last piece goes to the first place and must come back after a second.
            longWait.emplace(h.clock, 1.0, leaveNow);
            longWait->arm();
            clickPiece(lesson, activityOf<Puzzle>(lesson)->pieceCount());
            break;
        case During::Countdown:
            h.clock.atAdvance(5, leaveNow);
            h.runUntil([&] { return left; }, 100);
            break;
        case During::TokenFlight:
        case During::BaubleFlight:
            enterWordRight(h, lesson, [&] { h.clock.atAdvance(3, leaveNow); });
            break;
        case During::TokenRedraw:
            h.clock.atAdvance(2, leaveNow);
            h.main()->show();
            QVERIFY(QTest::qWaitForWindowActive(h.main()));
            break;
        case During::BingoBlink:
        case During::TreeFarewell:
            longWait.emplace(h.clock, c.during == During::BingoBlink ? 1.0 : 3.0, leaveNow);
            enterWordRight(h, lesson, [&] { longWait->arm(); });
            break;
        case During::TileMove:
            movingTile = poolTile(lesson, 'h');
            h.clock.atAdvance(3, leaveNow);
            clickTile(lesson, movingTile);
            break;
        case During::TreeDrawing:
            break;
        }
        // Whatever was still to run comes back to closed screens; the puzzle's time runs out.
        h.clock.advance(1000);
        h.runUntil([] { return false; }, 300);
        QVERIFY2(left, "the animation ended before the pupil could leave");
        QVERIFY2(wasRunning, "the pupil left at another moment");

        // No check after leaving: the countdown is silenced with its screen.
        QCOMPARE(int(G().WordsWrittenToday), writtenAfterLeaving);
        QVERIFY(!h.screen<MessagePanel>());
        QVERIFY(!h.screen<Congratulations>());
        if (leave == Leave::Restart) {
            QVERIFY(guard.isNull());
            QVERIFY(!h.screen<LessonScreen>());
            QCOMPARE(h.ended, 0);
            QVERIFY(h.screen<IdentificationCard>());
            QCOMPARE(int(G().ActiveScreen), 1);
            QVERIFY(!G().PupilSignedIn);
        } else {
            QCOMPARE(h.ended, 1);
            QCOMPARE(h.screen<LessonScreen>(), lessonAtQuit.data());
        }

        Globals saved;
        QVERIFY(parsePupilFile(readBytes(pupilFile), saved, false).ok());
        QCOMPARE(saved.FirstName, QByteArray("MARIE"));
        if (c.during == During::TokenFlight || c.during == During::BaubleFlight)
            QCOMPARE(int(code(saved.WordProgress[0])), 200); // scored before its flight
    }
};

QTEST_MAIN(TestActivityWaits)
#include "tst_activitywaits.moc"
