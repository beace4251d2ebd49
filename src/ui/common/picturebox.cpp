/*
 * Everything the control shows lives in an off-screen image as large as the control: the drawing
 * methods change that image and ask for a repaint, and paintEvent only copies it out and adds the
 * border. ensureSurface runs before each use and rebuilds the image from the background and the
 * picture when the size has changed. Captions and inversion exist only in the surface, so a resize
 * loses them and the owner has to print again.
 */
#include "ui/common/picturebox.h"

#include "ui/common/picturebank.h"
#include "ui/common/scaling.h"

#include <QMouseEvent>
#include <cmath>
#include <QPainter>

namespace lexi::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void PictureBox::ensureSurface() {
    if (m_surface.size() != size()) {
        // A control of zero width or height still gets a one-pixel surface, so that a painter can
        // open on it.
        m_surface = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        m_surface.fill(m_background);
        if (!m_image.isNull()) {
            QPainter p(&m_surface);
            p.drawImage(m_surface.rect(), m_image);
        }
    }
}

QImage& PictureBox::surface() {
    ensureSurface();
    return m_surface;
}

void PictureBox::setBackgroundColor(const QColor& c) {
    // The new colour takes effect by wiping the surface, so set it before the picture and the
    // captions.
    m_background = c;
    clear();
}

void PictureBox::clear() {
    ensureSurface();
    m_surface.fill(m_background);
    update();
}

void PictureBox::setImage(const QImage& image) {
    m_image = image;
    ensureSurface();
    // ensureSurface may just have drawn this picture after a resize; filling again keeps its
    // translucent parts from being blended twice.
    m_surface.fill(m_background);
    if (!image.isNull()) {
        QPainter p(&m_surface);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(m_surface.rect(), image);
    }
    update();
}

void PictureBox::printAt(const QString& text, const QFont& font, QPoint topLeft, const QColor& color) {
    ensureSurface();
    QPainter p(&m_surface);
    p.setFont(font);
    p.setPen(color);
    // drawText wants the baseline, so the ascent is added: a top of 10 with an ascent of 12 prints
    // at 22.
    p.drawText(topLeft.x(), topLeft.y() + QFontMetrics(font).ascent(), text);
    update();
}

void PictureBox::printCentred(const QString& text, const QFont& font, int y, const QColor& color) {
    const int w = QFontMetrics(font).horizontalAdvance(text);
    // A text 60 wide in a control of 200 starts at 70; one wider than the control starts at a
    // negative x and is cut equally on both sides.
    printAt(text, font, QPoint((width() - w) / 2, y), color);
}

void PictureBox::invert() {
    ensureSurface();
    // The design's filled box in invert mode: every colour turns to its opposite, transparent
    // areas included, so the button shows pressed.
    QImage flat(m_surface.size(), QImage::Format_RGB32);
    // The opaque base gives transparent areas a colour that can be inverted. A second call brings
    // the colours back, but those areas then stay filled with the parent's colour.
    flat.fill(parentWidget() ? parentWidget()->palette().color(QPalette::Window) : Qt::white);
    {
        QPainter p(&flat);
        p.drawImage(0, 0, m_surface);
    }
    flat.invertPixels();
    m_surface = flat.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    ensureSurface();
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
    if (m_border) {
        p.setPen(QPen(Qt::black, 1));
        // A one-pixel outline reaches one pixel past its rectangle, hence the shrinking: at a
        // width of 100 the right edge falls on column 99.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ensureSurface();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (!m_button || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    if (m_pressable && !m_pressable()) return;
    m_down = true;
    invert();
    emit pressed();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_button || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    // Only a press that was accepted inverted the surface, so only then is the inversion undone; a
    // press refused by m_pressable leaves m_down false.
    const bool wasDown = m_down;
    m_down = false;
    if (wasDown) invert();
    emit released();
}

void drawContinueButton(PictureBox& button, double captionDesignY) {
    // The picture goes first because setImage wipes the surface, caption included.
    button.setImage(PictureBank::instance().screenPicture(501, button.size()));
    // A scale of 1.5 gives 10.5, rounded to 10; a scale of 1 gives 7, raised to 8.
    double points = std::nearbyint(7.0 * scaleFactor());
    if (points <= 7) points = 8;
    button.printCentred(QStringLiteral("Continue"), pointFont(points), px(captionDesignY));
}

} // namespace lexi::ui
