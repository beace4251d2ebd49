#pragma once
// What a session of the program does with what a reader gave it, for the targets whose file feeds
// the lessons: the pupil signs in, lessons are planned, laid out by their activity, presented
// word by word, answered right or wrong and settled, and his file is written and read back.
#include <QByteArray>

namespace lexi {
struct Globals;
}

namespace lexifuzz {

// A sentence bank and a word bank made by the program's own writers: a few hundred words of two
// to fifteen letters, some with a circumflex.
const QByteArray& sampleSentenceBank();
const QByteArray& sampleWordBank();
int sampleWordCount();

// A pupil as registration makes him, working on the given number of words of the sample bank
// (the lesson list holds their records in bank order).
void registerSamplePupil(lexi::Globals& g, int words);

// Signs the pupil of G() in and plays up to `lessons` lessons. Checks on the way that a lesson
// the scheduler plans points at its own words, and still does once its activity has laid it out.
void playLessons(int lessons);

// The record of G(), written as the program writes it, reads back whole and the same. `after`
// names the step that made the record, for the report.
void checkRecordReadsBack(const char* after);

// Every value the pupil's file holds, compared.
bool sameRecord(const lexi::Globals& a, const lexi::Globals& b);

} // namespace lexifuzz
