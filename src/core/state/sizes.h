#pragma once
// The sizes every part of the program counts with: the word bank's 6000 words (one progress
// character each in a pupil's record), the 36 levels (40 level marks in a record), and the
// letters "A".."J" of the ten activities.
#include <QByteArray>

namespace lexi {

inline constexpr int kWordCount = 6000;
inline constexpr int kLevelCount = 36;

QByteArray freshWordProgress(); // 6000 "#"
QByteArray freshLevelsChosen(); // 40 "#"

// Letter of activity n (1..10): "A".."J".
inline char activityLetter(int n) {
    return static_cast<char>(64 + n);
}

} // namespace lexi
