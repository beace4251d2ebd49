#pragma once
// Activity 2 "La grue": a crane runs on a rail along the top of the screen. For each word its
// trolley comes in from the right with a load, a box in which the pupil types the missing word;
// when the word is right the load shows it, is hoisted, carried over the tower of words on the
// left and set down as the tower's next storey, and the crane leaves to the right. The lesson's
// words are sorted from the widest to the narrowest first, so the tower narrows upwards. The
// crane moves on the animation timer (task 1 sideways, task 2 hoisting).
#include "core/activities/crane.h"
#include "ui/activities/activity.h"

#include <QImage>
#include <array>

namespace lexi::ui {

class LessonLabel;
class LineItem;
class PictureBox;
class ShapeItem;

class Crane : public Activity {
    Q_OBJECT
  public:
    Crane(LessonScreen& screen, int number);

    void setUp() override;
    void beforePresentation() override;
    void placeAnswerRow(int letters) override;
    void prepareWord() override;
    void rightAnswer() override;
    void successStep() override;
    void repaint() override;
    void timerTask(int task) override;
    void closingAnimation() override;
    TextBox* answerBox() const override { return m_box; }
    void boxFocused() override;

    // The word's width in the screen's font at the design size, whole pixels.
    static int textWidth(const QByteArray& word);

    const CraneMotion& motion() const { return m_motion; }
    QWidget* load() const { return m_load; }
    LessonLabel* wordLabel() const { return m_word; }
    LessonLabel* storey(int slot) const { return m_storeys[slot]; }
    LineItem* cable() const { return m_cable; }
    PictureBox* book() const { return m_book; }
    // Where the trolley was last drawn on the surface (device pixels).
    QRect trolleyRect() const { return m_trolleyAt; }
    int trolleyPicture() const { return m_picture; }

  private:
    void buildCrane();
    void drawTrolley();
    void placeLoad();
    void sizeLoad();
    QImage trolleyImage(int picture) const;

    CraneMotion m_motion;
    int m_slot = 0;  // slot of the word on the load
    int m_width = 0; // its text width
    int m_loadHeight = kLoadHeight;
    int m_picture = 503;   // the trolley's picture: 504 every other tick of the hoist
    bool m_typing = false; // the load has arrived and waits for the word
    QWidget* m_load = nullptr;
    TextBox* m_box = nullptr;
    LessonLabel* m_word = nullptr;
    ShapeItem* m_hook = nullptr;
    ShapeItem* m_rail = nullptr;
    LineItem* m_cable = nullptr;
    PictureBox* m_book = nullptr; // the book of a word without a picture, above the base
    std::array<LessonLabel*, 10> m_storeys{};
    std::array<QImage, 2> m_trolley;
    QImage m_track; // the trolley's path along the top of the screen, empty
    QRect m_trolleyAt;
};

} // namespace lexi::ui
