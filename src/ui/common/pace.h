#pragma once
// Waiting without spinning, and waits that survive the screen they run on.
//
// Every animation asks the one clock of the core: in the program it is the monotonic system clock
// and waits sleep in the event loop; in tests it is a manual clock and a wait only advances it, so
// a whole lesson plays in no real time.
//
// The menus stay live while a screen waits, so a restart or a quit may close the screen in the
// middle of a wait. One rule holds everywhere: a wait is always made *on* a widget of a screen,
// and it answers whether that screen is still open when it returns. False means the screen was
// closed (or the program is ending) meanwhile: the caller stops at once and does nothing further
// (no timer started, no task run, no screen opened). The screen itself is only destroyed once the
// outermost wait on it has returned (see Screen), so the routines coming back from their waits
// never run in freed memory.
#include <QObject>
#include <QTimer>
#include <functional>

class QEventLoop;
class QWidget;

namespace lexi::ui {

// Returns after `seconds`, letting events run meanwhile (the program's "délai"). True when the
// screen of `on` is still open.
[[nodiscard]] bool waitFor(const QWidget* on, double seconds);
// Runs `loop` until it is quit or the screen of `on` closes. True when the screen is still open.
[[nodiscard]] bool waitInLoop(const QWidget* on, QEventLoop& loop);
// True while the screen of `on` is open and the program is not ending.
bool screenOpen(const QWidget* on);
// Lets pending events run once.
void processEvents();

// The program is ending: every wait returns at once (answering "closed") and no timer of a screen
// fires again. Tests that record the end of the program instead of dying start afresh with
// resetWaits().
void endAllWaits();
bool allWaitsEnded();
void resetWaits();

// A repeating timer with millisecond intervals whose ticks follow the injectable clock: with the
// manual clock it fires at once and advances the clock by its interval. A timer that belongs to a
// screen never fires once that screen is closed.
class AnimTimer : public QObject {
    Q_OBJECT
public:
    explicit AnimTimer(QObject* parent = nullptr);
    void setInterval(int ms);
    int interval() const { return m_interval; }
    void start();
    void start(int ms) {
        setInterval(ms);
        start();
    }
    void stop();
    bool isActive() const { return m_active; }
    void setSingleShot(bool single) { m_singleShot = single; }

signals:
    void timeout();

private:
    void arm();
    void fire();
    QTimer m_timer;
    int m_interval = 0;
    bool m_active = false;
    bool m_singleShot = false;
};

// Runs `step` once after the current event (a one-shot timer of 1 ms), unless the screen of
// `context` has closed by then.
void afterEvent(QObject* context, std::function<void()> step);

} // namespace lexi::ui
