#include "core/data/files.h"

#include "core/codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lexi {

QString nativePath(const QByteArray& path) { return QDir::fromNativeSeparators(fromCp1252(path)); }

std::optional<QByteArray> readWholeFile(const QByteArray& path) {
    QFile f(nativePath(path));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return data;
}

bool writeFileAtomic(const QByteArray& path, const QByteArray& bytes) {
    QSaveFile f(nativePath(path));
    // School network shares sometimes forbid creating the temporary file next to the target;
    // writing in place is then better than not saving at all.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool fileExists(const QByteArray& path) { return QFileInfo(nativePath(path)).isFile(); }

bool makeFolder(const QByteArray& path) {
    const QString p = nativePath(path);
    if (QFileInfo(p).isDir()) return true;
    return QDir().mkdir(p);
}

} // namespace lexi
