#pragma once
// Activities 1 "Le dessin caché" and 6 "Les fleurs": the pupil writes the word by clicking
// lettered items of a field (64 red squares over a hidden picture, or 60 flowers over a fun fact)
// into the answer row under the sentence; a click on an item in the row sends it home. The items
// of each right word disappear, uncovering the picture or the fact bit by bit; at the end of the
// lesson all the others fall or fly away.
#include "ui/activities/activity.h"

#include <QImage>
#include <QWidget>
#include <vector>

namespace lexi::ui {

class LessonLabel;
class ShapeItem;

// One lettered item of the field: it paints a picture made once per letter and look, so moving
// it costs a copy of that picture and nothing else.
class FieldItem : public QWidget {
    Q_OBJECT
  public:
    FieldItem(QWidget* parent, int index, char letter, const QImage& look);
    int index() const { return m_index; }
    char letter() const { return m_letter; }
    // Design-pixel place the item has, or is on its way to.
    QPoint place() const { return m_place; }
    void setPlace(QPoint design) { m_place = design; }
    QPoint home() const { return m_home; }
    void setHome(QPoint design) { m_home = design; }
    const QImage& look() const { return m_look; }

  signals:
    void clicked(FieldItem* item);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int m_index;
    char m_letter;
    QImage m_look;
    QPoint m_place;
    QPoint m_home;
    bool m_pressed = false;
};

class LetterGrid : public Activity {
    Q_OBJECT
  public:
    LetterGrid(LessonScreen& screen, int number);

    void setUp() override;
    void placeAnswerRow(int letters) override;
    void prepareWord() override;
    void rightAnswer() override;
    void closingAnimation() override;

    // The field's items in index order (squares 0..63, or flowers 1..60 at 0..59).
    const std::vector<FieldItem*>& items() const { return m_items; }
    // Activity 1: the hidden picture's number (0 when none could be shown); activity 6: the fact.
    int hiddenPicture() const { return m_picture; }
    LessonLabel* factLabel() const { return m_fact; }
    // Design place of answer position p (1-based) of the current word.
    QPoint answerPlace(int p) const;
    bool atHome(const FieldItem* item) const;

  private:
    struct Shape {
        int pitch;    // item width, and distance between two answer positions
        int rowTop;   // top of an item in the answer row
        int frameTop; // the row's frame
        int frameHeight;
        int leaveY; // where the items go at the end of the lesson
        int leaveSteps;
        double finalWait;
    };
    const Shape& shape() const;
    void setUpPicture();
    void setUpFlowerBed();
    void makeItems(const QByteArray& letters);
    void itemClicked(FieldItem* item);
    // The squares and the flowers move alike (animateMove).
    bool move(FieldItem* item, QPoint from, QPoint to, int steps);
    QImage squareLook(char letter) const;
    QImage flowerLook(char letter, int picture) const;

    std::vector<FieldItem*> m_items;
    std::vector<int> m_flowerPictures;
    int m_picture = 0;
    ShapeItem* m_bed = nullptr;
    LessonLabel* m_fact = nullptr;
};

// The font family for the fun fact: the first of the list the system can show, and whether it
// had to fall back from the first.
QString factFontFamily(bool* fallback);

} // namespace lexi::ui
