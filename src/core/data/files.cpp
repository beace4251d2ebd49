#include "core/data/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lexi {

namespace {
bool gExchange = true;
} // namespace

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

bool pathAbsent(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT;
#else
    return !QFileInfo::exists(path);
#endif
}

namespace {
// Whether the file at path still holds what was read there; nothing when it is gone.
std::optional<bool> stillHolds(const QString& path, const QByteArray& expected, FileReplacement& out) {
    out.found = readWholeFile(path);
    if (!out.found) {
        if (pathAbsent(path)) return std::nullopt;
        return true; // it cannot be read again: the write tells more
    }
    return *out.found == expected;
}
} // namespace

FileReplacement replaceFileAtomic(const QString& path, const QByteArray& bytes, const QByteArray& expected) {
    FileReplacement out;
#ifdef Q_OS_UNIX
    const QByteArray target = QFile::encodeName(path);
    struct stat st;
    if (::stat(target.constData(), &st) != 0) {
        if (errno == ENOENT) out.outcome = FileReplacement::Missing;
        return out;
    }
    // Beside the file, under the name the atomic writer gives its copies ("MARCYDUB.CAJ.a1B2c3"),
    // so that one a crash leaves behind is known and cleared as such.
    QTemporaryFile copy(path + QStringLiteral(".XXXXXX"));
    if (!copy.open()) return out;
    // The copy takes the file's own permissions, which the other computers need to read it.
    const bool written = ::fchmod(copy.handle(), st.st_mode & 07777) == 0 &&
                         copy.write(bytes) == bytes.size() && copy.flush() &&
                         (::fsync(copy.handle()) == 0 || errno == EINVAL);
    if (!written) return out;
    const std::optional<bool> unchanged = stillHolds(path, expected, out);
    if (!unchanged) {
        out.outcome = FileReplacement::Missing;
        return out;
    }
    if (!*unchanged) {
        out.outcome = FileReplacement::Changed;
        return out;
    }
    const QByteArray temporary = QFile::encodeName(copy.fileName());
#ifdef Q_OS_LINUX
    if (gExchange) {
        auto exchange = [&] {
            return ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(),
                               RENAME_EXCHANGE) == 0;
        };
        if (exchange()) {
            // The copy's name now holds what the file held; it goes with the copy.
            out.found = readWholeFile(copy.fileName());
            out.outcome = FileReplacement::Replaced;
            if (!out.found || *out.found == expected) return out;
            // Another program put its file in place in the instant since the check: its file goes
            // back at once, before anybody reads this one as a successor to it.
            if (exchange()) {
                if (readWholeFile(copy.fileName()) == bytes) {
                    out.outcome = FileReplacement::Changed;
                    return out;
                }
                // A third program put its file in place in between: it goes back in place, and
                // what this write replaced is given back to be merged.
                exchange();
            }
            return out;
        }
        if (errno == ENOENT) {
            out.outcome = FileReplacement::Missing;
            return out;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return out;
    }
#endif
    if (::rename(temporary.constData(), target.constData()) != 0) return out;
    copy.setAutoRemove(false);
    out.outcome = FileReplacement::Replaced;
    out.after = readWholeFile(path);
    return out;
#else
    const std::optional<bool> unchanged = stillHolds(path, expected, out);
    if (!unchanged) {
        out.outcome = FileReplacement::Missing;
    } else if (!*unchanged) {
        out.outcome = FileReplacement::Changed;
    } else if (writeFileAtomic(path, bytes)) {
        out.outcome = FileReplacement::Replaced;
        out.after = readWholeFile(path);
    }
    return out;
#endif
}

void setFileExchangeUsed(bool used) { gExchange = used; }

bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool makeFolder(const QString& path) {
    if (QFileInfo(path).isDir()) return true;
    return QDir().mkdir(path);
}

} // namespace lexi
