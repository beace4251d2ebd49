#pragma once
// The identification card: the pupil types his group, first and last name and signs in. A pupil
// without a file may register himself and choose the range of levels he will learn; the level
// buttons on the left let anybody practise one level, and let a pupil who picks his own levels add
// one more to his list.
#include "ui/common/screen.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace lexi::ui {

class PictureBox;
class TextBox;

class IdentificationCard : public Screen {
    Q_OBJECT
public:
    explicit IdentificationCard(QWidget* parent);

    // The card.
    QWidget* Forme1 = nullptr;
    std::array<QLabel*, 4> etiquette2{};
    std::array<TextBox*, 3> eleve{}; // élève(0) group, (1) first name, (2) last name
    QPushButton* Commande1 = nullptr; // "&OK"
    QPushButton* Commande2 = nullptr; // "&Corriger"
    QLabel* Etiquette4 = nullptr;     // speech bubble
    // The new-registration question.
    QGroupBox* Cadre2 = nullptr;
    std::array<QLabel*, 3> Etiquette3{}; // (0) and (2) in Cadre1, (1) in Cadre2
    std::array<QPushButton*, 2> Commande5{};
    PictureBox* Image5 = nullptr; // Image5(12): quit

    // The level buttons and the level-range frame of a new pupil.
    QLabel* Label1 = nullptr;
    std::array<QPushButton*, 36> Command1{};
    QGroupBox* Cadre1 = nullptr;
    std::array<TextBox*, 2> Texte1{};
    std::array<QPushButton*, 2> Commande4{};

    // Shows a short message in the bubble, centred on x, top at y (design twips).
    void showBubble(const QByteArray& text, double x, double y);
    // Accepts or refuses field `index`, showing the bubble when refused.
    bool checkField(int index);
    // The level view of a pupil who picks his levels: -1 when he must choose one now.
    int levelView();
    // The last check of a field: 1 a name or group accepted, -1 a level box accepted, 0 refused.
    int checkState() const { return m_checkState; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void buildCard();
    void buildLevelControls();
    void prepareLevelButtons();
    void focusOn(QWidget* w);
    void focusArrived(QObject* w);
    void fieldFocused(int index);
    void fieldKey(int index, int key, bool* handled);
    void signIn();
    bool makeGroupFolder(const QString& folder);
    void questionFocused();
    void answerQuestion(bool yes);
    void openLevelFrame();
    void levelBoxFocused(int index);
    void levelBoxKey(int index, int key, bool* handled);
    bool checkLevelBox(int index);
    void cancelLevelFrame();
    void acceptLevelRange();
    void levelButtonClicked(int index);
    void signOutForPractice();
    void leaveForLessons();
    void hideCard();

    QByteArray m_groupText; // the group as typed and trimmed, for the question
    int m_checkState = 0;
};

} // namespace lexi::ui
