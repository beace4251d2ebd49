#pragma once
// What every activity of the lesson screen implements, and the mechanics they share: animated
// moves of controls, sprites drawn on the screen's memory image with a mask (AND) and an image
// (XOR), saved strips of that image, and the one-shot tasks of the animation timer.
//
// The lesson screen (LessonScreen) owns the frame, the sentence, the answer entry and the check; an
// activity owns its own controls and pictures and never touches another activity's.
#include "core/activities/catalogue.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

namespace lexi::ui {

class LessonScreen;
class TextBox;

// Owned by the lesson screen, which destroys it before its controls.
class Activity : public QObject {
    Q_OBJECT
  public:
    Activity(LessonScreen& screen, int number);
    ~Activity() override;

    // Every hook below may wait (animations, délai). The lesson screen may be closed meanwhile (a
    // restart, a quit): after anything that waits, an activity checks isOpen(), or the answer of
    // the wait itself, and returns at once when it is false. The engine does the same after each
    // hook, so an activity that returns early never leaves the lesson half done.
    bool isOpen() const;
    // The program's "délai" on the lesson screen: true when the screen is still open after it.
    [[nodiscard]] bool pause(double seconds) const;

    int number() const { return m_number; }
    const ActivityLayout& layout() const { return activityLayout(m_number); }
    LessonScreen& screen() const { return m_screen; }

    // The content set-up ("activité"): the activity's own controls and pictures, and
    // LessonLength. The engine then sets WordSlot and SentenceWidth and presents the first word.
    virtual void setUp() = 0;

    // Presentation of a word ("presentWord"), in order: before the end-of-lesson test (the bingo
    // may end the lesson here), the answer row of the word of `letters` letters, and the per-word
    // preparation once the sentence, the picture and the hint letters are in place.
    virtual void beforePresentation() {}
    virtual void placeAnswerRow(int letters) { (void)letters; }
    virtual void prepareWord() {}

    // The answer the check judges: AnswerLetters for the click activities, the answer box's
    // text for the typing ones.
    virtual QByteArray answer() const;
    // Before the answer is judged (the puzzle stops its countdown).
    virtual void beforeJudging() {}
    // The activity's own reaction to a right answer, before the word is scored.
    virtual void rightAnswer() {}
    // After scoring: the success animation, ending with the presentation of the next word. The
    // default presents it at once.
    virtual void successStep();
    virtual void wrongAnswer() {}
    // The lesson is over: the activity's farewell before the screen closes.
    virtual void closingAnimation() {}
    // The screen must be redrawn (RepaintPending): what the activity drew on the surface.
    virtual void repaint() {}
    // A tick of the animation timer for task `task` (1 to 7; task 0 is the engine's).
    virtual void timerTask(int task) { (void)task; }
    // A press on the screen's surface (not on a control), device pixels.
    virtual void surfaceMouseDown(QPoint at) { (void)at; }

    // Typing activities: the box the pupil types in (nothing for the click activities).
    virtual TextBox* answerBox() const;
    // A letter goes into the answer box before the caret position `caret` (typed, or inserted
    // from the palette when fromPalette). A typed letter is refused when this returns false.
    virtual bool letterTyped(int caret, char letter, bool fromPalette) {
        (void)caret, (void)letter, (void)fromPalette;
        return true;
    }
    // The letter at 1-based place `position` of the box is being erased.
    virtual void letterRemoved(int position, char letter) { (void)position, (void)letter; }
    virtual void boxFocused() {}
    virtual void boxTextChanged() {}

  private:
    LessonScreen& m_screen;
    int m_number;
};

// Animated move of a control from `from` to `to` (device pixels in its parent), brought to the
// front: `steps` steps of 0.05 s each, fewer when the steps would be shorter than the minimum
// stride of (steps - 5) x DrawScale pixels, and the control put exactly on `to` at the end. A
// move whose ends coincide only places the control. Like every wait, a move answers whether its
// screen is still open at the end; false: the caller stops at once.
[[nodiscard]] bool animateMove(QWidget* item, QPoint from, QPoint to, int steps);
// The same with 15 steps and a minimum stride of 10 x DrawScale (the tables' tiles).
[[nodiscard]] bool animateTileMove(QWidget* item, QPoint from, QPoint to);
// The number of steps such a move takes.
int moveSteps(QPoint from, QPoint to, int steps, int minimumStride);
// True while the control is being moved by animateMove.
bool isMoving(const QWidget* item);

// A sprite: a mask (black where the sprite is opaque, white elsewhere) and an image (its colours
// where opaque, black elsewhere), both RGB32 of one size.
struct Sprite {
    QImage mask;
    QImage image;
    QSize size() const { return image.size(); }
};
// A sprite cut from a picture with an alpha channel: a pixel is opaque from half coverage on, so
// the edges stay clean at every magnification.
Sprite spriteFromPicture(const QImage& picture);
// A sprite from a picture and its mask picture (black where opaque, white elsewhere) of the same
// size: the mask decides, so the smoothed edges of the mask never mix into the surface.
Sprite spriteFromMask(const QImage& picture, const QImage& maskPicture);
// Mask with AND, then image with XOR, at `at` on an RGB32 surface.
void drawSprite(QImage& surface, QPoint at, const Sprite& sprite);

// A piece of the surface kept to be put back later (a strip of sky, the background under a
// moving sprite).
QImage saveArea(const QImage& surface, const QRect& area);
void restoreArea(QImage& surface, const QImage& saved, QPoint at);

// A sprite moving over the surface: before each step the background it covered is put back,
// the background at its new place saved, and the sprite drawn there.
class MovingSprite {
  public:
    MovingSprite(QImage& surface, const Sprite& sprite) : m_surface(surface), m_sprite(sprite) {}
    // Draws the sprite at `at`; returns the area of the surface that changed.
    QRect moveTo(QPoint at);
    // Takes the sprite away, leaving the background.
    QRect erase();

  private:
    QImage& m_surface;
    Sprite m_sprite;
    QImage m_under;
    QPoint m_at;
    bool m_shown = false;
};

} // namespace lexi::ui
