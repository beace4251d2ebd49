#pragma once
// The congratulations screen closing every lesson that was not a repetition: each help message of
// the lesson is posted in one of the lesson's envelopes, the used envelopes fly away, the ones
// left over are numbered and added to the pupil's total, and a lesson with more messages than a
// full allowance of envelopes is announced as repeated. "Continue" starts the next lesson.
#include "ui/common/screen.h"

#include <array>

class QLabel;

namespace lexi::ui {

class AnimTimer;
class PictureBox;

class Congratulations : public Screen {
    Q_OBJECT
public:
    static constexpr int kMessages = 20;  // message labels on the grid
    static constexpr int kEnvelopes = 15; // envelopes (the largest allowance)

    // Settles the lesson (the shared state changes at once) and starts the animation.
    explicit Congratulations(QWidget* parent);

    // Label1(0..19): the messages; Label1(20): the total; Label1(21): the repeat notice.
    std::array<QLabel*, kMessages + 2> Label1{};
    // Image1(0..14): the envelopes; Image1(15): the total's envelope.
    std::array<PictureBox*, kEnvelopes + 1> Image1{};
    // Shape1(i): the slot of envelope i.
    std::array<QWidget*, kEnvelopes> Shape1{};
    // Label2(i): the number of a kept envelope.
    std::array<QLabel*, kEnvelopes> Label2{};
    // Image5(0): quit; Image5(1): continue, shown when the animation is over.
    std::array<PictureBox*, 2> Image5{};
    AnimTimer* Timer1 = nullptr;

    // 0 posting, 1 used envelopes leaving, 2 counting, 3 over.
    int phase() const { return m_phase; }
    int messageCount() const { return m_messages; }
    int envelopeCount() const { return m_envelopes; }
    int shownTotal() const { return m_shownTotal; }
    // Top of the grid in design pixels.
    int topMargin() const { return m_top; }
    // Design-pixel origin of grid cell i.
    QPoint cell(int i) const;

private:
    void build();
    void tick();
    void postingStep();
    void leavingStep();
    void countingStep();
    void finish();
    void showTotal();
    void placeDesign(QWidget* w, double x, double y, double width, double height);
    void continueClicked();

    int m_messages = 0;   // H: every message of the lesson, shown or not
    int m_shown = 0;      // messages laid out (at most 20)
    int m_envelopes = 0;  // E
    int m_top = 60;
    bool m_repeat = false;
    int m_shownTotal = 0;
    int m_phase = 0;
    int m_index = 0;      // posting: the message being posted
    int m_counter = 0;    // counting: the next number
    // Design tops of the moving controls.
    std::array<int, kMessages> m_messageTop{};
    std::array<int, kEnvelopes> m_envelopeTop{};
};

} // namespace lexi::ui
