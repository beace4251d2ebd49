/*
 * Draws the lesson screens' shapes, lines and labels with QPainter and builds the ready-made
 * labels and buttons of the form screens. Setters store a value and ask for a repaint, so the
 * drawing itself happens later, in paintEvent. LessonLabel puts an image between the two: a change
 * of looks or size throws the image away, the next paint rebuilds it through render(), and later
 * paints copy from it. Shapes, lines and labels start out transparent to the mouse; only
 * setClickable lets a label take presses and emit clicked().
 */
#include "ui/common/controls.h"

#include "core/codec.h"

#include <QLabel>
#include <QPushButton>

#include "ui/common/scaling.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace lexi::ui {

QColor qcolor(int r, int g, int b) {
    return QColor(r, g, b);
}

ShapeItem::ShapeItem(QWidget* parent, Kind kind) : QWidget(parent), m_kind(kind) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeItem::setFill(const QColor& c) {
    m_fill = c;
    update();
}

void ShapeItem::setBorder(const QColor& c, int devicePixels) {
    m_border = c;
    // A negative width counts as 0, which paintEvent takes as no border.
    m_borderWidth = std::max(0, devicePixels);
    update();
}

void ShapeItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int b = m_borderWidth;
    const QRectF outer(rect());
    if (m_kind == Rectangle) {
        // Crisp edges: the border is a band of whole pixels inside the bounds.
        if (b > 0) p.fillRect(rect(), m_border);
        // With b = 2, a 100 x 40 shape is filled over 96 x 36 pixels from (2, 2).
        if (m_fill.isValid()) p.fillRect(rect().adjusted(b, b, -b, -b), m_fill);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the path runs half a pen width inside the bounds; otherwise
    // the widget's edge would cut off the outer half of the border. With b = 3 the inset is 1.5
    // and the stroke covers pixels 0 to 3.
    const QRectF inner = outer.adjusted(b / 2.0, b / 2.0, -b / 2.0, -b / 2.0);
    p.setPen(b > 0 ? QPen(m_border, b) : Qt::NoPen);
    p.setBrush(m_fill.isValid() ? QBrush(m_fill) : Qt::NoBrush);
    if (m_kind == Circle)
        p.drawEllipse(inner);
    else
        p.drawRoundedRect(inner, px(8), px(8));
}

LineItem::LineItem(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineItem::setLine(QPoint from, QPoint to) {
    m_from = from;
    m_to = to;
    place();
}

void LineItem::setPen(const QColor& c, int devicePixels) {
    m_colour = c;
    m_width = std::max(1, devicePixels);
    place();
}

void LineItem::place() {
    // Painting is clipped to the widget, so the margin leaves room for the pen's thickness and
    // round caps: a width of 4 gives 5 pixels on each side. normalized() allows the end point to
    // lie left of or above the start.
    const int m = m_width + 1;
    setGeometry(QRect(m_from, m_to).normalized().adjusted(-m, -m, m, m));
    update();
}

void LineItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_colour, m_width, Qt::SolidLine, Qt::RoundCap));
    // Both ends are kept in the parent's coordinates; subtracting pos() turns them into the
    // widget's own.
    p.drawLine(m_from - pos(), m_to - pos());
}

LessonLabel::LessonLabel(QWidget* parent) : QWidget(parent), m_font(designFont(10.5)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LessonLabel::setText(const QString& text) {
    // The same text again keeps the rendered image and costs no repaint.
    if (text == m_text) return;
    m_text = text;
    changed();
}

void LessonLabel::setTextFont(const QFont& f) {
    m_font = f;
    changed();
}

void LessonLabel::setColour(const QColor& c) {
    m_colour = c;
    changed();
}

void LessonLabel::setFill(const QColor& c) {
    m_fill = c;
    changed();
}

void LessonLabel::setFramed(bool on) {
    m_framed = on;
    changed();
}

void LessonLabel::setCentred(bool on) {
    m_centred = on;
    changed();
}

void LessonLabel::setWordWrap(bool on) {
    m_wrap = on;
    changed();
}

void LessonLabel::setLinePitch(double designPixels) {
    m_pitch = designPixels;
    changed();
}

// The result includes y(), so render() subtracts it again to draw inside the label. With a fixed
// pitch, the whole sum is converted to device pixels at once, so fractions of the pitch do not add
// up from line to line.
int LessonLabel::lineTop(int k) const {
    if (m_pitch <= 0) return y() + k * QFontMetrics(m_font).lineSpacing();
    // From the label's design top, so that line k lands where a marker placed by line number does.
    return px(toDesign(y()) + k * m_pitch);
}

// Every setter that alters the looks must end here: without dropping the image, paintEvent would
// find the size unchanged and show the old drawing again.
void LessonLabel::changed() {
    m_rendered = QImage();
    update();
}

void LessonLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_rendered = QImage();
}

