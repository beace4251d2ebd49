#pragma once
// The message panel: a small window over the current screen that shows, as selected by
// LevelNumber when it opens, the correct word after a wrong answer (animated: the red box slides
// in, the word appears letter by letter from the right, then blinks), the legend of the activity
// letters, or the list of level titles.
#include "ui/common/screen.h"

#include <QImage>

class QLabel;

namespace lexi::ui {

class AnimTimer;

class MessagePanel : public Screen {
    Q_OBJECT
public:
    explicit MessagePanel(QWidget* parent);
    ~MessagePanel() override;
    // Builds the content chosen by LevelNumber and shows the panel.
    void open();
    void place() override {}

    QWidget* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    AnimTimer* Timer1 = nullptr;

    // Rendered text of the static contents, for checks: one entry per text drawn.
    struct DrawnText {
        QPoint designPos;
        QString text;
        QColor color;
    };
    const QList<DrawnText>& drawn() const { return m_drawn; }
    int content() const { return m_content; }

signals:
    // Content 0 finished its animation and closed (the lesson gives the focus back).
    void wordShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildLegend();
    void buildLevelTitles();
    void buildWord();
    void tick();
    void clearSurface();
    void text(double x, double y, const QByteArray& s, const QColor& color, const QFont& font);
    void setTwipsGeometry(double left, double top, double width, double height);

    QImage m_surface;
    QList<DrawnText> m_drawn;
    int m_content = 0;
};

// Opens the panel with the content of LevelNumber (closing one already open first).
MessagePanel* openMessagePanel();

} // namespace lexi::ui
