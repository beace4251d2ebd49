/*
 * Counts a pupil's progress, one byte per word, and builds the French summary texts from those
 * counts and the day's counters. It only reads the state it is given.
 */
#include "core/shell/summary.h"

#include "core/codec.h"
#include "core/state/day.h"

#include <cmath>

namespace lexi {

namespace {
QByteArray num(int n) { return " " + QByteArray::number(n); }
// French keeps the singular for 0 as well as for 1.
QByteArray plural(int n) { return n > 1 ? "s" : ""; }
} // namespace

int countMastered(const QByteArray& wordProgress) {
    int n = 0;
    for (char c : wordProgress)
        if (code(c) > 100) ++n;
    return n;
}

int countMet(const QByteArray& wordProgress) {
    int n = 0;
    for (char c : wordProgress)
        if (c != '#') ++n;
    return n;
}

QByteArray masteredTotalCaption(int n) {
    if (n == 0) return {};
    return QByteArray(40, ' ') + "Total :" + num(n) + " mot" + plural(n) + " ma\xeetris\xe9" + plural(n);
}

// Each part depends on its own counter: no finished lesson gives no text at all, and no written
// word leaves out the sentence on words right.
QByteArray dailySummaryText(const Day& day, const QByteArray& wordProgress) {
    const int n1 = day.LessonsToday, n2 = day.WordsWrittenToday, n3 = day.WordsRightToday;
    if (n1 <= 0) return {};
    QByteArray t = "Aujourd'hui, tu as termin\xe9" + num(n1) + " le\xe7on" + plural(n1) + "." + kCrLf;
    if (n2 > 0) {
        t += "Tu as \xe9" "crit" + num(n2) + " mot" + plural(n2) + ".";
        if (n3 != 0)
            t += kCrLf +
                 "Tu as r\xe9ussi \xe0 \xe9"
                 "crire" +
                 num(n3) + " de ces mots sans aide.";
    }
    const int d = countMet(wordProgress), m = countMastered(wordProgress);
    // This sentence has a fixed plural, "mots différents", so it needs at least two words met.
    if (d > 1 && m > 0)
        t += kCrLf + kCrLf +
             "Depuis le d\xe9"
             "but, tu as \xe9"
             "crit" +
             num(d) + " mots diff\xe9rents" + " et tu ma\xeetrises" + num(m) + " de ces mots.";
    return t;
}

// Time already spent loading shortens the delay: 2 s leaves 3500 ms, 0 s is capped from 5500 to
// 4000, and 6 s gives -500, replaced by 50.
int titleDelayMs(double elapsedSeconds) {
    double v = 5500.0 - elapsedSeconds * 1000.0;
    long ms = std::lrint(v); // halves to even, as every rounding of the program
    if (ms > 4000) ms = 4000;
    if (ms < 2) ms = 50;
    return int(ms);
}

} // namespace lexi
