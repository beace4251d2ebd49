#pragma once
// One clock for every wait and animation. It is monotonic (it never jumps back at midnight), and
// tests replace it with a manual clock so that a whole animation runs in no real time. It also
// gives the calendar date printed on the reports, which a test sets.
#include <QDate>

namespace lexi {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin.
    virtual double now() const = 0;
    // True when waits must not take real time (the clock is advanced instead).
    virtual bool instant() const { return false; }
    virtual void advance(double seconds) { (void)seconds; }
    // Today's date on the computer's calendar.
    virtual QDate today() const { return QDate::currentDate(); }
};

class ManualClock : public Clock {
public:
    double now() const override { return m_now; }
    bool instant() const override { return true; }
    void advance(double seconds) override { m_now += seconds; }
    QDate today() const override { return m_today.isValid() ? m_today : QDate::currentDate(); }
    void setToday(const QDate& d) { m_today = d; }

private:
    double m_now = 1000.0;
    QDate m_today;
};

Clock& clock();
// Installs a clock (not owned); nullptr goes back to the system's monotonic clock.
void setClock(Clock* c);

} // namespace lexi
