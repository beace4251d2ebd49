/*
 * Hands out the installed generator, or else a Mersenne Twister built and seeded on first use.
 */
#include "core/state/random.h"

#include <QDateTime>
#include <random>

namespace lexi {

namespace {
class ClockSeeded : public Random {
public:
    ClockSeeded() { seedFromClock(); }
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    void seedFromClock() override { m_engine.seed(std::uint32_t(QDateTime::currentMSecsSinceEpoch())); }

private:
    std::mt19937 m_engine;
};

Random* gRandom = nullptr;
} // namespace

Random& rng() {
    static ClockSeeded standard;
    return gRandom ? *gRandom : standard;
}

// The generator must outlive its installation: rng() goes on using it until another pointer
// replaces it.
void setRandom(Random* r) { gRandom = r; }

} // namespace lexi
