#pragma once
// The lesson scheduler: turns the levels a pupil works on into his lesson list, and each lesson
// into ten slots of words not yet acquired, each with its sentence. Everything it touches is the
// shared state, saved in the pupil's file, so an interrupted lesson comes back with the same words.
//
// Lesson-list record (5 characters): word number high part (50 + w div 200), low part
// (50 + w mod 200), run counter, status, level code (2 x level + 99, + 1 for an optional word).
#include <QByteArray>

namespace lexi {

struct Globals;

// The record of word w (0..5999) as the loader makes it: run "9", status "d".
QByteArray lessonRecord(int word, int level, bool optional);
// Word number of the record at offset pos; -1 when the record is missing or its first character
// is above 200 (no loader ever writes such a record, so it is never taken for a word).
int recordWord(const QByteArray& list, int pos);

// Appends the words of level file AppFolder + "Niveau<n>.mot" to LessonList: its mandatory words,
// then (when includeOptional) its optional ones, each section shuffled on its own so that a
// level's optional words always follow its mandatory ones. A missing file adds nothing.
void loadLevelWords(int level, bool includeOptional);

// Copies the acquired status of every word from WordProgress into the lesson-list records, so a
// word acquired under one level is not asked again under another.
void refreshLessonListStatus();
// The same on a list and a progress string of any record.
void refreshListStatus(QByteArray& list, const QByteArray& progress);

// Records of a lesson list that are not acquired yet (a cut record at the end is no record).
int unacquiredRecords(const QByteArray& lessonList);

enum class LessonPlan {
    OpenLesson,         // the slots hold a lesson: open the lesson screen
    BackToCard,         // back to the identification card, no message
    BackToCardFinished, // back to the card after "Tu as terminé TOUS les mots choisis."
};

// Chooses the next lesson's activity and fills the ten slots. The caller closes the card and the
// lesson screens before, and afterwards opens the lesson screen or the card as the answer says
// (with updateMasteredTotal and ActiveScreen). entryScreen is ActiveScreen on entry (1 = the
// identification card). When no word is left the pupil file is written, and a pupil with assigned
// activities and levels is signed out.
LessonPlan planNextLesson(int entryScreen);

// With the setting NoCircumflex: "î" becomes "i", and "û" becomes "u" except in dû, sûr, mûr and
// their forms. Capitals are left as they are.
QByteArray applyCircumflexRule(const QByteArray& sentence);

// The activity cycle: the next activity, 10 wrapping to 1. Arriving at 1 moves on to the next
// hidden picture and arriving at 6 to the next fun fact, so each lesson of those activities shows
// a new one, and a resumed lesson shows the same.
void advanceActivity(Globals& g);

} // namespace lexi
