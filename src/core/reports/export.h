#pragma once
// The class overview as a spreadsheet file: one row a pupil with his levels, his totals and the
// acquired words of each level, ";"-separated UTF-8 with a byte-order mark as French spreadsheet
// programs expect, fields quoted as RFC 4180 says and never able to run as a formula.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lexi {

struct PupilRecord;

// The field as written: an apostrophe before a leading =, +, - or @, then quotes around it when
// it holds ";", a quote, CR or LF (its quotes doubled).
QString csvField(const QString& field);
QByteArray csvLine(const QStringList& fields); // UTF-8, ending with CR LF

QStringList exportHeader();
// The row of a pupil read whole.
QStringList exportRow(const QByteArray& group, const PupilRecord& pupil);
// The row of a file that could not be read: the names read so far, then "fichier abîmé".
QStringList damagedExportRow(const QByteArray& group, const PupilRecord& pupil);

// Byte-order mark, header, then the rows given (each already a line).
QByteArray exportDocument(const QByteArray& rows);

} // namespace lexi
