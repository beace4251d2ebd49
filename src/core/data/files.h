#pragma once
// Whole-file reads and atomic writes. Every file that holds a pupil's work or a teacher's data is
// written to a temporary file and renamed over the old one, so a crash or a full disk never leaves
// it half written. Paths are Windows-1252 bytes, converted to the file system's names here.
#include <QByteArray>
#include <QString>
#include <optional>

namespace lexi {

QString nativePath(const QByteArray& path);
std::optional<QByteArray> readWholeFile(const QByteArray& path);
bool writeFileAtomic(const QByteArray& path, const QByteArray& bytes);
bool fileExists(const QByteArray& path);
// Creates one folder level; an existing folder is success.
bool makeFolder(const QByteArray& path);

} // namespace lexi
