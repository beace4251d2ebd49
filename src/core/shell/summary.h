#pragma once
// Texts of the main window and of the daily summary, computed from the shared state.
#include <QByteArray>

namespace lexi {

struct Day;

int countMastered(const QByteArray& wordProgress); // codes above 100
int countMet(const QByteArray& wordProgress);      // not "#"

// "" when n is 0 (the item is hidden), else 40 blanks + "Total : n mot(s) maîtrisé(s)".
QByteArray masteredTotalCaption(int n);
// The "BILAN" text; empty when no lesson was finished today.
QByteArray dailySummaryText(const Day& day, const QByteArray& wordProgress);

// First-tick interval of the title screen, from the time spent loading.
int titleDelayMs(double elapsedSeconds);

} // namespace lexi
