#pragma once
// One pseudo-random source for shuffles and picks, seeded from the clock; tests install a
// scripted one to get a known order.
#include <cmath>
#include <cstdint>

namespace lexi {

class Random {
public:
    virtual ~Random() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
    virtual void seedFromClock() {}
};

Random& rng();
// Installs a generator (not owned); nullptr goes back to the default one.
void setRandom(Random* r);

// Positions and counts computed from real numbers round to the nearest whole number, a half going
// to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline long roundHalfEven(double v) { return std::lrint(v); }
// A whole number from 1 to n drawn as round(r * n + 1), a value above n counting as n.
inline int drawOneTo(Random& r, int n) {
    const long v = roundHalfEven(r.next() * n + 1);
    return int(v > n ? n : v);
}

} // namespace lexi
