#pragma once
// Fixtures shared by the lesson-engine tests: a scripted random source for exact shuffles, and a
// small sentence bank with a lesson list over it.
#include "core/data/sentencebank.h"
#include "core/lesson/scheduler.h"
#include "core/state/globals.h"
#include "core/state/random.h"

#include <QtGlobal>
#include <optional>
#include <vector>

namespace lexitest {

// Gives the listed values in order, then `afterwards` for ever when set. Running out of values
// without it aborts the test: a shuffle that draws more (or at all, where nothing may be drawn)
// fails at once instead of hanging.
class ScriptedRandom : public lexi::Random {
public:
    explicit ScriptedRandom(std::vector<double> values = {}, std::optional<double> afterwards = std::nullopt)
        : m_values(std::move(values)), m_afterwards(afterwards) {}
    double next() override {
        ++draws;
        if (seeds == 0) ++drawsBeforeSeeding;
        if (m_next < m_values.size()) return m_values[m_next++];
        if (m_afterwards) return *m_afterwards;
        qFatal("ScriptedRandom: more draws than scripted (%d)", draws);
        return 0;
    }
    void seedFromClock() override { ++seeds; }
    bool allUsed() const { return m_next == m_values.size(); }

    int draws = 0;
    int seeds = 0;
    int drawsBeforeSeeding = 0;

private:
    std::vector<double> m_values;
    std::optional<double> m_afterwards;
    size_t m_next = 0;
};

// The value that makes drawOneTo(r, n) give k (1..n).
inline double drawing(int k, int n) { return (k - 0.9) / n; }

// Makes r the program's random source for the scope.
class UseRandom {
public:
    explicit UseRandom(lexi::Random& r) { lexi::setRandom(&r); }
    ~UseRandom() { lexi::setRandom(nullptr); }
};

// "mota", "motb", ... : the word of sentence k of bankOfWords.
inline QByteArray wordName(int k) {
    QByteArray w = "mot";
    w += char('a' + k % 26);
    if (k >= 26) w += QByteArray::number(k / 26);
    return w;
}

inline QByteArray bankOfWords(int count) {
    QByteArray bank;
    for (int k = 0; k < count; ++k) lexi::addSentence(bank, "Voici le (" + wordName(k) + ") du jour.");
    return bank;
}

// Lesson list of words 0..count-1 (level 1, mandatory, as loaded).
inline QByteArray listOfWords(int count) {
    QByteArray list;
    for (int k = 0; k < count; ++k) list += lexi::lessonRecord(k, 1, false);
    return list;
}

inline void markAcquired(QByteArray& list, int record, char status = char(200)) { list[record * 5 + 3] = status; }

} // namespace lexitest
