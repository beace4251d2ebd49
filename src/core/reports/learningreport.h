#pragma once
// What the learning report shows of a pupil, decided without a window: words and acquired words
// per level from his lesson list, the totals over his progress, the pies of the pupil's view, the
// geometry and texts of the 36-level table, and the printed dates and closing sentences.
#include <QByteArray>
#include <QDate>
#include <array>
#include <vector>

namespace lexi {

// Index 1 to 36 (0 unused).
struct LevelCounts {
    std::array<int, 37> words{};
    std::array<int, 37> acquired{};
};

// Level of a lesson-list record's level code, 0 when it names no level 1 to 36.
int levelOfCode(char levelCode);
// Counts the records of each level; a record is acquired when its status is above code 100. The
// walk stops at the first record without its level code.
LevelCounts countLevelWords(const QByteArray& lessonList);

struct ProgressTotals {
    int written = 0;  // words asked at least once (not "#")
    int acquired = 0; // status above code 100
};
ProgressTotals progressTotals(const QByteArray& wordProgress);

// "En tout, 25 mots différents ont été écrits. Parmi ceux-ci, 12 sont maîtrisés.", or "" unless
// both counts are above 1.
QByteArray totalsSentence(const ProgressTotals& t);
QByteArray sameWordSentence();     // "Le même mot peut revenir dans plusieurs niveaux différents."
QByteArray finishedLevelsSentence(); // "Les niveaux encadrés par des astérisques sont complètement terminés."
QByteArray levelTableTitle();       // "Nombre de mots réussis à chaque niveau"

// One pie of the pupil's view: centre in twips of the window, the slice's angle in radians, and its
// two captions.
struct LevelPie {
    int level = 0;
    int x = 0;
    int y = 0;
    double angle = 0;
    QByteArray title; // "Niveau 3"
    QByteArray count; // "5 mots"
};
// The slice of a level: twice the acquired share of pi, kept short of a closed circle.
double pieAngle(int acquired, int words);
// The pies of every level with acquired words, in level order, nine to a row, the rows raised as
// the highest such level goes up.
std::vector<LevelPie> levelPies(const LevelCounts& counts);

// The 36-level table, in twips of its target (window or page).
struct LevelTableGeometry {
    int top = 0;         // T
    int left = 0;        // X
    int column = 0;      // C
    int firstColumn = 0; // F
    int height = 0;      // H
    int band() const { return height / 3; }
    // Left line of column i (-1: the table's left edge; 0..12: the level columns' lines).
    int columnLine(int i) const { return i < 0 ? left : left + firstColumn + i * column; }
    int right() const { return columnLine(12) + 20; }
    int bandTop(int j) const { return top + band() * j; } // j = 0, 1, 2
    int rowLine(int j, int r) const { return bandTop(j) + ((band() - 170) / 2) * r; }
};
LevelTableGeometry windowTableGeometry();
LevelTableGeometry paperTableGeometry(int reportTop);
// The number written in a level's cell: "*5*" when every word of level 5 is acquired.
QByteArray levelCellTitle(int level, const LevelCounts& counts);

// "14 décembre 2026", whatever the system's language.
QByteArray frenchDate(const QDate& date);
// "5 des 12 mots de cette liste sont acquis." ("est acquis" for 0 or 1).
QByteArray acquiredOfListSentence(int acquired, int listed);

} // namespace lexi
