/*
 * Splits the embedded UTF-8 text into facts once, on the first call, and then serves them by
 * number. Blank lines are dropped, so they take no number and shift nothing.
 */
#include "core/activities/funfacts.h"

#include "core/codec.h"

#include <QList>

namespace lexi {

extern const char* const kFunFactsUtf8; // generated from the facts' text file at configure time

QByteArray funFact(int k) {
    static const QList<QByteArray> facts = [] {
        QList<QByteArray> list;
        for (const QString& line : QString::fromUtf8(kFunFactsUtf8).split(QLatin1Char('\n'))) {
            const QString t = line.trimmed();
            if (!t.isEmpty()) list.append(toCp1252(line.trimmed()));
        }
        return list;
    }();
    return (k >= 1 && k <= facts.size()) ? facts[k - 1] : QByteArray();
}

} // namespace lexi
