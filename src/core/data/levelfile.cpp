/*
 * Builds and reads level files, and judges from their raw bytes whether a level is sound and where
 * it may be listed. Writing and reading share one layout, but parseLevel skips a record it cannot
 * use, whereas levelFileIsSound refuses the whole file for it. The two qualifying tests parse no
 * numbers: they rely on mandatory records standing before optional ones.
 */
#include "core/data/levelfile.h"

#include "core/codec.h"
#include "core/data/files.h"

namespace lexi {

QByteArray levelFileName(int level) { return "Niveau" + QByteArray::number(level) + ".mot"; }

// Word 12 becomes "12   " when mandatory and "12  *" when optional. Padding cuts nothing, so
// numbers must stay within four digits: a fifth would take the mark's place or shift the records
// after it.
QByteArray levelBytes(const LevelContent& level) {
    QByteArray out = trimBlanks(level.title).left(kLevelTitle).leftJustified(kLevelTitle, ' ');
    for (int w : level.mandatory) out += QByteArray::number(w).leftJustified(5, ' ');
    for (int w : level.optional) out += QByteArray::number(w).leftJustified(4, ' ') + '*';
    return out;
}

LevelContent parseLevel(const QByteArray& file, int wordCount) {
    LevelContent level;
    level.title = trimBlanks(file.left(kLevelTitle));
    // Fewer than five characters left at the end are no record and are dropped.
    for (qsizetype p = kLevelTitle; p + 5 <= file.size(); p += 5) {
        const QByteArray field = trimBlanks(file.mid(p, 4));
        bool ok = false;
        const int w = field.toInt(&ok);
        if (field.isEmpty() || !ok || w < 0 || w >= wordCount) continue;
        (file[p + 4] == '*' ? level.optional : level.mandatory).push_back(w);
    }
    return level;
}

bool levelFileIsSound(const QByteArray& file, int sentenceCount) {
    for (qsizetype p = kLevelTitle; p + 5 <= file.size(); p += 5) {
        qsizetype digits = 0;
        while (digits < 4 && file[p + digits] >= '0' && file[p + digits] <= '9') ++digits;
        if (digits == 0) return false;
        for (qsizetype i = digits; i < 4; ++i)
            if (file[p + i] != ' ') return false;
        if (file[p + 4] != ' ' && file[p + 4] != '*') return false;
        if (file.mid(p, digits).toInt() >= sentenceCount) return false;
    }
    return true;
}

static bool lastNonBlankIsStar(const QByteArray& head) {
    const QByteArray t = trimRightBlanks(head);
    return !t.isEmpty() && t.back() == '*';
}

bool levelQualifiesForButton(const QByteArray& file) {
    // Title and five records: 25 + 5 x 5 = 50. A star as last mark makes the fifth record
    // optional, so fewer than five are mandatory.
    return file.size() >= 50 && !lastNonBlankIsStar(file.left(50));
}

bool levelQualifiesForPanel(const QByteArray& file) {
    // The first 80 characters hold eleven records (25 + 11 x 5).
    return file.size() > 119 && !lastNonBlankIsStar(file.left(80));
}

std::optional<QByteArray> readLevelFile(const QString& appFolder, int level) {
    return readWholeFile(appFolder + QString::fromLatin1(levelFileName(level)));
}

bool writeLevelFile(const QString& appFolder, int level, const LevelContent& content) {
    return writeFileAtomic(appFolder + QString::fromLatin1(levelFileName(level)), levelBytes(content));
}

} // namespace lexi
