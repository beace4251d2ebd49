#pragma once
// Lessons of the typing activities played by a test: the crane, the lighted board, the balloons
// and the ducks, with the pupil of lessonplay.h. The answer is typed key by key into the activity's
// box, as a keyboard sends it.
#include "lessonplay.h"

#include "ui/activities/board/lightedboard.h"
#include "ui/activities/crane/crane.h"
#include "ui/activities/strips/strips.h"
#include "ui/common/textbox.h"
#include "ui/reports/congratulations.h"

namespace lexitest {

template <class T> T* activityOf(lexi::ui::LessonScreen* lesson) {
    return lesson ? dynamic_cast<T*>(lesson->activity()) : nullptr;
}

inline lexi::ui::TextBox* answerBoxOf(lexi::ui::LessonScreen* lesson) {
    return lesson && lesson->activity() ? lesson->activity()->answerBox() : nullptr;
}

// The pupil can type: the word is on screen, the crane has brought its load, the row is drawn.
inline bool readyToType(ProgramHarness& h, lexi::ui::LessonScreen* lesson) {
    return h.runUntil([&] {
        if (lexi::G().InputBusy || h.screen<lexi::ui::MessagePanel>()) return false;
        if (lesson && (lesson->keysWaiting() > 0 || lesson->drawingLetter())) return false;
        auto* strips = activityOf<lexi::ui::Strips>(lesson);
        if (strips &&
            (strips->animating() || strips->shownLetters() != lexi::toCp1252(answerBoxOf(lesson)->text())))
            return false;
        return true;
    });
}

// Types text into the answer box and lets the activity draw it.
inline void typeInto(ProgramHarness& h, lexi::ui::LessonScreen* lesson, const QString& text) {
    typeText(answerBoxOf(lesson), text);
    h.runUntil([] { return false; }, 5);
}

// "Continue" pressed with Enter, after the two seconds a second press must wait.
inline void enter(ProgramHarness& h, lexi::ui::LessonScreen* lesson) {
    h.clock.advance(2.5);
    QTest::keyClick(answerBoxOf(lesson), Qt::Key_Return);
}

// Writes the word on screen right (the letters after the hint) and checks it; true when the next
// word, or the end of the lesson, has come.
inline bool typeWordRight(ProgramHarness& h, lexi::ui::LessonScreen* lesson) {
    if (!readyToType(h, lesson)) return false;
    const int slot = lesson->state().WordSlot;
    const QByteArray word = lexi::G().SlotWord[slot];
    const QByteArray typed = lexi::toCp1252(answerBoxOf(lesson)->text());
    if (!word.startsWith(typed)) return false;
    answerBoxOf(lesson)->end(false);
    typeInto(h, lesson, lexi::fromCp1252(word.mid(typed.size())));
    enter(h, lesson);
    return h.runUntil([&] {
        return lesson->lessonOver() || (lesson->state().WordSlot == slot + 1 && !lexi::G().InputBusy);
    });
}

// The last word: the lesson ends on the congratulations screen.
inline bool reachCongratulations(ProgramHarness& h) {
    return h.runUntil([&h] { return h.screen<lexi::ui::Congratulations>() != nullptr; });
}

// The pupil's file after he quits: every word acquired at its first showing but `helped`, which
// needed a help.
inline void checkSavedProgress(LessonHarness& h, int words, int helped, int nextActivity) {
    lexi::ui::quitProgram();
    QCOMPARE(h.ended, 1);
    const lexi::Globals saved = h.savedPupil();
    for (int k = 0; k < words; ++k) {
        const char expected = k == helped ? 'c' : char(200);
        QCOMPARE(int(lexi::code(saved.WordProgress[k])), int(lexi::code(expected)));
    }
    QCOMPARE(saved.WordProgress[words], '#');
    QCOMPARE(int(saved.CurrentActivity), nextActivity);
    QCOMPARE(int(saved.LessonWordsDone), 0);
}

} // namespace lexitest
