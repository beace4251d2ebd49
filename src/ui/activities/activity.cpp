/*
 * Supplies the activities' default behaviour and the animation and sprite mechanics they share. A
 * control's move is cut into timed steps, and each wait reports whether the screen is still open,
 * an answer passed up so that the caller can stop. Sprites are prepared once as a mask and an
 * image, then combined with the surface in two raster passes. MovingSprite adds the saved
 * background, which makes each step reversible.
 */
#include "ui/activities/activity.h"

#include "core/codec.h"
#include "core/state/clock.h"
#include "core/state/random.h"
#include "ui/common/pace.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/lesson/lessonscreen.h"

#include <QPainter>
#include <cmath>

namespace lexi::ui {

namespace {
constexpr char kMovingProperty[] = "lexiMoves";
constexpr double kStepSeconds = 0.05;

int minimumStride(double designPixels) {
    return int(roundHalfEven(designPixels * drawScale()));
}

bool move(QWidget* item, QPoint from, QPoint to, int n) {
    QPointer<QWidget> guard(item);
    item->raise();
    // A count rather than a flag: if two moves of one control overlap, isMoving stays true until
    // both have finished.
    item->setProperty(kMovingProperty, item->property(kMovingProperty).toInt() + 1);
    const double dx = double(to.x() - from.x()) / n;
    const double dy = double(to.y() - from.y()) / n;
    // Each position is computed from the start, so rounding errors do not add up. With n = 1 the
    // loop is skipped and the control is placed without a wait.
    for (int i = 1; i < n; ++i) {
        const double began = clock().now();
        item->move(from.x() + int(roundHalfEven(dx * i)), from.y() + int(roundHalfEven(dy * i)));
        // The time spent moving the control comes off the step's 0.05 s; a step that overruns
        // waits zero seconds.
        const double left = kStepSeconds - (clock().now() - began);
        // After a false answer the control may be gone with its screen, so it is not touched
        // again.
        if (!waitFor(item, std::max(0.0, left))) return false;
    }
    item->move(to);
    item->setProperty(kMovingProperty, item->property(kMovingProperty).toInt() - 1);
    return true;
}
} // namespace

Activity::Activity(LessonScreen& screen, int number) : m_screen(screen), m_number(number) {}

Activity::~Activity() = default;

bool Activity::isOpen() const { return m_screen.isOpen(); }

bool Activity::pause(double seconds) const { return waitFor(&m_screen, seconds); }

QByteArray Activity::answer() const {
    // Activities without an answer box fall through to the letters collected by clicks.
    if (TextBox* box = answerBox()) return toCp1252(box->text());
    return m_screen.state().AnswerLetters;
}

void Activity::successStep() {
    m_screen.presentWord();
}

TextBox* Activity::answerBox() const {
    return layout().entry == AnswerEntry::SentenceBox ? m_screen.Text1 : nullptr;
}

int moveSteps(QPoint from, QPoint to, int steps, int stride) {
    // At least one step, since the callers divide the distance by the result.
    int n = std::max(1, steps);
    const double ax = std::abs(to.x() - from.x());
    const double ay = std::abs(to.y() - from.y());
    // Steps are dropped while both axes advance less than the stride: 100 pixels across in 15
    // steps with a stride of 10 ends at 10 steps. A stride of zero or less drops none.
    while (n > 1 && ax / n < stride && ay / n < stride)
        --n;
    return n;
}

bool animateMove(QWidget* item, QPoint from, QPoint to, int steps) {
    // A missing control answers like a closed screen, so the caller stops.
    if (!item) return false;
    return move(item, from, to, moveSteps(from, to, steps, minimumStride(steps - 5)));
}

bool animateTileMove(QWidget* item, QPoint from, QPoint to) {
    if (!item) return false;
    return move(item, from, to, moveSteps(from, to, 15, minimumStride(10)));
}

bool isMoving(const QWidget* item) {
    return item && item->property(kMovingProperty).toInt() > 0;
}

Sprite spriteFromPicture(const QImage& picture) {
    // Unpremultiplied, so a half-covered edge pixel keeps its full colour when it becomes opaque.
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    Sprite s;
    s.mask = QImage(src.size(), QImage::Format_RGB32);
    s.image = QImage(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* mask = reinterpret_cast<QRgb*>(s.mask.scanLine(y));
        QRgb* image = reinterpret_cast<QRgb*>(s.image.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const bool opaque = qAlpha(in[x]) >= 128;
            mask[x] = opaque ? 0xff000000u : 0xffffffffu;
            image[x] = opaque ? (in[x] | 0xff000000u) : 0xff000000u;
        }
    }
    return s;
}

Sprite spriteFromMask(const QImage& picture, const QImage& maskPicture) {
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The mask laid on white, as it would show on paper.
    QImage paper(maskPicture.size(), QImage::Format_RGB32);
    // Transparent parts of the mask picture therefore read as white, which means not opaque.
    paper.fill(Qt::white);
    {
        QPainter p(&paper);
        p.drawImage(0, 0, maskPicture);
    }
    Sprite s;
    s.mask = QImage(src.size(), QImage::Format_RGB32);
    s.image = QImage(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        // Rows and columns beyond the mask picture count as transparent.
        const QRgb* m = y < paper.height() ? reinterpret_cast<const QRgb*>(paper.constScanLine(y)) : nullptr;
        QRgb* mask = reinterpret_cast<QRgb*>(s.mask.scanLine(y));
        QRgb* image = reinterpret_cast<QRgb*>(s.image.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const bool opaque = m && x < paper.width() && qGray(m[x]) < 128;
            mask[x] = opaque ? 0xff000000u : 0xffffffffu;
            // Premultiplied: the picture as it shows over black.
            image[x] = opaque ? (in[x] | 0xff000000u) : 0xff000000u;
        }
    }
    return s;
}

void drawSprite(QImage& surface, QPoint at, const Sprite& sprite) {
    QPainter p(&surface);
    // AND must come first: it blackens the opaque pixels and keeps the rest, then XOR puts the
    // colours on the black and leaves the rest alone, its image being black there.
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(at, sprite.mask);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(at, sprite.image);
}

QImage saveArea(const QImage& surface, const QRect& area) {
    return surface.copy(area);
}

void restoreArea(QImage& surface, const QImage& saved, QPoint at) {
    QPainter p(&surface);
    // Replaces the pixels outright instead of blending them with what is there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, saved);
}

QRect MovingSprite::moveTo(QPoint at) {
    // The old sprite goes before the new background is saved; otherwise, where the two places
    // overlap, the saved piece would contain the sprite itself.
    QRect changed = erase();
    m_under = saveArea(m_surface, QRect(at, m_sprite.size()));
    drawSprite(m_surface, at, m_sprite);
    m_at = at;
    m_shown = true;
    // Old and new places together, so one repaint of this area covers the whole step.
    return changed | QRect(at, m_sprite.size());
}

QRect MovingSprite::erase() {
    if (!m_shown) return {};
    // Anything else drawn on this area since the last moveTo is overwritten by the saved
    // background.
    restoreArea(m_surface, m_under, m_at);
    m_shown = false;
    return QRect(m_at, m_under.size());
}

} // namespace lexi::ui
