#pragma once
// Activity 3 "Le panneau lumineux": above the sentence a dot-matrix board lights the letters the
// pupil types into the gap, right-aligned, at every change of the answer box. A right word scrolls
// to the middle of the board and then scrolls away, drops and comes back, or rises and comes back,
// in turn from word to word. The board lives on the screen's surface: its unlit picture is drawn
// once and every change starts again from it.
#include "core/activities/board.h"
#include "ui/activities/activity.h"

#include <QImage>

class QPainter;

namespace lexi::ui {

class LightedBoard : public Activity {
    Q_OBJECT
  public:
    LightedBoard(LessonScreen& screen, int number);

    void setUp() override;
    void timerTask(int task) override;
    void boxTextChanged() override;
    void successStep() override;
    void repaint() override;

    // Lights a text on the board (every other lamp unlit).
    void light(const QByteArray& text);

    // The board's area on the surface (device pixels), its unlit picture, and the lit board saved
    // when the last right word began to move.
    QRect boardRect() const;
    QImage unlitBoard() const;
    // Everything a lamp may touch: the board's area and the outlines of its outer lamps, which
    // stand a little beyond it at every magnification. Saved unlit once, and put back whole
    // before the board shows anything, so that no lit outline is ever left behind.
    QRect lampArea() const;
    const QImage& movingBoard() const { return m_moving; }
    // Offset from which the moving board was last copied (the centring scroll's last step), and
    // the board as the last effect left it.
    int centredOffset() const { return m_centredAt; }
    const QImage& effectEnd() const { return m_effectEnd; }
    // The effect played after the last right word, and how many were played.
    BoardEffect lastEffect() const { return m_lastEffect; }
    int effectsPlayed() const { return m_effects; }
    // Whether the lamp shows lit on the surface.
    bool lampLit(const Lamp& lamp) const;
    // Device centre and radius of a lamp.
    QPoint lampAt(const Lamp& lamp) const;

  private:
    void drawFrame();
    const QImage& lampPicture(bool lit) const;
    void drawLamp(QPainter& p, const Lamp& lamp, bool lit) const;
    // One step of the moving word: the unlit board, then the saved lit board read from `source`
    // (device pixels of the saved board) and put at `to` inside the board.
    [[nodiscard]] bool showStep(const QRect& source, QPoint to);
    [[nodiscard]] bool playEffect(BoardEffect effect, int from);

    mutable QImage m_lamps[2]; // unlit and lit, at this screen's magnification
    QImage m_unlit; // the lamp area, every lamp unlit
    QImage m_moving;
    QImage m_effectEnd;
    int m_centredAt = 0;
    BoardEffect m_lastEffect = BoardEffect::ScrollAway;
    int m_effects = 0;
    bool m_animating = false;
};

} // namespace lexi::ui
