#pragma once
// The lesson screen: one lesson of one activity, word after word. It builds the frame common to
// every activity (buttons, counter disc, accent palette, sentence, word picture), presents each
// word's sentence with the word blanked out, takes the answer (clicks or keys), checks it, and at
// the end of the lesson hands over to the congratulations screen or to the next lesson. The
// activity chosen by the scheduler does the rest through the Activity interface.
#include "core/activities/catalogue.h"
#include "core/lesson/scoring.h"
#include "ui/common/screen.h"

#include <QImage>
#include <QMap>
#include <QPointer>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace lexi::ui {

class Activity;
class AnimTimer;
class LessonLabel;
class LineItem;
class PictureBox;
class ShapeItem;
class TextBox;

class LessonScreen : public Screen {
    Q_OBJECT
  public:
    explicit LessonScreen(QWidget* parent);
    ~LessonScreen() override;

    // --- Controls (named as the design names them)
    std::array<PictureBox*, 2> Image5{};  // 0: quit, 1: "Continue" (the check)
    std::array<LessonLabel*, 6> Label2{}; // 0: the sentence (or its line 0); 1 to 5: lines or instructions
    QMap<int, LessonLabel*> Label1;       // 64: the counter on the disc; 119 to 131: the accent palette
    QMap<int, ShapeItem*> Shape2;   // 0: the answer row's frame; 2: the counter disc; 12: the gap marker
    LineItem* Line2 = nullptr;      // the pointer from the gap to the answer row
    TextBox* Text1 = nullptr;       // the answer box of the typing activities
    PictureBox* Picture1 = nullptr; // the word's picture
    PictureBox* Speaker = nullptr;  // reads the sentence aloud (shown where a French voice speaks)
    AnimTimer* Timer1 = nullptr;    // the animation timer
    AnimTimer* Timer2 = nullptr;    // the puzzle's countdown

    // --- The lesson's state on this screen
    LessonScreenState& state() { return m_state; }
    const LessonScreenState& state() const { return m_state; }
    const std::array<QByteArray, 5>& sentenceLines() const { return m_sentenceLines; }
    QByteArray accentLetters() const { return m_accentLetters; }
    Activity* activity() const { return m_activity.get(); }
    int activityNumber() const { return m_activityNumber; }
    // Where the gap stands in the sentence: left edge in device pixels, top of the gap marker and
    // of the answer box in design pixels.
    int gapLeft() const { return m_gapLeft; }
    int gapTop() const { return m_gapTop; }
    int gapBoxTop() const { return m_boxTop; }
    bool lessonOver() const { return m_lessonOver; }

    // --- The screen's surface: a memory image that is the screen; what is drawn on it stays.
    QImage& surface() { return m_surface; }
    // Shows a change of the surface (device pixels; an empty rectangle: all of it).
    void surfaceChanged(const QRect& area = {});
    // The design font of the screen, as the activity set it (the sentence is measured with it).
    QFont screenFont() const { return m_screenFont; }
    void setScreenFont(const QFont& f) { m_screenFont = f; }

    // --- The engine's routines
    // Presents the word of WordSlot, or ends the lesson after the last word.
    void presentWord();
    // Redraws the "Continue" button.
    void redrawContinueButton();
    // A press on "Continue" (or Enter in the answer box, or the end of the puzzle's time).
    void checkAnswer();
    // Runs animation task `task` (its ticks `intervalMs` apart) until its tick stops the timer;
    // events are handled meanwhile. Like every wait, it answers whether the screen is still open.
    [[nodiscard]] bool runTask(int task, int intervalMs = 1);
    // A letter of the palette (0 to 12) clicked.
    void paletteClicked(int i);
    // The filter every typed character goes through, and the keys that act (Enter, erasing).
    std::optional<QChar> filterKey(QChar typed, TextBox& box);
    void keyDown(int key, bool* handled, TextBox& box);
    // Connects an answer box to the key rules and the activity's hooks (the crane has its own box),
    // and sets how many letters a key may bring it to (a palette letter may go beyond).
    void attachAnswerBox(TextBox* box);
    static void setAnswerLimit(TextBox* box, int letters);
    static int answerLimit(const TextBox* box);

    // The speaker button or F2: the word's sentence read aloud, the word in it.
    void speakSentence();

    // --- Keys typed while a letter is being drawn
    // An activity that animates the letters of its answer box (a balloon growing, a duck sinking,
    // the row drawn again) holds a LetterDrawing for as long as it draws. Meanwhile the input is
    // busy, but the pupil's next keys are not lost: letters (composed ones included), erase keys,
    // caret moves, palette letters and Enter are kept in order and given to the box again, along
    // the very path a key at rest takes, as soon as the drawing ends. Any other busy period (the
    // check, the help, the word's success and the lesson's end) drops them, as it drops keys.
    class LetterDrawing {
      public:
        explicit LetterDrawing(LessonScreen& screen);
        ~LetterDrawing();
        LetterDrawing(const LetterDrawing&) = delete;
        LetterDrawing& operator=(const LetterDrawing&) = delete;

      private:
        LessonScreen& m_screen;
        bool m_owns;
    };
    bool drawingLetter() const { return m_letterDrawings > 0; }
    // Keys kept during a drawing and not yet given back to the box.
    int keysWaiting() const { return int(m_waitingKeys.size()); }

    // Closes the learning report shown over the lesson (the report screen installs it).
    static void setReportCloser(std::function<void()> closer);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A key kept while a letter is drawn: a key press, characters an input method committed (a
    // dead key's composition), or a palette letter.
    struct WaitingKey {
        enum class Kind { Key, Committed, Palette } kind = Kind::Key;
        QPointer<TextBox> box;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int palette = -1;
    };
    // True when input reaching the answer box now must wait for the drawing in progress (or for
    // the keys already waiting, so that the order is kept).
    bool keysMustWait() const;
    bool keepKeyEvent(TextBox* box, QEvent* event);
    void applyWaitingKeys();
    void scheduleWaitingKeys();
    void dropWaitingKeys();
    void replay(const WaitingKey& k);

    void load();
    void buildCommonControls();
    void layOutActivity();
    void setUpActivity();
    void layOutWord();
    void endOfLesson();
    void timerTick();
    void endTask();
    void judge();
    void dismissReport();
    void showPicture();
    void placeInstruction(const Instruction& text);
    void fillSurface(const QColor& c);
    void restoreMainWindow();

    LessonScreenState m_state;
    std::array<QByteArray, 5> m_sentenceLines;
    QByteArray m_accentLetters;
    std::unique_ptr<Activity> m_activity;
    int m_activityNumber = 1;
    int m_gapLeft = 0;
    int m_gapTop = 0;
    int m_boxTop = 0;
    bool m_lessonOver = false;
    bool m_ended = false;
    int m_letterDrawings = 0;
    std::deque<WaitingKey> m_waitingKeys;
    bool m_replaying = false; // a waiting key is being given back to the box
    bool m_inputHeld = false; // InputBusy stays set until the waiting keys are given back
    bool m_applyScheduled = false;
    QImage m_surface;
    QFont m_screenFont;
};

} // namespace lexi::ui
