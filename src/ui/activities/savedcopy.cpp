/*
 * Draws the part of a saved picture that clipping leaves onto the surface; restoring shifts the
 * area into saved coordinates first.
 */
#include "ui/activities/savedcopy.h"

#include "core/activities/clippedcopy.h"

#include <QPainter>

namespace lexi::ui {

QRect copyFromSaved(QImage& surface, const QImage& saved, const QRect& source, QPoint to) {
    const ClippedCopy c = clipToPicture(saved.size(), source, to);
    if (c.from.isEmpty()) return {};
    QPainter p(&surface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(c.to, saved, c.from);
    return QRect(c.to, c.from.size()).intersected(surface.rect());
}

QRect restoreFromSaved(QImage& surface, const QImage& saved, QPoint savedAt, const QRect& area) {
    // An area at y = 15 in a picture saved from y = 10 is read from row 5.
    return copyFromSaved(surface, saved, area.translated(-savedAt), area.topLeft());
}

} // namespace lexi::ui
