#pragma once
// Activity 4 "Le casse-tête": the word's letters are jigsaw pieces scattered in a tray; a click on
// a piece sends it to the first free place of the answer row, a click on a piece in the row sends
// it back, and a piece put where its edge cannot fit returns by itself after a second. A countdown
// limits the time for each word; when it runs out, the pieces placed so far are judged. The pieces
// are sprites drawn on the screen's surface.
#include "core/activities/catalogue.h"
#include "core/activities/puzzle.h"
#include "ui/activities/activity.h"

#include <array>
#include <vector>

namespace lexi::ui {

class LessonLabel;
class ShapeItem;

class Puzzle : public Activity {
    Q_OBJECT
  public:
    Puzzle(LessonScreen& screen, int number);

    void setUp() override;
    void placeAnswerRow(int letters) override;
    void prepareWord() override;
    void beforeJudging() override;
    void rightAnswer() override;
    void wrongAnswer() override;
    void repaint() override;
    void surfaceMouseDown(QPoint at) override;

    // What the pupil sees, for the tests and the benchmark.
    int pieceCount() const { return m_count; }
    // Design place of piece i (1-based), or of its end when it is on its way.
    DesignPoint piecePlace(int i) const { return m_place[i]; }
    DesignPoint pieceHome(int i) const { return m_home[i]; }
    // The piece standing on place m of the row (1-based), 0 when the place is free.
    int pieceOnPlace(int m) const { return (m >= 1 && m <= kPuzzleMaxPieces) ? m_onPlace[m] : 0; }
    double deadline() const { return m_deadline; }
    LessonLabel* countdown() const;
    ShapeItem* countdownBox() const;
    bool busyMoving() const { return m_moving; }

  private:
    const Sprite& sprite(int i) const { return m_sprites[i]; }
    void makeSprites(const QByteArray& word);
    void drawPiece(int i);
    void drawPieces();
    void erasePieceAt(DesignPoint at);
    bool takePiece(int i);
    bool fly(int i, DesignPoint from, DesignPoint to);
    void tick();
    void timeUp();
    QColor background() const;

    int m_count = 0;
    std::array<DesignPoint, kPuzzleMaxPieces + 1> m_place{};
    std::array<DesignPoint, kPuzzleMaxPieces + 1> m_home{};
    std::array<int, kPuzzleMaxPieces + 1> m_onPlace{};
    std::vector<Sprite> m_sprites;
    double m_deadline = 0;
    int m_shownSeconds = -1;
    bool m_moving = false;
    bool m_timeUpHeld = false;
};

} // namespace lexi::ui
