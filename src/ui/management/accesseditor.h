#pragma once
// The access-rights and passwords editor: for each of the seven management menu entries, who may
// open it, and the teacher's and the manager's passwords, set, kept or removed. Passwords are
// never shown: a box left empty keeps the current one, a typed one is hashed when saved.
#include "ui/common/screen.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lexi::ui {

class TextBox;

class AccessEditor : public Screen {
    Q_OBJECT
public:
    explicit AccessEditor(QWidget* parent);

    std::array<QWidget*, 7> Image1{};         // row panels
    std::array<QLabel*, 9> Etiquette1{};      // row labels, then the two headings
    std::array<QRadioButton*, 21> Option1{};  // row k, choice c: 3(k-1) + c
    std::array<TextBox*, 2> Texte1{};         // teacher, manager
    std::array<QLabel*, 2> Etiquette3{};      // their labels
    std::array<QLabel*, 2> passwordState{};   // "(un mot de passe est défini)" / "(aucun mot de passe)"
    std::array<QCheckBox*, 2> removePassword{}; // "Supprimer ce mot de passe"
    QLabel* keepHelp = nullptr;
    QLabel* Etiquette4 = nullptr;             // help panel
    std::array<QPushButton*, 2> Commande1{};  // "&Enregistrer ces données", "&Annuler les modifications"

    // The choices from the rights in memory, empty boxes, no removal ticked ("&Annuler" runs it).
    void fill();
    // False when the screen stays open (a refusal or a file that could not be written).
    bool save();
    bool hasUnsavedWork() const override { return m_saveFailed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int rowChoice(int row) const; // 0..2, -1 when no option is chosen
    void showOptionHelp();
    void showPasswordHelp();
    bool m_saveFailed = false; // the last save could not write the password file
};

} // namespace lexi::ui
