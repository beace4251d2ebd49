/*
 * Makes routines wait in nested Qt event loops that end on a timer, on the closing of the screen
 * or on the end of the program. screenOpen() is asked before and after each wait and gives the
 * answer, while a QPointer notices a widget deleted meanwhile. With an instant clock waitFor()
 * skips the loop and advances the time instead. AnimTimer and afterEvent() make the same checks
 * before calling out, and gWaitsEnded, once set, stops them all until resetWaits().
 */
#include "ui/common/pace.h"

#include "core/state/clock.h"
#include "ui/common/screen.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <cmath>

namespace lexi::ui {

namespace {
bool gWaitsEnded = false;

// Emits `ended` when the program ends, so that every nested loop returns.
class WaitHub : public QObject {
    Q_OBJECT
public:
    static WaitHub& instance() {
        static WaitHub hub;
        return hub;
    }
signals:
    void ended();
};

// The search starts with the object itself, then climbs its parents; null when no Screen is among
// them.
const Screen* screenOf(const QObject* o) {
    for (; o; o = o->parent())
        if (auto* s = qobject_cast<const Screen*>(o)) return s;
    return nullptr;
}
} // namespace

void processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void endAllWaits() {
    if (gWaitsEnded) return;
    // Set before the signal, because the loops it wakes ask screenOpen() at once and must find the
    // program ending.
    gWaitsEnded = true;
    emit WaitHub::instance().ended();
}

bool allWaitsEnded() { return gWaitsEnded; }
void resetWaits() { gWaitsEnded = false; }

bool screenOpen(const QWidget* on) {
    if (gWaitsEnded || !on) return false;
    const Screen* s = screenOf(on);
    // A widget that belongs to no Screen counts as open until the program ends.
    return !s || !s->isUnloading();
}

bool waitInLoop(const QWidget* on, QEventLoop& loop) {
    // A closing that came before the connections below would send no further signal, and the loop
    // could run on without end.
    if (!screenOpen(on)) return false;
    QPointer<const QWidget> item(on);
    Screen* screen = const_cast<Screen*>(screenOf(on));
    Screen::WaitScope scope(screen);
    QMetaObject::Connection closed;
    if (screen) closed = QObject::connect(screen, &Screen::closing, &loop, &QEventLoop::quit);
    const auto ended = QObject::connect(&WaitHub::instance(), &WaitHub::ended, &loop, &QEventLoop::quit);
    loop.exec();
    // The loop is the caller's and may outlive this call, so a later signal must no longer reach
    // it.
    QObject::disconnect(ended);
    if (closed) QObject::disconnect(closed);
    return item && screenOpen(item);
}

bool waitFor(const QWidget* on, double seconds) {
    if (!screenOpen(on)) return false;
    QPointer<const QWidget> item(on);
    Screen::WaitScope scope(const_cast<Screen*>(screenOf(on)));
    Clock& c = clock();
    if (c.instant()) {
        // The manual clock: the wait takes no time, but events still run once, as they would.
        c.advance(seconds);
        processEvents();
        return item && screenOpen(item);
    }
    // The end is fixed once, so time spent on events counts towards the wait: of 0.25 s with 0.1 s
    // used, 150 ms remain. A loop that returns early goes round again for the rest.
    const double end = c.now() + seconds;
    processEvents(); // even a wait with no time left lets the screen show its change
    while (item && screenOpen(item)) {
        const double left = end - c.now();
        if (left <= 0) break;
        QEventLoop loop;
        // Rounded up, so that 0.4 ms left sleeps 1 ms rather than spinning at 0.
        QTimer::singleShot(std::max(1, int(std::ceil(left * 1000.0))), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        if (!waitInLoop(item, loop)) break;
    }
    return item && screenOpen(item);
}

AnimTimer::AnimTimer(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AnimTimer::fire);
}

void AnimTimer::setInterval(int ms) {
    m_interval = std::max(0, ms);
    if (m_active) arm(); // a running timer restarts with its new interval, as the design expects
}

void AnimTimer::start() {
    m_active = true;
    arm();
}

void AnimTimer::stop() {
    m_active = false;
    m_timer.stop();
}

// Even at 0 ms the tick comes from the event loop, not from within start().
void AnimTimer::arm() { m_timer.start(clock().instant() ? 0 : m_interval); }

void AnimTimer::fire() {
    if (!m_active) return;
    const Screen* s = screenOf(this);
    if (gWaitsEnded || (s && s->isUnloading())) {
        stop();
        return;
    }
    // Advanced before timeout() so that the handler reads the time as if the interval had passed:
    // 40 ms adds 0.04 s.
    if (clock().instant()) clock().advance(m_interval / 1000.0);
    // The state is settled before the signal, so a stop() or start() made by the handler has the
    // last word.
    if (m_singleShot)
        m_active = false;
    else
        arm();
    emit timeout();
}

void afterEvent(QObject* context, std::function<void()> step) {
    QPointer<QObject> guard(context);
    // With context as receiver, Qt drops the step if that object is destroyed first.
    QTimer::singleShot(clock().instant() ? 0 : 1, context, [guard, step = std::move(step)] {
        const Screen* s = screenOf(guard);
        if (gWaitsEnded || (s && s->isUnloading())) return;
        step();
    });
}

} // namespace lexi::ui

#include "pace.moc"
