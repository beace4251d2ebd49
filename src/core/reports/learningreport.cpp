/*
 * Turns a pupil's stored bytes into counts, and the counts into the captions, angles and places of
 * the report. The lesson list feeds countLevelWords, whose result drives both the pies and the
 * table cells, while progressTotals reads the progress string on its own. Accented texts are
 * single-byte, not UTF-8.
 */
#include "core/reports/learningreport.h"

#include "core/codec.h"

namespace lexi {

int levelOfCode(char levelCode) {
    // Two neighbouring codes share a level: 101 and 102 give 1, 171 and 172 give 36, while 99 and
    // 100 give 0.
    const int level = (code(levelCode) - 99) / 2;
    // Codes below 99 divide towards zero into 0 or below: no level.
    if (code(levelCode) < 99 || level < 1 || level > 36) return 0;
    return level;
}

LevelCounts countLevelWords(const QByteArray& lessonList) {
    LevelCounts c;
    // Records are five bytes long, with the status at offset 3 and the level code at offset 4; a
    // shorter tail is ignored.
    for (qsizetype pos = 0; pos + 4 < lessonList.size(); pos += 5) {
        const int level = levelOfCode(lessonList[pos + 4]);
        if (level == 0) continue;
        ++c.words[level];
        if (code(lessonList[pos + 3]) > 100) ++c.acquired[level];
    }
    return c;
}

ProgressTotals progressTotals(const QByteArray& wordProgress) {
    ProgressTotals t;
    for (char ch : wordProgress) {
        // One byte stands for one word. "#" is code 35, so a word not yet asked can never count as
        // acquired.
        if (ch != '#') ++t.written;
        if (code(ch) > 100) ++t.acquired;
    }
    return t;
}

QByteArray totalsSentence(const ProgressTotals& t) {
    // The sentence is worded in the plural, so it is left out when either count is 0 or 1.
    if (t.written <= 1 || t.acquired <= 1) return {};
    return "En tout, " + QByteArray::number(t.written) + " mots diff\xe9rents ont \xe9t\xe9 \xe9" "crits. Parmi ceux-ci, " +
           QByteArray::number(t.acquired) + " sont ma\xeetris\xe9s.";
}

QByteArray sameWordSentence() { return "Le m\xeame mot peut revenir dans plusieurs niveaux diff\xe9rents."; }

QByteArray finishedLevelsSentence() {
    return "Les niveaux encadr\xe9s par des ast\xe9risques sont compl\xe8tement termin\xe9s.";
}

QByteArray levelTableTitle() { return "Nombre de mots r\xe9ussis \xe0 chaque niveau"; }

double pieAngle(int acquired, int words) {
    if (words <= 0 || acquired <= 0) return 0;
    // The share is in units of pi: 5 words of 10 give 1.0, half a circle. 99 of 100 give 1.98,
    // which is drawn as 1.99.
    double share = double(acquired) / double(words) * 2.0;
    // A full level is drawn just short of a closed circle, so it still reads as a slice.
    if (share > 1.97) share = 1.99;
    return share * 3.1428;
}

std::vector<LevelPie> levelPies(const LevelCounts& counts) {
    int top = 1;
    for (int level = 1; level <= 36; ++level)
        if (counts.acquired[level] > 0) top = level;
    std::vector<LevelPie> pies;
    int k = 0;
    for (int level = 1; level <= 36; ++level) {
        const int acquired = counts.acquired[level];
        // k moves on only for a pie that is drawn, so skipped levels leave no gap.
        if (acquired <= 0 || counts.words[level] <= 0) continue;
        LevelPie p;
        p.level = level;
        p.x = (k % 9) * 1020 + 600;
        // Integer division throughout. With 12 as the highest level, (12 + 8) / 9 is 2 and every
        // row rises by 800: the first sits at 1960, the second at 3110.
        p.y = (k / 9) * 1150 - ((top + 8) / 9) * 400 + 2760;
        p.angle = pieAngle(acquired, counts.words[level]);
        p.title = "Niveau " + QByteArray::number(level);
        p.count = QByteArray::number(acquired) + " mot" + (acquired > 1 ? "s" : "");
        pies.push_back(p);
        ++k;
    }
    return pies;
}

LevelTableGeometry windowTableGeometry() { return {1000, 70, 635, 1500, 2290}; }

LevelTableGeometry paperTableGeometry(int reportTop) { return {reportTop + 1800, 1000, 660, 1850, 2270}; }

QByteArray levelCellTitle(int level, const LevelCounts& counts) {
    const QByteArray n = QByteArray::number(level);
    // Keeps the level within the arrays, which hold 37 entries.
    if (level < 1 || level > 36) return n;
    // The test above 0 keeps a level without words, where both counts are 0, from being starred as
    // finished.
    if (counts.acquired[level] > 0 && counts.acquired[level] == counts.words[level]) return "*" + n + "*";
    return n;
}

QByteArray frenchDate(const QDate& date) {
    static const char* const months[12] = {"janvier", "f\xe9vrier", "mars",      "avril",   "mai",      "juin",
                                           "juillet", "ao\xfbt",    "septembre", "octobre", "novembre", "d\xe9" "cembre"};
    // An invalid date has month 0, which would index before the table.
    if (!date.isValid()) return {};
    return QByteArray::number(date.day()) + ' ' + months[date.month() - 1] + ' ' + QByteArray::number(date.year());
}

QByteArray acquiredOfListSentence(int acquired, int listed) {
    return QByteArray::number(acquired) + " des " + QByteArray::number(listed) + " mots de cette liste " +
           (acquired <= 1 ? "est" : "sont") + " acquis.";
}

} // namespace lexi
