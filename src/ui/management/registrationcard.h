#pragma once
// The registration card of the registration screen: a pupil's names, activities, levels and two
// options, with their key filters and the moves between boxes (the message panel shows the
// activity letters or the level titles beside them); it registers a new pupil of the open group,
// or changes the registration chosen from the group's list, and keeps a change to be made until
// it is written.
#include "core/management/registration.h"

#include <QObject>
#include <array>

class QLabel;
class QRadioButton;
class QWidget;

namespace lexi::ui {

class RegistrationScreen;
class TextBox;

// The card's boxes and options on the registration screen, and the saving of what they hold.
class RegistrationCard : public QObject {
    Q_OBJECT
public:
    explicit RegistrationCard(RegistrationScreen& screen);

    // info(0) to info(6) (info(5) is not used), info(33) and info(4) are the questions of the options.
    std::array<QLabel*, 7> info{};
    QLabel* info33 = nullptr;
    // Image4(0): display time, Image4(1): optional words.
    std::array<QWidget*, 2> Image4{};
    // Option1(0) "Oui", (1) "Non", (3) "longue", (4) "normale"; (2) does not exist.
    std::array<QRadioButton*, 5> Option1{};

    // The options as the settings give them to a new pupil.
    void takeDefaults();
    void enableBoxes(bool on);
    void setVisible(bool on);
    void clearNames();
    void clearAll();
    // The values of the card (already checked) for saving.
    CardValues values() const;
    // The card's values to save: a pupil who picks his levels (from 0) has 0 up to, on the card too.
    CardValues valuesToSave();

    // "&Choisir" in mode 1: reads the chosen pupil and opens the card on him.
    void choosePupil();
    // The card's buttons Commande3(0) to Commande3(4) of modes 0 and 1.
    void button(int index);

    // Key filter and moves of the boxes élève(0) to élève(5).
    void installBox(int index);
    // The chosen options, where the moves give the focus.
    QRadioButton* chosenDisplayOption() const;
    QRadioButton* chosenOptionalOption() const;
    // What the focus arriving on a box or an option does (the message panel shown or hidden).
    void focusArrived(QObject* w);
    // The pupil on the card could not be written, and his names are still there.
    bool hasUnsavedWork() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boxKey(int index, int key, bool* handled);
    // Content 1 (activity letters) or 2 (level titles) in the message panel, unless it shows it.
    void showPanel(int content);
    // Validates and saves the card; false when the button must not act.
    bool saveCard();
    bool registerCard();
    bool modifyCard();
    void act(int index);
    void showPupil();
    // Focus on box `index`; staying on it reacts as arriving on it.
    void goTo(int index);

    RegistrationScreen& m_screen;
    EditedPupil m_edited; // the registration as its file holds it (mode 1)
    bool m_saveFailed = false; // the last save of the card wrote nothing
};

// "Dans ce groupe, un autre élève a le même prénom et le même nom. …"
void showSameNameMessage();
// "Pour choisir un" + noun + … : how to choose rows of a list (and take a choice back).
void showSelectionHelp(const QByteArray& noun, const QByteArray& pronoun, const QByteArray& agreement,
                       const QByteArray& extra);

} // namespace lexi::ui
