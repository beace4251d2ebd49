#pragma once
// Whole-file reads and atomic writes. Every file that holds a pupil's work or a teacher's data is
// written to a temporary file and renamed over the old one, so a crash or a full disk never leaves
// it half written. Paths are the file system's own names, whatever characters they hold; only the
// contents are Windows-1252.
#include <QByteArray>
#include <QString>
#include <optional>

namespace lexi {

std::optional<QByteArray> readWholeFile(const QString& path);
bool writeFileAtomic(const QString& path, const QByteArray& bytes);
bool fileExists(const QString& path);
// Creates one folder level; an existing folder is success.
bool makeFolder(const QString& path);

} // namespace lexi
