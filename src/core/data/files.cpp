#include "core/data/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lexi {

std::optional<QByteArray> readWholeFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return data;
}

bool writeFileAtomic(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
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

bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool makeFolder(const QString& path) {
    if (QFileInfo(path).isDir()) return true;
    return QDir().mkdir(path);
}

} // namespace lexi
