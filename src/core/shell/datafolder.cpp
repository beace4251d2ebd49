#include "core/shell/datafolder.h"

#include "core/data/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lexi {

namespace {

const QString kWordBank = QStringLiteral("listemot.mot");

QString quoted(const QString& path) {
    return QStringLiteral("«") + QDir::toNativeSeparators(path) + QStringLiteral("»");
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes `bytes` to a new file (never an existing one) with the permissions the user's umask and
// the folder's default access list give, as any file the user makes; synced to the disk, so the
// rename that follows never publishes an empty file.
bool writeNewFile(const QByteArray& path, const QByteArray& bytes, int* error) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return false;
        }
        done += n;
    }
    // Some file systems (network shares) report a lack of room only when the data reach the disk.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        *error = errno;
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        *error = errno;
        return false;
    }
    return true;
}

enum class Placed { Done, AlreadyThere, Failed };

// Gives a complete copy its own name unless a file of that name exists. A rename that refuses to
// replace is the sure way; file systems without it get a hard link (which refuses too), and the
// few that have neither a plain rename after a last look.
Placed place(const QByteArray& from, const QByteArray& to, int* error) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return Placed::Done;
    if (errno == EEXIST) return Placed::AlreadyThere;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        *error = errno;
        return Placed::Failed;
    }
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return Placed::Done;
    }
    if (errno == EEXIST) return Placed::AlreadyThere;
    if (QFileInfo::exists(QFile::decodeName(to))) return Placed::AlreadyThere;
    if (std::rename(from.constData(), to.constData()) == 0) return Placed::Done;
    *error = errno;
    return Placed::Failed;
}

bool exists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString dataFolderProblem(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists()) return QStringLiteral("Le dossier %1 n'existe pas.").arg(quoted(folder));
    if (!info.isDir()) return QStringLiteral("%1 n'est pas un dossier.").arg(quoted(folder));
    const QByteArray path = QFile::encodeName(folder);
    if (::access(path.constData(), R_OK | X_OK) != 0)
        return QStringLiteral("Vous n'avez pas le droit de lire le dossier %1.").arg(quoted(folder));
    // access() answers for the file system too: a folder mounted read-only refuses even root.
    if (::access(path.constData(), W_OK) != 0) {
        if (errno == EROFS) return QStringLiteral("Le dossier %1 est en lecture seule.").arg(quoted(folder));
        return QStringLiteral("Vous n'avez pas le droit d'écrire dans le dossier %1.").arg(quoted(folder));
    }
    return {};
}

bool holdsData(const QString& folder) {
    return exists(QDir(folder).filePath(kWordBank));
}

bool fillFromDefaults(const QString& folder, const QString& defaults, QString* why) {
    QFileInfoList sources = QDir(defaults).entryInfoList(QDir::Files, QDir::Name);
    const auto bank = std::find_if(sources.begin(), sources.end(),
                                   [](const QFileInfo& f) { return f.fileName() == kWordBank; });
    if (bank == sources.end()) {
        *why = QStringLiteral("Les données fournies avec le programme sont absentes (%1).")
                   .arg(quoted(QDir(defaults).filePath(kWordBank)));
        return false;
    }
    // The word bank marks a prepared folder: it takes its name last.
    std::rotate(bank, bank + 1, sources.end());

    struct Copy {
        QByteArray temporary;
        QByteArray final;
    };
    QList<Copy> copies;
    QList<QByteArray> placed;
    const auto undo = [&] {
        for (const Copy& c : copies)
            ::unlink(c.temporary.constData());
        for (const QByteArray& p : placed)
            ::unlink(p.constData());
    };
    const QString where = quoted(folder);
    int error = 0;
    for (const QFileInfo& source : sources) {
        const QString target = QDir(folder).filePath(source.fileName());
        if (exists(target)) continue;
        const std::optional<QByteArray> bytes = readWholeFile(source.filePath());
        if (!bytes) {
            undo();
            *why = QStringLiteral("Le fichier %1 est absent ou défectueux.").arg(quoted(source.filePath()));
            return false;
        }
        // A hidden name that no school file has, drawn at random: machines preparing the same shared
        // folder at once never write into each other's copies.
        QByteArray temporary;
        bool written = false;
        for (int attempt = 0; attempt < 8 && !written; ++attempt) {
            temporary = QFile::encodeName(QDir(folder).filePath(
                QStringLiteral(".%1.%2.tmp")
                    .arg(source.fileName())
                    .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))));
            written = writeNewFile(temporary, *bytes, &error);
            if (!written && error != EEXIST) {
                ::unlink(temporary.constData()); // what a full disk let through
                break;
            }
        }
        if (!written) {
            undo();
            *why =
                QStringLiteral("Impossible de préparer le dossier %1 : %2.").arg(where, systemReason(error));
            return false;
        }
        copies.append({temporary, QFile::encodeName(target)});
    }
    while (!copies.isEmpty()) {
        const Copy c = copies.takeFirst();
        switch (place(c.temporary, c.final, &error)) {
        case Placed::Done:
            placed.append(c.final);
            break;
        case Placed::AlreadyThere:
            ::unlink(c.temporary.constData());
            break;
        case Placed::Failed:
            ::unlink(c.temporary.constData());
            undo();
            *why =
                QStringLiteral("Impossible de préparer le dossier %1 : %2.").arg(where, systemReason(error));
            return false;
        }
    }
    return true;
}

} // namespace lexi
