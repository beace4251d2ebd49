#pragma once
// A picture control: an image stretched to the control, drawn from a memory image on which the
// screen may also print (the "Continue" caption). As a picture button it shows its colours
// inverted while the mouse button is held and acts when released over it.
#include <QImage>
#include <QWidget>
#include <functional>

namespace lexi::ui {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Clears the surface to the background colour and draws the image stretched over it.
    void setImage(const QImage& image);
    void clear();
    void setBackgroundColor(const QColor& c);
    void setBorder(bool on) { m_border = on; update(); }
    // The memory image the control shows; draw on it then call update().
    QImage& surface();
    // Prints a caption centred horizontally at `y` device pixels.
    void printCentred(const QString& text, const QFont& font, int y, const QColor& color = Qt::black);
    void printAt(const QString& text, const QFont& font, QPoint topLeft, const QColor& color = Qt::black);
    void invert();

    void setButton(bool on) { m_button = on; }
    // False while the owner wants presses ignored (no feedback either).
    void setPressable(std::function<bool()> test) { m_pressable = std::move(test); }

signals:
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ensureSurface();
    QImage m_surface;
    QImage m_image;
    QColor m_background = Qt::transparent;
    bool m_border = false;
    bool m_button = false;
    bool m_down = false;
    std::function<bool()> m_pressable;
};

// The "Continue" button of the activity choice, the lesson and the congratulations: picture 501
// with the word printed across it at `captionDesignY`, in 7 points times the scale (half to
// even), never below 8 points where it would be hard to read.
void drawContinueButton(PictureBox& button, double captionDesignY);

} // namespace lexi::ui
