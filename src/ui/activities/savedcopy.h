#pragma once
// Copies between the lesson screen's surface and the pictures an activity saved from it (the unlit
// board, the empty strips), in device pixels. A copy reads only what the saved picture holds: the
// part of the asked rectangle outside it leaves the surface as it is, so an effect sliding a
// picture past its edge shows the background that was put back before it.
#include <QImage>
#include <QPoint>
#include <QRect>

namespace lexi::ui {

// Copies `source` (in the saved picture's coordinates) onto the surface with its top-left corner
// at `to`; returns the area of the surface that was written.
QRect copyFromSaved(QImage& surface, const QImage& saved, const QRect& source, QPoint to);
// Puts back the part of a picture saved from `savedAt` on the surface that covers `area`.
QRect restoreFromSaved(QImage& surface, const QImage& saved, QPoint savedAt, const QRect& area);

} // namespace lexi::ui
