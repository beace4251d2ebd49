#pragma once
// Activities 5 "Les ballons" and 8 "Les canards", one mechanism on two strips of the screen: each
// letter of the answer box is a balloon that grows in the sky strip at the top, or a duck that
// rises out of the water above the pond, in a row of places 42 pixels apart. Erasing a letter
// deflates its balloon or sinks its duck and the letters after it slide one place left; a letter
// typed inside the word first makes room. A right word flies up out of the screen, or swims off to
// the left. The strip always mirrors the box: whatever changed the box's text otherwise (typing
// over a selection, erasing one) has the row drawn again from the text.
#include "core/activities/strips.h"
#include "ui/activities/activity.h"

#include <QImage>

namespace lexi::ui {

class PictureBox;

class Strips : public Activity {
    Q_OBJECT
  public:
    Strips(LessonScreen& screen, int number);

    void setUp() override;
    void timerTask(int task) override;
    bool letterTyped(int caret, char letter, bool fromPalette) override;
    void letterRemoved(int position, char letter) override;
    void boxFocused() override;
    void boxTextChanged() override;
    void successStep() override;
    void repaint() override;

    bool balloons() const { return number() == kBalloonActivity; }
    // The strip on the surface (device pixels) and its empty picture.
    QRect stripRect() const;
    const QImage& emptyStrip() const { return m_empty; }
    // The letters the strip shows, place by place.
    QByteArray shownLetters() const { return m_shown; }
    // The column of place p (1-based) on the surface, as high as the strip.
    QRect placeRect(int place) const;
    // True while a letter, a slide, a redraw or the right word's flight is being drawn.
    bool animating() const { return m_busy > 0; }
    PictureBox* garland() const { return m_garland; }

  private:
    friend class StripBusy;
    // One balloon growing or shrinking, or one duck rising or sinking, at place p.
    [[nodiscard]] bool drawLetter(int place, char letter, bool appearing);
    [[nodiscard]] bool drawBalloon(int place, char letter, bool appearing);
    [[nodiscard]] bool drawDuck(int place, char letter, bool appearing);
    // The empty strip, then every letter of `text` appearing in turn.
    [[nodiscard]] bool redrawRow(const QByteArray& text);
    // Room for a letter at x0; the gap at x1 closed.
    [[nodiscard]] bool slideRight(int x0);
    [[nodiscard]] bool slideLeft(int x1);
    [[nodiscard]] bool flyAway();
    [[nodiscard]] bool swimAway(int letters);
    void eraseColumn(int placeLeft);
    void emptyStripFrom(int deviceX);
    QImage balloonBox(int place, char letter, int frame) const;
    QImage duckPicture(char letter) const;
    int duckTop(int designY) const;
    // The row is compared with the box after the current event, and drawn again when they differ.
    void scheduleSync();
    void sync();
    QByteArray boxText() const;

    QImage m_empty;
    QImage m_saved;
    QByteArray m_shown;
    int m_busy = 0;
    bool m_syncScheduled = false;
    bool m_syncAfterwards = false;
    PictureBox* m_garland = nullptr;
};

} // namespace lexi::ui
