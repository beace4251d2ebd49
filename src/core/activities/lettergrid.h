#pragma once
// The letter fields of the hidden drawing (activity 1: 8 x 8 squares over a picture) and of the
// flowers (activity 6: 60 flowers over a fun fact), and which picture or fact a lesson shows; plus
// how many words each activity asks in a lesson.
#include <QByteArray>
#include <functional>

namespace lexi {

struct PupilRecord;
class Random;

inline constexpr int kHiddenPictureCount = 47;
inline constexpr int kFunFactCount = 50;

// Picture number (of the word-picture bank) of hidden-picture entry 1..47; 0 outside.
int hiddenPictureNumber(int entry);

// The letters of the field, shuffled: the words of the slots that fit together in 60 letters
// (activity 1) or 57 (activity 6), a blank for each letter of a word already done (a resumed
// lesson shows that part of the picture already), then common letters to fill the 64 squares or
// 60 flowers. Sets *lessonLength to the number of words taken. Item i shows character i (0-based
// for the squares, flower i + 1 for the flowers).
QByteArray fieldLetters(const PupilRecord& g, int activity, Random& r, qint16* lessonLength);

// The hidden picture of an activity-1 lesson: a random entry the first time, entry 1 after the
// last, and the next entry whenever a picture is missing from the bank. Returns the picture
// number (0 when none of the 47 exists); hiddenPictureIndex is left on the entry used.
int chooseHiddenPicture(qint16& hiddenPictureIndex, Random& r,
                        const std::function<bool(int pictureNumber)>& exists);

// The fun fact (1..50) of an activity-6 lesson: random the first time, 1 after the last.
int chooseFunFact(qint16& funFactIndex, Random& r);

// How many slots the lesson of this activity asks, from slot 0. The crane (2) stacks only words of
// two letters or more; the sentence activities (3, 4, 5, 7, 8, 9, 10) ask every slot up to the
// last one with a sentence; the letter grids (1, 6) the words that fit in their field.
int lessonLengthFor(int activity, const PupilRecord& g);

} // namespace lexi
