/*
 * Hands out the installed clock, or else a steady one that starts at 1000 seconds on the first
 * clock() call.
 */
#include "core/state/clock.h"

#include <QElapsedTimer>

namespace lexi {

namespace {
class SteadyClock : public Clock {
public:
    SteadyClock() { m_timer.start(); }
    double now() const override { return 1000.0 + m_timer.nsecsElapsed() / 1e9; }

private:
    QElapsedTimer m_timer;
};

// Must outlive its installation.
Clock* gClock = nullptr;
} // namespace

Clock& clock() {
    static SteadyClock steady;
    return gClock ? *gClock : steady;
}

void setClock(Clock* c) { gClock = c; }

} // namespace lexi
