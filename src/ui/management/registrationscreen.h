#pragma once
// The registration screen: a teacher opens one group at a time from the grid of existing groups and
// registers its new pupils, modifies a registration, deletes registrations (chosen ones, the whole
// group, or, for the manager, every group), or chooses the pupils whose learning reports are shown,
// as the management entry that opened it asked (ManagementMode 0 to 3).
#include "core/management/registration.h"
#include "ui/common/screen.h"

#include <QColor>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;

namespace lexi::ui {

class RegistrationCard;
class TextBox;

// The numbers of the existing groups drawn in the group panel, or the notice that there is none.
class GroupGrid : public QWidget {
    Q_OBJECT
public:
    struct Text {
        double x, y; // design twips in the panel, top left of the text
        QString text;
        QColor colour;
        double points;
    };
    explicit GroupGrid(QWidget* parent);
    void clear();
    void add(const Text& t);
    const QList<Text>& texts() const { return m_texts; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Text> m_texts;
};

// One group at a time: register, modify, delete or choose its pupils, as ManagementMode says.
class RegistrationScreen : public Screen {
    Q_OBJECT
public:
    enum Mode { Register = 0, Modify = 1, Delete = 2, Results = 3 };

    // Opens in the mode held by ManagementMode.
    explicit RegistrationScreen(QWidget* parent);
    ~RegistrationScreen() override;
    Mode mode() const { return m_mode; }

    // The group panel.
    QWidget* Image2 = nullptr;
    GroupGrid* grid = nullptr;
    std::array<QLabel*, 2> Etiquette1{}; // (0) heading of the grid, (1) the card's number
    QLabel* Etiquette2 = nullptr;        // "Numéro du groupe … : "
    QPushButton* Commande1 = nullptr;    // "&Ok"
    QPushButton* Commande2 = nullptr;    // "&Quitter"
    // élève(0) is the group number; élève(1) to élève(5) belong to the card.
    std::array<TextBox*, kRegistrationBoxes> eleve{};
    // The name lists: Liste1 (register, alphabetical), Liste2 (modify), Liste3 (delete and
    // results, two columns, several rows chosen).
    QListWidget* Liste1 = nullptr;
    QListWidget* Liste2 = nullptr;
    QListWidget* Liste3 = nullptr;
    QLabel* Etiquette3 = nullptr; // heading of the lists
    QWidget* Image3 = nullptr;    // the coloured hint, with Etiquette4
    QLabel* Etiquette4 = nullptr;
    std::array<QPushButton*, 5> Commande3{};
    std::array<QPushButton*, 2> Commande4{};
    RegistrationCard* card = nullptr;

    // The groups drawn on the grid.
    QList<int> shownGroups() const { return m_groups; }
    // The open group's list (modes 1 to 3 sorted), and the number of pupils it holds.
    const QList<GroupEntry>& entries() const { return m_entries; }
    int pupilCount() const { return m_pupilCount; }
    QPushButton* defaultButton() const { return m_default; }

    // The group grid, after the current event (Minuterie1).
    void resetGroupGrid();
    // Checks box `index` of the card; a refused value is said and false returned.
    bool validateCardField(int index);
    // Closes the screen and opens the identification card, nobody signed in.
    void leaveRegistration();
    // A card that could not be saved still holds its pupil.
    bool hasUnsavedWork() const override;
    void focusOn(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class RegistrationCard;

    void buildPanel();
    void buildLists();
    void buildButtons();
    void layOut();
    void setDefaultButton(QPushButton* b);
    void buildGroupGrid();
    // The numbers of the groups in the pupils' folder, or the notice that there is none.
    void fillGroupGrid();
    void openGroup();
    // Lists the open group from the disk (sorted in modes 1 to 3) and fills the mode's list.
    bool listOpenGroup(bool sayUnreachable);
    void fillLists();
    // Shows the opened group (Minuterie2), after the current event.
    void showOpenedGroup();
    void showGroupNow();
    void hideHint();
    QList<int> selectedRows() const;
    void deleteChosen();
    void deleteWholeGroup();
    void deleteEveryGroup();
    void showReports(bool wholeGroup);

    Mode m_mode = Register;
    int m_gridShift = 0;
    QList<int> m_groups;
    QList<GroupEntry> m_entries;
    int m_pupilCount = 0;
    int m_editedIndex = -1;
    bool m_groupOpen = false;
    QByteArray m_reportGroup;
    QPushButton* m_default = nullptr;
};

// Opens the registration screen in mode 0 (register), 1 (modify), 2 (delete) or 3 (results).
void openRegistrationScreen(int mode);

} // namespace lexi::ui