void LessonLabel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_pitch > 0) m_rendered = QImage(); // line places follow the design grid
}

void LessonLabel::setClickable(bool on) {
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
}

int LessonLabel::textHeight() const {
    const QFontMetrics fm(m_font);
    const int flags = (m_wrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft | Qt::AlignTop;
    // The height of 100000 is just a bound that text does not reach, and a label without width is
    // measured as 1 pixel wide. The height follows the font's own spacing, not m_pitch.
    return fm.boundingRect(QRect(0, 0, std::max(1, width()), 100000), flags, m_text).height();
}

void LessonLabel::paintEvent(QPaintEvent* event) {
    // A dropped image has size 0 x 0, so this one test catches both a change of looks and a change
    // of size.
    if (m_rendered.size() != size()) render();
    QPainter p(this);
    p.drawImage(event->rect(), m_rendered, event->rect());
}

void LessonLabel::render() {
    // At least 1 x 1, because a painter cannot open on a null image.
    m_rendered = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so even a transparent label has to be filled first.
    m_rendered.fill(m_fill.isValid() ? m_fill : QColor(Qt::transparent));
    QPainter p(&m_rendered);
    if (m_framed) {
        const int b = lineWidth();
        p.fillRect(QRect(0, 0, width(), b), Qt::black);
        p.fillRect(QRect(0, height() - b, width(), b), Qt::black);
        p.fillRect(QRect(0, 0, b, height()), Qt::black);
        p.fillRect(QRect(width() - b, 0, b, height()), Qt::black);
    }
    if (m_text.isEmpty()) return;
    p.setFont(m_font);
    p.setPen(m_colour);
    const int h = m_centred ? Qt::AlignHCenter : Qt::AlignLeft;
    if (m_pitch > 0) {
        // Each line is placed by lineTop(), since drawText() would use the font's spacing. Lines
        // break only at "\n" here; m_wrap has no effect.
        const QStringList lines = m_text.split(QLatin1Char('\n'));
        const int lineHeight = QFontMetrics(m_font).height();
        for (int k = 0; k < lines.size(); ++k)
            p.drawText(QRect(0, lineTop(k) - y(), width(), lineHeight), h | Qt::AlignTop, lines[k]);
        return;
    }
    // A wrapping label counts as several lines even when its text fits on one, so it stays at the
    // top.
    const bool oneLine = !m_text.contains(QLatin1Char('\n')) && !m_wrap;
    const int v = (m_centred && oneLine) ? Qt::AlignVCenter : Qt::AlignTop;
    p.drawText(rect(), h | v | (m_wrap ? Qt::TextWordWrap : 0), m_text);
}

void LessonLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
    // Accepting keeps the press from also reaching the parent.
    event->accept();
}

void LessonLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press that began on this label and a release still inside it; dragging
    // out cancels it. The flag is cleared before clicked() is emitted, so a slot that runs a
    // nested event loop leaves the label ready for the next press.
    const bool was = m_pressed;
    m_pressed = false;
    event->accept();
    if (was && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

QLabel* textLabel(QWidget* parent, const QByteArray& text, const QColor& colour, double points) {
    auto* l = new QLabel(fromCp1252(text), parent);
    // With points at 0 the label keeps the font Qt gives it.
    if (points > 0) l->setFont(designFont(points));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return l;
}

QPushButton* commandButton(QWidget* parent, const CommandButtonPlace& place, QObject* filter) {
    // The parent owns the button. The filter is not owned; it sees the button's events before the
    // button does.
    auto* button = new QPushButton(fromCp1252(place.caption), parent);
    button->setObjectName(QStringLiteral("Commande3_%1").arg(place.index));
    button->setGeometry(rectTw(place.x, place.y, place.w, 345));
    button->setFont(designFont(8.25));
    button->setAutoDefault(false);
    button->installEventFilter(filter);
    return button;
}

} // namespace lexi::ui
