#pragma once
// Activity 10 "Les tableaux": two tables of five rows receive the lesson's words, one row per word.
// For each word a pool of 15 letter tiles lies under the tables; a click on a tile of the pool
// sends it up into the first free place of the word's row, a click on a tile in the row sends it
// back to its own place in the pool. Right words stay written, so the tables fill up through the
// lesson.
#include "core/activities/catalogue.h"
#include "ui/activities/activity.h"

#include <array>

namespace lexi::ui {

class LessonLabel;
class PictureBox;

class Tables : public Activity {
    Q_OBJECT
  public:
    Tables(LessonScreen& screen, int number);

    void setUp() override;
    void prepareWord() override;

    static constexpr int kTiles = 150;
    // Tile i (slot s owns tiles 15s to 15s + 14); nullptr until the slot's word is shown.
    LessonLabel* tile(int i) const { return (i >= 0 && i < kTiles) ? m_tiles[i] : nullptr; }
    char tileLetter(int i) const { return m_letters[i]; }
    // Design place of tile i, or of the end of its move.
    DesignPoint tilePlace(int i) const { return m_places[i]; }
    void tileClicked(int i);

  private:
    LessonLabel* makeTile(int i, char letter);
    void placeTile(int i, DesignPoint at);

    std::array<LessonLabel*, kTiles> m_tiles{};
    std::array<char, kTiles> m_letters{};
    std::array<DesignPoint, kTiles> m_places{};
    std::array<PictureBox*, 2> m_tables{};
};

} // namespace lexi::ui
