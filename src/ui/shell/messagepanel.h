#pragma once
// The message panel: a small window over the current screen that shows, as its opener chooses,
// the correct word after a wrong answer (animated: the red box slides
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
    // Builds the content (kWordContent with the word to show, kLegendContent, kLevelTitlesContent)
    // and shows the panel.
    void open(int content, const QByteArray& word);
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
    const QByteArray& word() const { return m_word; }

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
    // The word's animation: the word, its phase (0 the box slides in, 1 the letters come, 2 the
    // word blinks) and the step within the phase.
    QByteArray m_word;
    int m_phase = 0;
    int m_step = 0;
};

constexpr int kWordContent = 0;
constexpr int kLegendContent = 1;
constexpr int kLevelTitlesContent = 2;

// Opens the panel with that content (closing one already open first); `word` is the word a wrong
// answer shows.
MessagePanel* openMessagePanel(int content, const QByteArray& word = {});
// Whether a panel was opened and has not closed since (its animation's end, or closeMessagePanel).
bool messagePanelOpen();
void setMessagePanelClosed();

} // namespace lexi::ui
