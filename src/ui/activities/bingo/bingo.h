#pragma once
// Activity 7 "Le Bingo": a 9 x 9 card of letters beside the sentence. The pupil types the word in
// the sentence's gap; each typed letter shows as a blue token in a row under the sentence, and
// when the word is right the tokens fly onto the card, each to the cell that holds its letter.
// A covered row, column or diagonal is a bingo: the lesson ends at once, a red line is drawn
// through the line and the title blinks. The card, the tokens and the line are drawn on the
// screen's surface; the cells' letters are labels over it, hidden once covered.
#include "core/activities/bingo.h"
#include "ui/activities/activity.h"

#include <QHash>
#include <array>

namespace lexi::ui {

class LessonLabel;

class Bingo : public Activity {
    Q_OBJECT
  public:
    Bingo(LessonScreen& screen, int number);

    void setUp() override;
    void beforePresentation() override;
    void placeAnswerRow(int letters) override;
    void successStep() override;
    void closingAnimation() override;
    void repaint() override;
    void timerTask(int task) override;
    void boxFocused() override;
    void boxTextChanged() override;

    const BingoCard& card() const { return m_card; }
    LessonLabel* cell(int c) const { return m_cells[c]; }
    LessonLabel* title() const { return m_title; }
    bool covered(int c) const;
    BingoLine winningLine() const { return m_line; }
    // Tokens drawn in the row under the sentence.
    int tokensInRow() const { return m_tokensInRow; }
    bool redrawPending() const { return m_redrawPending; }

  private:
    void drawCard();
    const Sprite& token(char letter);
    void drawTokenRow();
    // Covers the cells of the words already done and draws their tokens again ("cerclebingo").
    void redrawDoneTokens();
    bool flyToken(Sprite sprite, QPoint from, QPoint to, int stride);
    QColor background() const;

    BingoCard m_card;
    std::array<LessonLabel*, kBingoCells + 1> m_cells{};
    LessonLabel* m_title = nullptr;
    QHash<int, Sprite> m_tokens;
    BingoLine m_line;
    bool m_redrawPending = false;
    int m_redrawRepeats = 0;
    int m_tokensInRow = 0;
};

} // namespace lexi::ui
