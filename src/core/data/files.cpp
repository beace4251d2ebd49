#include "core/data/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace lexi {

std::optional<QByteArray> readWholeFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return data;
}

bool writeFileAtomic(const QString& path, const QByteArray& bytes) {
    // Never written in place (no direct-write fallback): a save interrupted there leaves an empty
    // or cut file, and a folder that refuses new files could not take a new pupil anyway.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // A small write only fills Qt's buffer; a full disk shows when the buffer is flushed, and
    // commit() does not look (it would rename an empty file over the old one). So the write, the
    // flush and the sync to the disk are each checked before the rename.
    bool written = f.write(bytes) == bytes.size() && f.flush() && f.error() == QFileDevice::NoError;
#ifdef Q_OS_UNIX
    // Some file systems (network shares) report a lack of room only when the data reach the disk.
    written = written && (::fsync(f.handle()) == 0 || errno == EINVAL);
#endif
    if (!written) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool makeFolder(const QString& path) {
    if (QFileInfo(path).isDir()) return true;
    return QDir().mkdir(path);
}

} // namespace lexi
