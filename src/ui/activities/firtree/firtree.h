#pragma once
// Activity 9 "Le sapin": a fir tree fills the left of the screen. The pupil types the word in the
// sentence's gap; each typed letter shows as a bauble in a row on the right, and when the word is
// right the baubles fly onto the tree, each to the next of its 80 spots, so the tree fills up with
// the lesson's words. The baubles' colour alternates from word to word. Everything is drawn on the
// screen's surface.
#include "ui/activities/activity.h"

#include <QHash>

namespace lexi::ui {

class FirTree : public Activity {
    Q_OBJECT
  public:
    FirTree(LessonScreen& screen, int number);

    void setUp() override;
    void placeAnswerRow(int letters) override;
    void successStep() override;
    void closingAnimation() override;
    void repaint() override;
    void timerTask(int task) override;
    void boxFocused() override;
    void boxTextChanged() override;

    // Baubles hung since the lesson screen opened; the next one goes to spot counter mod 80.
    int ballCounter() const { return m_ballCounter; }
    int baublesInRow() const { return m_baublesInRow; }
    // The sprite of a bauble (golden with a dark blue letter, or red with a white letter).
    const Sprite& bauble(char letter, bool golden);

  private:
    void drawTree();
    void drawBaubleRow();
    // The baubles of the words already done, on the next spots ("boulesapin").
    void hangDoneBaubles();
    bool flyBauble(Sprite sprite, QPoint from, QPoint to, int stride);
    QColor background() const;

    QHash<int, Sprite> m_baubles;
    int m_ballCounter = 0;
    int m_baublesInRow = 0;
};

} // namespace lexi::ui
