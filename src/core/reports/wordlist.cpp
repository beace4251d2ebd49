/*
 * Prepares the text and places of printed reports. pupilWordList joins three sources: the record
 * gives word number and level, the progress string the status, the bank the word. The place
 * functions need only a count, and place i belongs to item i.
 */
#include "core/reports/wordlist.h"

#include "core/codec.h"
#include "core/data/sentencebank.h"
#include "core/lesson/scheduler.h"
#include "core/reports/learningreport.h"
#include "core/state/sizes.h"

namespace lexi {

WordList pupilWordList(const QByteArray& lessonList, const QByteArray& wordProgress, const QByteArray& sentenceBank,
                       bool noCircumflex) {
    WordList list;
    for (qsizetype pos = 0; pos + 4 < lessonList.size(); pos += 5) {
        const int level = levelOfCode(lessonList[pos + 4]);
        const int w = recordWord(lessonList, int(pos));
        if (level == 0 || w < 0 || w >= kWordCount) continue;
        WordListEntry e;
        // A word beyond the end of a short progress string counts as not acquired.
        e.acquired = w < wordProgress.size() && code(wordProgress[w]) > 100;
        QByteArray word = wordOfSentence(sentenceOf(sentenceBank, w));
        if (noCircumflex) word = applyCircumflexRule(word);
        e.text = (e.acquired ? "* " : "") + word + " (" + QByteArray::number(level) + ")";
        if (e.acquired) ++list.acquired;
        list.entries.push_back(std::move(e));
    }
    return list;
}

std::vector<PagePlace> wordListPlaces(int count, int pageWidth, int pageHeight) {
    std::vector<PagePlace> places;
    const int bottom = wordListBottom(pageHeight);
    const int right = pageWidth - kWordListLeft;
    PagePlace at{0, kWordListLeft, kWordListFirstEntry};
    for (int i = 0; i < count; ++i) {
        // An entry must end above the bottom: the closing line is printed just below it.
        if (at.y + kWordListPitch > bottom && at.y > kWordListFirstEntry) {
            at.x += kWordListColumn;
            at.y = kWordListFirstEntry;
            // With a width of 12240, right is 11140: five columns fit, and the sixth, which would
            // end at 12980, opens a page.
            if (at.x + kWordListColumn > right && at.x > kWordListLeft) {
                ++at.page;
                at.x = kWordListLeft;
            }
        }
        places.push_back(at);
        at.y += kWordListPitch;
    }
    return places;
}

std::vector<PagePlace> reportPlaces(int count) {
    std::vector<PagePlace> places;
    for (int i = 0; i < count; ++i)
        places.push_back({i / 2, 0, i % 2 == 0 ? kFirstReportTop : kSecondReportTop});
    return places;
}

} // namespace lexi
