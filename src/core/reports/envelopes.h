#pragma once
// The end of a lesson: each help message the pupil received is posted in one of the lesson's
// envelopes, and the envelopes left over are added to his running total. More messages than a full
// allowance of envelopes means the lesson is done again.
#include <QByteArray>

namespace lexi {

struct Globals;

// The running total of envelopes stays within nine digits either way: a total read from a file
// (where anything may stand) is brought within them, and a lesson never carries it past them.
inline constexpr qint32 kEnvelopeTotalLimit = 999999999;
qint32 clampedEnvelopeTotal(qint64 total);

struct EnvelopeSettlement {
    int messages;      // helps received in the lesson
    int envelopes;     // the allowance: the help limit, at most two per word asked
    int kept;          // envelopes added to the total (negative: the total goes down)
    bool repeat;       // the lesson is done again
    int shownMessages; // messages laid out on the screen (at most 20)
    int topMargin;     // top of the screen's grid, design pixels: fewer rows sit lower
};

EnvelopeSettlement settleEnvelopes(int helps, int helpLimit, int lessonLength);

// The bookkeeping of the congratulations screen when it opens: one more lesson today, the
// settlement of HelpedSlots against HelpLimit and LessonLength, RepeatLesson set or the activity
// advanced, LessonWordsDone back to 0, EnvelopeTotal changed by kept, HelpedSlots emptied. The
// screen reads the helped slots (the message words) and the total before calling it; the total
// shown at first is EnvelopeTotal - kept.
EnvelopeSettlement applyLessonEnd(Globals& g);

// The end of a repeated lesson, which has no congratulations screen: the repetition is over and
// the next lesson uses the next activity.
void endRepeatedLesson(Globals& g);

} // namespace lexi
