#pragma once
// The printed pages of the reports, decided without a printer: a pupil's word list (its entries
// and their places in columns and pages) and the places of reports printed two to a page. Places
// are in twips from the page's top-left corner.
#include <QByteArray>
#include <vector>

namespace lexi {

struct WordListEntry {
    QByteArray text; // "* maison (3)" for an acquired word of level 3, "maison (3)" otherwise
    bool acquired = false;
};

struct WordList {
    std::vector<WordListEntry> entries;
    int acquired = 0;
};

// One entry per lesson-list record with a level 1 to 36 and a word number 0 to 5999, in list
// order: the word of its sentence (after the circumflex rule when noCircumflex), its level in
// parentheses, a star before it when the pupil's progress has it acquired.
WordList pupilWordList(const QByteArray& lessonList, const QByteArray& wordProgress, const QByteArray& sentenceBank,
                       bool noCircumflex);

struct PagePlace {
    int page = 0; // from 0
    int x = 0;
    int y = 0;
};

inline constexpr int kWordListLeft = 1100;
inline constexpr int kWordListHeaderTop = 900;
inline constexpr int kWordListFirstEntry = 1600;
inline constexpr int kWordListPitch = 220;
inline constexpr int kWordListColumn = 1980;

// Entries end at page height - 1300 (the closing line goes 80 below that).
inline int wordListBottom(int pageHeight) { return pageHeight - 1300; }
// Places of `count` entries: columns 220 twips a line from (1100, 1600), the next column 1980 to
// the right when an entry would end below the bottom, a new page when that column would end past
// page width - 1100. A page always takes at least one column, however narrow it is.
std::vector<PagePlace> wordListPlaces(int count, int pageWidth, int pageHeight);

inline constexpr int kFirstReportTop = 1000;
inline constexpr int kSecondReportTop = 8800;
// Tops of `count` reports printed two to a page; a page is begun only for a report to go on it.
std::vector<PagePlace> reportPlaces(int count);

} // namespace lexi
