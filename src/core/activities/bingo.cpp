#include "core/activities/bingo.h"

#include "core/state/pupilrecord.h"
#include "core/state/random.h"

#include <algorithm>

namespace lexi {

namespace {

const QByteArray kFiller = "estdr\xe9mnoa";

int drawCell(Random& r) {
    return int(roundHalfEven(r.next() * 810) % kBingoCells) + 1;
}

bool isInner(int c) {
    return c >= 10 && c <= 71 && c % 9 >= 2;
}

} // namespace

QByteArray bingoWords(const PupilRecord& g, int lessonLength) {
    QByteArray s;
    for (int k = 0; k < lessonLength && k < 10; ++k)
        s += g.SlotWord[k];
    return s;
}

BingoCard BingoCard::build(const QByteArray& words, Random& r) {
    BingoCard card;
    QByteArray s = words + words + kFiller.repeated(6);
    // A short lesson (ten letters or fewer) has fewer letters than cells: common letters make up
    // the rest, where the card would otherwise read past the end of the words.
    while (s.size() < kBingoCells)
        s += kFiller;
    // A cell holding 0 counts as empty: a NUL byte from a damaged pupil file would let a cell be
    // filled twice and the card take more letters than it has cells. It shows as a blank instead.
    s.replace('\0', ' ');
    card.m_letters = s;
    const int t = std::max(int(words.size()), 40);
    const int f = std::min(int(roundHalfEven(t / 2.0)), 40);
    // From 109 letters on, three quarters of them is more than the card holds: the last of those
    // draws would wait forever for an empty cell. The card is simply full then.
    const int k = std::min(int(roundHalfEven(0.75 * t)), kBingoCells);
    card.m_total = t;
    card.m_inner = f;
    card.m_anywhere = k;

    // A line always fills at the first try (at least 10 letters remain for its 9 cells), so this
    // loop runs once; it is kept so that a card is never handed out without its full line.
    while (true) {
        card.m_cell.fill(0);
        card.m_cellOf.fill(0);
        const auto put = [&card, &s](int cell, int letter) {
            card.m_cell[cell] = s[letter - 1];
            card.m_cellOf[letter] = cell;
        };
        for (int letter = 1; letter <= f; ++letter) {
            int c = drawCell(r);
            while (!isInner(c) || card.m_cell[c] != 0)
                c = drawCell(r);
            put(c, letter);
        }
        for (int letter = f + 1; letter <= k; ++letter) {
            int c = drawCell(r);
            while (card.m_cell[c] != 0)
                c = drawCell(r);
            put(c, letter);
        }
        const int q = int(roundHalfEven(r.next() * 180) % 18);
        int j = k + 1;
        for (int i = 0; i < 9; ++i) {
            const int c = q <= 8 ? 9 * q + 1 + i : (q - 8) + 9 * i;
            if (card.m_cell[c] == 0 && j <= t) put(c, j++);
        }
        if (!card.hasFullLine()) continue;
        for (int c = 1; c <= kBingoCells; ++c)
            if (card.m_cell[c] == 0) put(c, j++);
        return card;
    }
}

char BingoCard::cellLetter(int cell) const {
    return (cell >= 1 && cell <= kBingoCells) ? m_cell[cell] : 0;
}

int BingoCard::cellOf(int k) const {
    return (k >= 1 && k <= kBingoCells) ? m_cellOf[k] : 0;
}

bool BingoCard::hasFullLine() const {
    return findLine([this](int c) { return m_cell[c] != 0; }).found();
}

BingoLine findLine(const std::function<bool(int cell)>& full) {
    const auto all = [&full](int first, int step) {
        for (int i = 0; i < 9; ++i)
            if (!full(first + step * i)) return false;
        return true;
    };
    for (int row = 1; row <= 9; ++row)
        if (all(9 * row - 8, 1)) return {9 * row - 8, 9 * row};
    for (int col = 1; col <= 9; ++col)
        if (all(col, 9)) return {col, col + 72};
    if (all(1, 10)) return {1, 81};
    if (all(9, 8)) return {9, 73};
    return {};
}

DesignPoint bingoCellPlace(int cell) {
    const int c = std::clamp(cell, 1, kBingoCells) - 1;
    return {322 + 35 * (c % 9), 88 + 35 * (c / 9)};
}

DesignPoint bingoCellCentre(int cell) {
    const DesignPoint p = bingoCellPlace(cell);
    return {p.x + 16, p.y + 16};
}

DesignPoint bingoTokenOnCell(int cell) {
    const DesignPoint p = bingoCellPlace(cell);
    return {p.x + 5, p.y + 3};
}

int bingoFlightSteps(int startX, int targetX, int stride) {
    const long steps = roundHalfEven(double(targetX - startX) / std::max(1, stride));
    return steps < 1 ? 1 : int(steps);
}

} // namespace lexi
