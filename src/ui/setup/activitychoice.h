#pragma once
// The activity choice: the pupil frames one or more of the ten activities, may answer whether to
// learn the optional words, and "Continue" starts his lessons; "Annule" goes back to the card.
#include "ui/common/screen.h"

#include <array>

class QLabel;
class QRadioButton;

namespace lexi::ui {

class PictureBox;

class ActivityChoice : public Screen {
    Q_OBJECT
public:
    explicit ActivityChoice(QWidget* parent);

    QLabel* Etiquette1 = nullptr;
    std::array<PictureBox*, 10> Image1{}; // the activities' pictures
    std::array<QLabel*, 10> Label2{};     // their numbers
    std::array<QWidget*, 10> Shape1{};    // red frames of the chosen ones
    QLabel* Label3 = nullptr;             // name of the activity under the mouse
    QLabel* Label1 = nullptr;             // the optional-words question
    std::array<QRadioButton*, 2> Option1{};
    std::array<PictureBox*, 3> Image5{}; // (0) Continue, (1) Annule, (2) quit

    // Release of "Continue": the framed activities start the lessons.
    void confirmActivityChoice();
    // Back to the identification card.
    void returnToCard();
    // The picture buttons' captions, drawn once the screen shows (and again after the report).
    void drawButtonTexts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void backgroundClicked();
};

} // namespace lexi::ui
