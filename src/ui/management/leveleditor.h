#pragma once
// The level word-list editor: a chooser of the 36 levels with their titles and word counts, then,
// for the level chosen, the list of every word of the bank beside the level's mandatory and
// optional lists, with placing, moving, removing, searching, saving and printing. The three lists
// share the one order of the core, in which a level is saved.
#include "core/management/levellists.h"
#include "ui/common/screen.h"

#include <array>

class QLabel;
class QListWidget;
class QPushButton;

namespace lexi::ui {

class TextBox;

class LevelEditor : public Screen {
    Q_OBJECT
public:
    explicit LevelEditor(QWidget* parent);

    // Chooser, index j = level 1 to 36 (index 0 unused among the titles: it is the search box).
    std::array<QLabel*, 37> levelLabel{};        // "Niveau 7 (12) ........."
    std::array<TextBox*, 37> Texte1{};           // 0: the search box; j: the title of level j
    std::array<QPushButton*, 37> chooseButton{}; // "Choisir"
    // Editor.
    std::array<QLabel*, 6> Etiquette6{};
    std::array<QListWidget*, 3> List1{};         // all words, mandatory, optional
    std::array<QPushButton*, 12> Commande3{};

    enum class After { Reload, Chooser, Leave };
    // "Choisir" of level j; false when refused (empty or unwritable title).
    bool chooseLevel(int level);
    // The three saving buttons; false when the file could not be written (the work stays).
    bool save(After after);
    void leaveWithoutSaving();
    // A failed save, or lists changed since the level was opened or saved.
    bool hasUnsavedWork() const override;
    void search();
    // Chosen rows of the list of all words into list 1 or 2.
    void placeChosen(int to);
    void moveChosen(int from);
    void removeChosen(int from);
    void print();
    int level() const { return m_level; }
    const WordCatalogue& words() const { return m_words; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWordList();
    void showChooser();
    void showEditor(bool on);
    void loadLevel();
    void insertSorted(QListWidget* list, int rank);
    std::vector<int> ranksOf(QListWidget* list) const;
    void totals();
    QString levelPath() const;

    WordCatalogue m_words;
    int m_level = 0;
    bool m_saveFailed = false; // the level on screen could not be written
    // The lists as the level was opened (a save opens it again, or leaves for the chooser).
    std::vector<int> m_openedLists[2];
};

} // namespace lexi::ui
