#pragma once
// The program, run offscreen in a temporary program folder with a manual clock (waits take no
// real time), message boxes answered by the test and the end of the program recorded instead of
// ending the test.
#include "testutil.h"

#include "core/data/levelfile.h"
#include "core/data/sentencebank.h"
#include "core/data/wordbank.h"
#include "core/state/clock.h"
#include "core/state/random.h"
#include "core/state/settings.h"
#include "ui/common/dialogs.h"
#include "ui/common/picturebank.h"
#include "ui/lesson/speech.h"
#include "ui/shell/titlescreen.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QtTest>
#include <deque>
#include <functional>
#include <random>

namespace lexitest {

// The manual clock, with an action run at a chosen advance: a test restarts or quits the program
// in the middle of a wait (every wait and every animation tick advances the clock).
class TriggerClock : public lexi::ManualClock {
public:
    void advance(double seconds) override {
        ManualClock::advance(seconds);
        if (m_countdown > 0 && --m_countdown == 0) {
            const std::function<void()> action = std::move(m_action);
            m_action = nullptr;
            action();
        }
    }
    // Runs `action` at the `advances`-th advance from now.
    void atAdvance(int advances, std::function<void()> action) {
        m_countdown = advances;
        m_action = std::move(action);
    }
    bool pending() const { return m_countdown > 0; }

private:
    int m_countdown = 0;
    std::function<void()> m_action;
};

// A speaker that records what it is asked to say; it has no voice unless a test gives it one, so
// that no test ever reaches the machine's speech service.
class FakeSpeaker : public lexi::ui::SentenceSpeaker {
public:
    void prepare() override { ++prepared; }
    bool available() const override { return voice; }
    void say(const QString& sentence) override { said << sentence; }
    void stop() override { ++stops; }
    void setVoice(bool on) {
        voice = on;
        emit availableChanged(on);
    }
    bool voice = false;
    int prepared = 0;
    int stops = 0;
    QStringList said;
};

class ProgramHarness {
public:
    explicit ProgramHarness(const QString& subFolder = {}) : folder(subFolder) {
        lexi::setClock(&clock);
        lexi::ui::setShareDir(QString::fromLocal8Bit(qgetenv("LEXI_SHARE_DIR")));
        lexi::ui::setBoxResponder([this](const lexi::ui::BoxRecord& r) {
            boxes.append(r);
            if (answers.empty()) return r.buttons == lexi::ui::BoxButtons::YesNo ? lexi::ui::BoxAnswer::No
                                                                                 : lexi::ui::BoxAnswer::Ok;
            const lexi::ui::BoxAnswer a = answers.front();
            answers.pop_front();
            return a;
        });
        lexi::ui::setProgramEnd([this] { ++ended; });
        lexi::ui::setSentenceSpeaker(&speaker);
    }
    ~ProgramHarness() {
        delete lexi::ui::MainWindow::instance();
        for (QWidget* w : QApplication::topLevelWidgets()) delete w;
        lexi::ui::setBoxResponder(nullptr);
        lexi::ui::setProgramEnd(nullptr);
        lexi::ui::setSentenceSpeaker(nullptr);
        lexi::setClock(nullptr);
        lexi::setRandom(nullptr);
        lexi::hooks() = lexi::Hooks();
    }

    QString path(const QString& name = {}) const { return folder.path(name); }

    // A small bank of sentences and pictures, and level files built from it.
    void writeBanks(const QList<QByteArray>& sentences, const QByteArray& wordBank = "\r\nchat0010\r\n") {
        QByteArray bank;
        for (const QByteArray& s : sentences) lexi::addSentence(bank, s);
        QVERIFY(writeBytes(path(QStringLiteral("phrases.mot")), bank));
        QVERIFY(writeBytes(path(QStringLiteral("listemot.mot")), wordBank));
    }
    void writeLevel(int level, const QByteArray& title, std::vector<int> mandatory, std::vector<int> optional = {}) {
        lexi::LevelContent c;
        c.title = title;
        c.mandatory = std::move(mandatory);
        c.optional = std::move(optional);
        QVERIFY(lexi::writeLevelFile(folder.folder(), level, c));
    }
    // Settings with the pupil files in <folder>/eleves/.
    void writeSettings(const std::function<void(lexi::Globals&)>& change = {}) {
        lexi::Globals g;
        lexi::setDefaultSettings(g);
        g.StudentFolder = folder.folder() + "eleves/";
        // Written whole, as earlier versions did, unless Windows-1252 cannot name the program's
        // folder: then only the form relative to it can be written.
        if (!lexi::isCp1252(g.StudentFolder)) g.AppFolder = folder.folder();
        QDir(path()).mkpath(QStringLiteral("eleves"));
        if (change) change(g);
        QVERIFY(writeBytes(path(QStringLiteral("defaut")), lexi::settingsBytes(g)));
        QVERIFY(writeBytes(path(QStringLiteral("defaut1")), lexi::settingsBytes(g)));
    }

    // Starts the program as main() does; returns false when the start-up ended it.
    bool start() {
        title = new lexi::ui::TitleScreen;
        return title->load();
    }
    // Lets events run until the condition holds (the manual clock makes timers fire at once).
    bool runUntil(const std::function<bool()>& done, int rounds = 20000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return done();
    }
    template <class T> T* screen() { return lexi::ui::openScreen<T>(); }
    lexi::ui::MainWindow* main() const { return lexi::ui::MainWindow::instance(); }
    QStringList boxTexts() const {
        QStringList t;
        for (const auto& b : boxes) t << b.text;
        return t;
    }

    ProgramFolder folder;
    TriggerClock clock;
    FakeSpeaker speaker;
    QList<lexi::ui::BoxRecord> boxes;
    std::deque<lexi::ui::BoxAnswer> answers;
    int ended = 0;
    lexi::ui::TitleScreen* title = nullptr;
};

// Types text as a keyboard does, one key event per character (accented letters included, which
// QTest's own key clicks cannot send).
inline void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A letter composed with a dead key (^ then e): the input method commits the composed character.
inline void typeComposed(QWidget* w, const QString& composed) {
    QInputMethodEvent preedit(QStringLiteral("^"), {});
    QApplication::sendEvent(w, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(composed);
    QApplication::sendEvent(w, &commit);
}

// A real generator with a fixed seed, for the draws that wait for a value they like (the bingo
// card's cells) and would wait for ever on a scripted constant.
class SeededRandom : public lexi::Random {
public:
    explicit SeededRandom(unsigned seed) : m_engine(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937 m_engine;
};

// A scripted random source: returns the values in turn, then repeats the last.
class ScriptedRandom : public lexi::Random {
public:
    explicit ScriptedRandom(std::vector<double> values = {0.0}) : m_values(std::move(values)) {}
    double next() override {
        const double v = m_values[std::min(m_pos, m_values.size() - 1)];
        ++m_pos;
        return v;
    }

private:
    std::vector<double> m_values;
    size_t m_pos = 0;
};

} // namespace lexitest
