#pragma once
// Lessons of the puzzle, the bingo, the fir tree and the tables played as a pupil plays them:
// pieces clicked where they lie, words typed in the sentence's gap, tiles clicked in the pool.
#include "lessonplay.h"

#include "core/activities/puzzle.h"
#include "core/activities/tables.h"
#include "ui/activities/bingo/bingo.h"
#include "ui/activities/firtree/firtree.h"
#include "ui/activities/puzzle/puzzle.h"
#include "ui/activities/tables/tables.h"
#include "ui/common/pace.h"
#include "ui/common/textbox.h"

#include <random>

namespace lexitest {

template <class T> T* activityOf(lexi::ui::LessonScreen* lesson) {
    return lesson ? dynamic_cast<T*>(lesson->activity()) : nullptr;
}

// --- The puzzle

// A click in the middle of piece i's hit box.
inline void clickPiece(lexi::ui::LessonScreen* lesson, int i) {
    auto* puzzle = activityOf<lexi::ui::Puzzle>(lesson);
    const lexi::DesignPoint at = puzzle->piecePlace(i);
    const lexi::HitBox box = lexi::pieceHitBox(i, puzzle->pieceCount());
    QTest::mouseClick(lesson, Qt::LeftButton, Qt::NoModifier,
                      lexi::ui::ptPx(at.x + box.offset + box.width / 2.0, at.y + 20));
}

// Clicks the pieces of the word in order: the word is built in the row.
inline void clickPiecesInOrder(lexi::ui::LessonScreen* lesson, int from = 1) {
    auto* puzzle = activityOf<lexi::ui::Puzzle>(lesson);
    for (int i = from; i <= puzzle->pieceCount(); ++i)
        clickPiece(lesson, i);
}

// --- The typing activities

// Types the rest of the word after the hint already in the box, then Enter (after the two seconds
// a second check must wait).
inline void typeRestAndEnter(ProgramHarness& h, lexi::ui::LessonScreen* lesson, const QByteArray& word) {
    const QByteArray inBox = lexi::toCp1252(lesson->Text1->text());
    typeText(lesson->Text1, lexi::fromCp1252(word.mid(inBox.size())));
    h.clock.advance(2.5);
    QTest::keyClick(lesson->Text1, Qt::Key_Return);
}

inline bool typeWordRight(ProgramHarness& h, lexi::ui::LessonScreen* lesson) {
    const QByteArray word = lexi::G().SlotWord[lesson->state().WordSlot];
    if (!word.startsWith(lexi::toCp1252(lesson->Text1->text()))) return false;
    typeRestAndEnter(h, lesson, word);
    return true;
}

// The surface shows the sprite at `at` (device pixels) wherever the sprite is opaque.
inline bool spriteShownAt(const QImage& surface, QPoint at, const lexi::ui::Sprite& sprite) {
    int opaque = 0;
    for (int y = 0; y < sprite.mask.height(); ++y)
        for (int x = 0; x < sprite.mask.width(); ++x) {
            if (sprite.mask.pixel(x, y) != 0xff000000u) continue;
            ++opaque;
            if (surface.pixel(at.x() + x, at.y() + y) != sprite.image.pixel(x, y)) return false;
        }
    return opaque > 0;
}

// --- The tables

// The first tile of the word asked standing in the pool with this letter.
inline int poolTile(lexi::ui::LessonScreen* lesson, char letter) {
    auto* tables = activityOf<lexi::ui::Tables>(lesson);
    const int slot = lesson->state().WordSlot;
    for (int c = 0; c < lexi::kPoolSize; ++c) {
        const int i = 15 * slot + c;
        if (tables->tile(i) && !tables->tile(i)->isHidden() && tables->tileLetter(i) == letter &&
            lexi::inPool(tables->tilePlace(i).y))
            return i;
    }
    return -1;
}

// The tile of the word asked standing on letter position p of its row; -1 when none.
inline int rowTile(lexi::ui::LessonScreen* lesson, int p) {
    auto* tables = activityOf<lexi::ui::Tables>(lesson);
    const int slot = lesson->state().WordSlot;
    for (int c = 0; c < lexi::kPoolSize; ++c) {
        const int i = 15 * slot + c;
        if (tables->tile(i) && !tables->tile(i)->isHidden() &&
            tables->tilePlace(i) == lexi::tableRowPlace(slot, p))
            return i;
    }
    return -1;
}

inline void clickTile(lexi::ui::LessonScreen* lesson, int i) {
    QTest::mouseClick(activityOf<lexi::ui::Tables>(lesson)->tile(i), Qt::LeftButton);
}

inline bool clickTiles(lexi::ui::LessonScreen* lesson, const QByteArray& letters) {
    for (char c : letters) {
        const int i = poolTile(lesson, c);
        if (i < 0) return false;
        clickTile(lesson, i);
    }
    return true;
}

} // namespace lexitest
