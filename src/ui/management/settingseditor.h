#pragma once
// The management settings editor: the default activities, the folder of the pupil files and eight
// choices that govern lessons and menus. Opens from the management menu, and once at the very
// first start, when no settings exist yet.
#include "ui/common/screen.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lexi::ui {

class TextBox;

class SettingsEditor : public Screen {
    Q_OBJECT
public:
    explicit SettingsEditor(QWidget* parent);
    void place() override;

    std::array<QGroupBox*, 10> Cadre{};
    std::array<QLabel*, 10> Etiquette1{};
    std::array<QRadioButton*, 18> Option1{};
    std::array<TextBox*, 2> Texte1{};
    QLabel* Etiquette2 = nullptr;
    std::array<QPushButton*, 2> Commande1{};

    // The deferred step that fills the controls from the settings ("&Annuler" runs it again).
    void fill();
    // "&Enregistrer ces paramètres"; false when the screen stays open.
    bool save();
    bool hasUnsavedWork() const override { return m_saveFailed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool firstRun() const { return m_firstRun; }
    bool normalizeActivities(bool warn);
    bool createFolders(const QString& folder);
    // The typed folder with its final separator, a relative one taken inside the data folder.
    QString fullFolder(const QString& typed) const;
    // False, after saying why, when "defaut" could not hold the folder.
    bool folderCanBeStored(const QString& typed);
    void optionEnter(int index);
    bool m_firstRun = false;
    bool m_warning = false;
    bool m_saveFailed = false; // the last save could not write the settings
};

} // namespace lexi::ui
