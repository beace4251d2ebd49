#pragma once
// The management menus and the guide: the pupil is saved and signed out, the access the entry
// needs is worked out from the rights string, and the password prompt asks for a password when
// the access granted so far in this run is not enough.
#include "ui/common/screen.h"
#include "ui/common/textbox.h"

class QPushButton;
class QLabel;

namespace lexi::ui {

// gestion(i) chosen in the "&Gestionnaire" menu.
void managementEntryChosen(int i);
// infor(1) "&Guide".
void guideChosen();
// Level an entry needs: 0 everybody, 1 teacher, 2 manager (menu index, or 99 for the guide).
int requiredAccessLevel(int entry);
bool accessGranted(int required, bool guide);
void openManagementScreen();

// "&Bilan": the learning report of the signed-in pupil.
void openLearningReport();
// Help of the activity choice (also its "&Aide" menu).
void showLessonChoiceHelp();

// The password prompt.
class PasswordPrompt : public Screen {
    Q_OBJECT
public:
    explicit PasswordPrompt(QWidget* parent);
    void place() override;
    TextBox* Texte1 = nullptr;
    QPushButton* Commande1[2] = {nullptr, nullptr};

private:
    void answer(bool ok);
};

} // namespace lexi::ui
