#pragma once
// The counters of the daily summary: lessons finished, words written and words right at the first
// try since the program started or the last pupil signed in (resetForNextPupil sets them to 0). The
// lesson's scoring and the envelopes count; the summary at the end reads them.
#include <QtGlobal>

namespace lexi {

struct Day {
    qint16 LessonsToday = 0;
    qint16 WordsWrittenToday = 0;
    qint16 WordsRightToday = 0;
};

Day& day();

} // namespace lexi
