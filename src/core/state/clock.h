#pragma once
// One clock for every wait and animation. It is monotonic (it never jumps back at midnight), and
// tests replace it with a manual clock so that a whole animation runs in no real time.
namespace lexi {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin.
    virtual double now() const = 0;
    // True when waits must not take real time (the clock is advanced instead).
    virtual bool instant() const { return false; }
    virtual void advance(double seconds) { (void)seconds; }
};

class ManualClock : public Clock {
public:
    double now() const override { return m_now; }
    bool instant() const override { return true; }
    void advance(double seconds) override { m_now += seconds; }

private:
    double m_now = 1000.0;
};

Clock& clock();
// Installs a clock (not owned); nullptr goes back to the system's monotonic clock.
void setClock(Clock* c);

} // namespace lexi
