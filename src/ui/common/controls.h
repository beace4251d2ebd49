#pragma once
// Light controls for the screens: shapes, lines and labels that draw themselves exactly
// where the design puts them (no style margins), at any magnification. They let the clicks they
// do not want fall through to the screen beneath them.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace lexi::ui {

// A rectangle, rounded rectangle or circle with an optional fill and a border drawn inside its
// bounds.
class ShapeItem : public QWidget {
    Q_OBJECT
  public:
    enum Kind { Rectangle, RoundedRectangle, Circle };
    ShapeItem(QWidget* parent, Kind kind);
    void setFill(const QColor& c); // an invalid colour: not filled
    void setBorder(const QColor& c, int devicePixels);
    QColor fill() const { return m_fill; }
    int borderWidth() const { return m_borderWidth; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind m_kind;
    QColor m_fill;
    QColor m_border = Qt::black;
    int m_borderWidth = 1;
};

// A straight line between two points of its parent.
class LineItem : public QWidget {
    Q_OBJECT
  public:
    explicit LineItem(QWidget* parent);
    void setLine(QPoint from, QPoint to);
    void setPen(const QColor& c, int devicePixels);
    QPoint from() const { return m_from; }
    QPoint to() const { return m_to; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void place();
    QPoint m_from, m_to;
    QColor m_colour = Qt::black;
    int m_width = 1;
};

// A label: text in one font and colour, transparent unless filled, optionally framed. Lines
// break at "\n" (and, with word wrap, where the width ends); a fixed line pitch puts line k at
// k x pitch from the top, so a marker placed by line number sits exactly on its line.
class LessonLabel : public QWidget {
    Q_OBJECT
  public:
    explicit LessonLabel(QWidget* parent);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setTextFont(const QFont& f);
    QFont textFont() const { return m_font; }
    void setColour(const QColor& c);
    QColor colour() const { return m_colour; }
    void setFill(const QColor& c); // invalid: transparent
    void setFramed(bool on);
    void setCentred(bool on); // horizontally; vertically too for a one-line label
    void setWordWrap(bool on);
    // Lines `designPixels` apart (0: the font's own spacing), placed as the design places them.
    void setLinePitch(double designPixels);
    // Top of line k in the parent, device pixels.
    int lineTop(int k) const;
    void setClickable(bool on);
    // Height the text needs at the label's width.
    int textHeight() const;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void changed();
    void render();
    QImage m_rendered; // the label as last drawn; text is costly to lay out again at every paint
    QString m_text;
    QFont m_font;
    QColor m_colour = Qt::black;
    QColor m_fill;
    bool m_framed = false;
    bool m_centred = false;
    bool m_wrap = false;
    double m_pitch = 0;
    bool m_pressed = false;
};

QColor qcolor(int r, int g, int b);

// A plain transparent label of the form screens in one colour; `points` > 0 sets its design font.
QLabel* textLabel(QWidget* parent, const QByteArray& text, const QColor& colour, double points = 0);

// One command button of the editors' rows: named Commande3_<index>, 345 twips high, font 8.25,
// never default on Enter, watched by `filter`.
struct CommandButtonPlace {
    int index;
    const char* caption; // Windows-1252
    double x, y, w;      // twips
};
QPushButton* commandButton(QWidget* parent, const CommandButtonPlace& place, QObject* filter);

} // namespace lexi::ui
