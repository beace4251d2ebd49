/*
 * Builds the export in layers: the row functions list plain fields in the header's column order,
 * csvLine escapes and joins them, and exportDocument puts the mark and header in front. A column
 * added to exportHeader must be added at the same place in exportRow.
 */
#include "core/reports/export.h"

#include "core/codec.h"
#include "core/reports/learningreport.h"
#include "core/state/pupilrecord.h"
#include "core/state/sizes.h"

#include <QStringList>

namespace lexi {

QString csvField(const QString& field) {
    QString f = field;
    // A spreadsheet would run "=..." (or +, -, @) as a formula: a name must stay a name.
    if (!f.isEmpty() && (f[0] == QLatin1Char('=') || f[0] == QLatin1Char('+') || f[0] == QLatin1Char('-') ||
                         f[0] == QLatin1Char('@')))
        f.prepend(QLatin1Char('\''));
    if (f.contains(QLatin1Char(';')) || f.contains(QLatin1Char('"')) || f.contains(QLatin1Char('\r')) ||
        f.contains(QLatin1Char('\n'))) {
        // Inner quotes are doubled before the outer pair goes on, or that pair would be doubled
        // too.
        f.replace(QLatin1String("\""), QLatin1String("\"\""));
        f = QLatin1Char('"') + f + QLatin1Char('"');
    }
    return f;
}

QByteArray csvLine(const QStringList& fields) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields) out << csvField(f);
    return out.join(QLatin1Char(';')).toUtf8() + "\r\n";
}

QStringList exportHeader() {
    QStringList h{QStringLiteral("Groupe"),         QStringLiteral("Nom"),
                  QString::fromUtf8("Prénom"),      QStringLiteral("Premier niveau"),
                  QStringLiteral("Dernier niveau"), QString::fromUtf8("Mots écrits"),
                  QStringLiteral("Mots acquis")};
    for (int level = 1; level <= kLevelCount; ++level) h << QStringLiteral("Niveau %1").arg(level);
    return h;
}

QStringList exportRow(const QByteArray& group, const PupilRecord& pupil) {
    // The totals come from WordProgress and the level columns from LessonList, so the level
    // columns need not add up to the acquired total.
    const ProgressTotals t = progressTotals(pupil.WordProgress);
    const LevelCounts counts = countLevelWords(pupil.LessonList);
    QStringList row{fromCp1252(group),
                    fromCp1252(pupil.LastName),
                    fromCp1252(pupil.FirstName),
                    QString::number(pupil.LevelFrom),
                    QString::number(pupil.LevelTo),
                    QString::number(t.written),
                    QString::number(t.acquired)};
    for (int level = 1; level <= kLevelCount; ++level) row << QString::number(counts.acquired[level]);
    return row;
}

QStringList damagedExportRow(const QByteArray& group, const PupilRecord& pupil) {
    QStringList row{fromCp1252(group), fromCp1252(pupil.LastName), fromCp1252(pupil.FirstName),
                    QString::fromUtf8("fichier abîmé")};
    // As many fields as the header, so the columns stay in line.
    const qsizetype columns = exportHeader().size();
    while (row.size() < columns) row << QString();
    return row;
}

// The rows are appended as they stand, so they must already be escaped and ended by csvLine.
QByteArray exportDocument(const QByteArray& rows) { return "\xef\xbb\xbf" + csvLine(exportHeader()) + rows; }

} // namespace lexi
