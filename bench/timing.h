// The benchmarks' one way of timing: a call timed on the wall clock, the processor time of the
// process or of the calling thread, and a set of timings read as best, median, percentile, worst.
// Each benchmark prints the figures itself, in its own words.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <sys/resource.h>
#include <time.h>
#include <utility>
#include <vector>

namespace bench {

// Wall-clock milliseconds since `t` was started.
inline double msSince(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Processor time of the whole process (user and system), in seconds.
inline double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// Processor time of the calling thread, in milliseconds: the thread's own work, whatever else the
// machine runs meanwhile (on a busy machine the wall time of a step includes whole time slices
// given to other programs).
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Wall-clock milliseconds `run` takes.
template <class F> double timeMs(F&& run) {
    QElapsedTimer t;
    t.start();
    std::forward<F>(run)();
    return msSince(t);
}

// The wall clock and the process's processor time from construction on: what share of one
// processor a stretch of work takes.
class Stopwatch {
  public:
    Stopwatch() : m_cpu0(processCpuSeconds()) { m_wall.start(); }
    double wallSeconds() const { return m_wall.nsecsElapsed() / 1e9; }
    double cpuSeconds() const { return processCpuSeconds() - m_cpu0; }

  private:
    QElapsedTimer m_wall;
    double m_cpu0;
};

// A set of timings (any unit). The ranks are those of the sorted set: the median is the upper
// middle one, the percentile p the one at index size * p / 100 (the last one at most). An empty set
// reads 0.
class Samples {
  public:
    Samples() = default;
    Samples(std::vector<double> values) : m_values(std::move(values)) {}

    void add(double value) {
        m_values.push_back(value);
        m_sorted = false;
    }
    void add(const std::vector<double>& values) {
        m_values.insert(m_values.end(), values.begin(), values.end());
        m_sorted = false;
    }
    void add(const Samples& other) { add(other.m_values); }
    size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }

    double best() const { return empty() ? 0 : sorted().front(); }
    double worst() const { return empty() ? 0 : sorted().back(); }
    double median() const { return percentile(50); }
    double percentile(int p) const {
        if (empty()) return 0;
        const size_t n = m_values.size();
        return sorted()[std::min(n - 1, n * size_t(p) / 100)];
    }

  private:
    const std::vector<double>& sorted() const {
        if (!m_sorted) std::sort(m_values.begin(), m_values.end());
        m_sorted = true;
        return m_values;
    }
    mutable std::vector<double> m_values;
    mutable bool m_sorted = true;
};

// `run` done `times` times, each timed on the wall clock, in ms.
template <class F> Samples timeEach(int times, F&& run) {
    Samples s;
    for (int i = 0; i < times; ++i) s.add(timeMs(run));
    return s;
}

// The smallest of the figures `run` returns over `times` runs: the run least disturbed by the rest
// of the machine.
template <class F> double bestOf(int times, F&& run) {
    Samples s;
    for (int i = 0; i < times; ++i) s.add(run());
    return s.best();
}

} // namespace bench
