#pragma once
// Waiting without spinning. Every animation asks the one clock of the core: in the program it is
// the monotonic system clock and waits sleep in the event loop; in tests it is a manual clock and
// a wait only advances it, so a whole lesson plays in no real time.
#include <QObject>
#include <QTimer>
#include <functional>

namespace lexi::ui {

// Returns after `seconds`, letting events run meanwhile (the program's "délai").
void delai(double seconds);
// Lets pending events run once.
void processEvents();

// A repeating timer with millisecond intervals whose ticks follow the injectable clock: with the
// manual clock it fires at once and advances the clock by its interval.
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

// Runs `step` once after the current event (a one-shot timer of 1 ms).
void afterEvent(QObject* context, std::function<void()> step);

} // namespace lexi::ui
