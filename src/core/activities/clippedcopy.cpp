/*
 * Trims a copy to the part inside the picture and moves its target by what was cut.
 */
#include "core/activities/clippedcopy.h"

namespace lexi {

ClippedCopy clipToPicture(QSize picture, const QRect& source, QPoint to) {
    const QRect inside = source.intersected(QRect(QPoint(0, 0), picture));
    if (inside.isEmpty()) return {QRect(), to};
    // A source starting at x -10, sent to x 48, is read from 0 and lands at 58.
    return {inside, to + (inside.topLeft() - source.topLeft())};
}

} // namespace lexi
