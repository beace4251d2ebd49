#include "core/reports/envelopes.h"

#include "core/lesson/scheduler.h"
#include "core/state/globals.h"

#include <algorithm>

namespace lexi {

qint32 clampedEnvelopeTotal(qint64 total) {
    return qint32(std::clamp<qint64>(total, -kEnvelopeTotalLimit, kEnvelopeTotalLimit));
}

EnvelopeSettlement settleEnvelopes(int helps, int helpLimit, int lessonLength) {
    EnvelopeSettlement s{};
    s.messages = helps;
    // A short lesson gets fewer envelopes, so it is not repeated for a few helps...
    s.envelopes = qMin(helpLimit, 2 * lessonLength);
    s.kept = s.envelopes - helps;
    s.repeat = false;
    // ...but pays for them out of the total instead.
    if (s.kept < 0 && s.envelopes == helpLimit) {
        s.kept = 0;
        s.repeat = true;
    }
    s.shownMessages = qMin(helps, 20);
    if (helps <= 10 && s.envelopes < 11) s.topMargin = 60;
    else if (helps <= 15) s.topMargin = 30;
    else s.topMargin = 8;
    return s;
}

EnvelopeSettlement applyLessonEnd(Globals& g) {
    ++g.LessonsToday;
    const EnvelopeSettlement s = settleEnvelopes(int(g.HelpedSlots.size()), g.HelpLimit, g.LessonLength);
    g.RepeatLesson = s.repeat;
    // A repeated lesson keeps its activity; otherwise the next lesson moves on.
    if (!s.repeat) advanceActivity(g);
    g.LessonWordsDone = 0;
    g.EnvelopeTotal = clampedEnvelopeTotal(qint64(g.EnvelopeTotal) + s.kept);
    g.HelpedSlots.clear();
    return s;
}

void endRepeatedLesson(Globals& g) {
    g.RepeatLesson = false;
    g.LessonWordsDone = 0;
    g.HelpedSlots.clear();
    advanceActivity(g);
}

} // namespace lexi
