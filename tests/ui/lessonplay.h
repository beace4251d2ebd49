#pragma once
// Lessons played by a test as a pupil plays them: a pupil signed in with a known list of words,
// his lesson opened by the scheduler, and helpers that click the field's letters and "Continue".
#include "uifixture.h"

#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "ui/activities/activity.h"
#include "ui/activities/lettergrid/lettergrid.h"
#include "ui/common/controls.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/shell/messagepanel.h"
#include "ui/shell/screens.h"

namespace lexitest {

// Ten words of 50 letters together (they all fit in both fields), accents included; the first
// two have a picture in the word bank, the others none.
inline const char* const kLessonWords[10] = {"chat",   "chien",  "lune",   "école", "forêt",
                                             "bateau", "maison", "jardin", "pomme", "vélo"};

inline QByteArray lessonWord(int k) {
    return cp(kLessonWords[k]);
}

inline QList<QByteArray> lessonSentences() {
    QList<QByteArray> s;
    for (int k = 0; k < 10; ++k)
        s << "Voici le (" + lessonWord(k) + ") du jour.";
    return s;
}

// The pupil "MARIE TEST" of group 1, signed in, with the ten words in his list (word k is record
// k) and his activities assigned; `change` adjusts his record before the lesson is planned.
class LessonHarness : public ProgramHarness {
  public:
    explicit LessonHarness(std::vector<double> randomValues = {0.0}) : random(std::move(randomValues)) {
        lexi::setRandom(&random);
    }

    bool startProgram(const QList<QByteArray>& sentences = lessonSentences(),
                      const std::function<void(lexi::Globals&)>& settings = {}) {
        writeBanks(sentences, "\r\nchat0001\r\nchien0002\r\n");
        writeSettings(settings);
        if (!start()) return false;
        return runUntil([this] { return main() != nullptr && lexi::G().ActiveScreen == 1; });
    }

    void signIn(const QByteArray& activities, int words = 10,
                const std::function<void(lexi::Globals&)>& change = {}) {
        lexi::Globals& g = lexi::G();
        g.FirstName = "MARIE";
        g.LastName = "TEST";
        g.GroupNumber = 1;
        QDir(path()).mkpath(QStringLiteral("eleves/mots#01"));
        g.StudentFilePath = folder.folder() + "eleves/mots#01/MARTETES.AAA";
        g.PupilSignedIn = true;
        g.PupilActivities = activities;
        g.AllowedActivities = activities;
        g.LevelFrom = 1;
        g.LevelTo = 1;
        g.WordProgress = lexi::freshWordProgress();
        g.LevelsChosen = lexi::freshLevelsChosen();
        g.LessonList.clear();
        for (int k = 0; k < words; ++k)
            g.LessonList += lexi::lessonRecord(k, 1, false);
        g.LessonListPos = 0;
        g.CurrentActivity = qint16(activities[0] - 64);
        g.HiddenPictureIndex = 1;
        g.FunFactIndex = 5;
        if (change) change(g);
    }

    // Opens the lesson the scheduler plans; the lesson screen or nullptr.
    lexi::ui::LessonScreen* openLesson() {
        lexi::ui::startNextLesson();
        runUntil([this] { return screen<lexi::ui::LessonScreen>() != nullptr; }, 50);
        return screen<lexi::ui::LessonScreen>();
    }

    // The pupil's file as written when the program ends.
    lexi::Globals savedPupil() {
        lexi::Globals saved;
        QFile f(lexi::G().StudentFilePath);
        if (f.open(QIODevice::ReadOnly)) lexi::parsePupilFile(f.readAll(), saved, false);
        return saved;
    }

    ScriptedRandom random;
};

inline lexi::ui::LetterGrid* gridOf(lexi::ui::LessonScreen* lesson) {
    return lesson ? dynamic_cast<lexi::ui::LetterGrid*>(lesson->activity()) : nullptr;
}

// The first item of the field, in index order, that shows `letter` and stands at home.
inline lexi::ui::FieldItem* homeItem(lexi::ui::LessonScreen* lesson, char letter) {
    lexi::ui::LetterGrid* grid = gridOf(lesson);
    for (lexi::ui::FieldItem* item : grid->items())
        if (!item->isHidden() && item->letter() == letter && grid->atHome(item)) return item;
    return nullptr;
}

// The item standing on answer position p (1-based).
inline lexi::ui::FieldItem* rowItem(lexi::ui::LessonScreen* lesson, int p) {
    lexi::ui::LetterGrid* grid = gridOf(lesson);
    for (lexi::ui::FieldItem* item : grid->items())
        if (!item->isHidden() && item->place() == grid->answerPlace(p)) return item;
    return nullptr;
}

inline void clickItem(lexi::ui::FieldItem* item) {
    QTest::mouseClick(item, Qt::LeftButton);
}

// Clicks the letters of `letters` into the row, each from the first item at home carrying it.
inline bool clickLetters(lexi::ui::LessonScreen* lesson, const QByteArray& letters) {
    for (char c : letters) {
        lexi::ui::FieldItem* item = homeItem(lesson, c);
        if (!item) return false;
        clickItem(item);
    }
    return true;
}

// "Continue", after the pupil took more than the two seconds a second press must wait.
inline void pressContinue(ProgramHarness& h, lexi::ui::LessonScreen* lesson) {
    h.clock.advance(2.5);
    QTest::mouseClick(lesson->Image5[1], Qt::LeftButton);
}

// Writes the word on screen right: the letters after the hint, then "Continue".
inline bool playWordRight(ProgramHarness& h, lexi::ui::LessonScreen* lesson) {
    const QByteArray word = lexi::G().SlotWord[lesson->state().WordSlot];
    const QByteArray answer = lesson->state().AnswerLetters;
    const qsizetype firstBlank = answer.indexOf(' ');
    if (firstBlank < 0 || answer.left(firstBlank) != word.left(firstBlank)) return false;
    if (!clickLetters(lesson, word.mid(firstBlank))) return false;
    pressContinue(h, lesson);
    return true;
}

// Waits until the message panel showing the word has closed again.
inline bool waitForPanel(ProgramHarness& h) {
    return h.runUntil([&h] { return h.screen<lexi::ui::MessagePanel>() == nullptr && !lexi::G().InputBusy; });
}

} // namespace lexitest
