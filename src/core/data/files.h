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

// Puts bytes in the place of the file at path as writeFileAtomic does (a temporary copy beside it,
// synced, then renamed over it), if the file still holds `expected` (what the caller read there)
// once the copy is on the disk: otherwise nothing is written (Changed) and `found` holds what the
// file holds now. So that a save can tell whether another program wrote the file after all, it
// also gives back what the path held at the instant it was replaced: on Linux the two names are
// exchanged in one step; where the file system cannot exchange (network shares), the instant
// between the last read and the rename stays unseen. A path where no file stands (removed
// meanwhile) is not written.
struct FileReplacement {
    enum Outcome { Replaced, Changed, Missing, Failed } outcome = Failed;
    // Replaced: what the path held when it was replaced (nothing when not known); Changed: what
    // it holds.
    std::optional<QByteArray> found;
    // Replaced by a rename (no exchange): what the path holds just after, where another program's
    // rename may already stand over this one.
    std::optional<QByteArray> after;
};
FileReplacement replaceFileAtomic(const QString& path, const QByteArray& bytes, const QByteArray& expected);
// The benchmark measures the way of the file systems that cannot exchange (false).
void setFileExchangeUsed(bool used);
// True when nothing at all stands at path (an error reaching it is not that).
bool pathAbsent(const QString& path);

bool fileExists(const QString& path);
// Creates one folder level; an existing folder is success.
bool makeFolder(const QString& path);

} // namespace lexi
