#pragma once
// Copies out of a saved picture (the unlit board, a strip of sky or water) read only what the
// picture holds: the part of the asked rectangle that lies outside it is left out, so the target
// keeps there what was drawn before (the background). An animation that slides a picture past its
// own edge thus shows unlit lamps or empty water, never memory beyond the picture.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace lexi {

struct ClippedCopy {
    QRect from; // inside the picture; empty: nothing to copy
    QPoint to;  // where its top-left corner goes
};

// The part of `source` (in the picture's coordinates) that lies inside a picture of `picture`'s
// size, and where it lands when the whole of `source` is copied with its top-left corner at `to`.
ClippedCopy clipToPicture(QSize picture, const QRect& source, QPoint to);

} // namespace lexi
