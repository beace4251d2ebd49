#pragma once
// What every fuzz target shares. A target is one source file that defines seeds() and fuzzOne();
// harness.cpp turns it into a libFuzzer target (the fuzz build) or into a test that replays its
// corpus (the ordinary and sanitizer builds). A finding is anything that stops the process: a
// sanitizer report, a failed check below, or a step that ran longer than a second.
#include <QByteArray>
#include <QHashFunctions>
#include <QString>

#include <string>
#include <vector>

namespace lexifuzz {

struct Seed {
    std::string name;
    QByteArray bytes;
};

// Defined by each target: files written by the program's own writers, to start from...
std::vector<Seed> seeds();
// ...and what the program does with one file, with every invariant checked.
void fuzzOne(const QByteArray& data);

// Prints what was expected and stops the process, which libFuzzer reports as a finding.
[[noreturn]] void fail(const char* what, const char* detail = "");

#define LEXI_FUZZ_CHECK(condition, what)                                                                    \
    do {                                                                                                    \
        if (!(condition)) ::lexifuzz::fail(what, #condition);                                               \
    } while (0)

// Runs one step of the program and stops the process when that step uses more than a second of
// processor time (time spent waiting for a busy machine does not count), so a count read from a
// file can never stall the program unnoticed: a step that never returns is caught too.
class StepTimer {
public:
    explicit StepTimer(const char* step);
    ~StepTimer();
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;
};

template <class F>
decltype(auto) step(const char* name, F&& f) {
    StepTimer timer(name);
    return f();
}

// A folder of this process's own, for the readers that take a path; emptied at exit.
QString scratchFolder();

// Writes the seeds into the folder, one file each.
bool writeSeeds(const QString& folder);

// The pseudo-random source of the shuffles and draws, seeded from the input so that a finding
// replays the same way.
void seedRandomFrom(const QByteArray& data);

} // namespace lexifuzz
