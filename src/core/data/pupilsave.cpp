#include "core/data/pupilsave.h"

#include "core/data/files.h"
#include "core/data/pupilfile.h"
#include "core/setup/identification.h"
#include "core/state/globals.h"

#include <QDir>
#include <QFileInfo>

namespace lexi {

namespace {

// Rounds of merging when other programs keep writing the file while this one writes it; the next
// write stands whatever the file holds then (it holds what it has seen, never less).
constexpr int kMergeRounds = 20;

bool holdsProgress(const QByteArray& progress, const QByteArray& base) {
    if (progress.size() != base.size()) return false;
    for (qsizetype w = 0; w < base.size(); ++w)
        if (progressRank(progress[w]) < progressRank(base[w])) return false;
    return true;
}

enum class Round { Done, Failed, Vanished };

} // namespace

std::optional<PupilRecord> parsePupilRecord(const QByteArray& data) {
    PupilRecord r;
    if (!parsePupilFile(data, r, false).ok()) return std::nullopt;
    return r;
}

void rememberPupilFile(const QString& path, const QByteArray& bytes, const PupilRecord& record) {
    PupilFileBase& base = pupilFileBase();
    base.path = path;
    base.bytes = bytes;
    base.record = record;
}

bool pupilFileRemoved(const QString& path) {
    if (!pathAbsent(path)) return false;
    const QString group = QFileInfo(path).absolutePath();
    if (!pathAbsent(group)) return QFileInfo(group).isDir();
    const QDir pupils(QFileInfo(group).absolutePath());
    return pupils.exists() &&
           !pupils.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

std::optional<QString> renamedPupilFile(const QString& oldPath, const PupilRecord& base) {
    if (base.LessonList.size() < 50) return std::nullopt;
    const QByteArray words = lessonListComposition(base.LessonList);
    const QString folder = oldPath.left(oldPath.lastIndexOf(pathSeparator()) + 1);
    std::optional<QString> found;
    const QStringList names = groupPupilFiles(folder);
    for (const QString& name : names) {
        const QString path = folder + name;
        if (path == oldPath) continue;
        const auto data = readWholeFile(path);
        const auto record = data ? parsePupilRecord(*data) : std::nullopt;
        if (!record || lessonListComposition(record->LessonList) != words ||
            !holdsProgress(record->WordProgress, base.WordProgress))
            continue;
        if (found) return std::nullopt; // two could be his: neither is taken
        found = path;
    }
    return found;
}

QByteArray registrationRemovedText() {
    return "Ton inscription a \xe9t\xe9 supprim\xe9"
           "e par l'enseignant.";
}

namespace {

// One attempt at the save: read, merge, write, and again while the write finds that another
// program wrote in between.
Round saveRounds(QString readPath, QString writePath, PupilSaver saver, PupilSave& outcome) {
    Globals& g = G();
    const QString asked = writePath;
    const PupilFileBase known = pupilFileBase();
    PupilRecord mine = g;

    auto finish = [&](const QByteArray& bytes, const PupilRecord& written, bool lessonFromTheirs) {
        pupilRecord() = written;
        if (lessonFromTheirs) g.LessonListPos = 0;
        if (writePath != asked) g.StudentFilePath = writePath; // the registration renamed meanwhile
        // The base is the record as the file gives it back.
        rememberPupilFile(writePath, bytes, parsePupilRecord(bytes).value_or(written));
        outcome = PupilSave::Written;
        return Round::Done;
    };

    // Without a base (a new pupil, a file that could not be read) the record is written as it is.
    if (known.path.isEmpty() || known.path != readPath) {
        const QByteArray bytes = pupilFileBytes(mine);
        if (!writeFileAtomic(writePath, bytes)) return Round::Failed;
        return finish(bytes, mine, false);
    }

    std::optional<QByteArray> disk = readWholeFile(readPath);
    if (!disk) {
        // Out of reach: the write tells (Retry/Cancel). The registration screen writes a file
        // removed meanwhile again: the teacher is changing that registration now.
        if (saver == PupilSaver::Registration || !pupilFileRemoved(readPath)) {
            const QByteArray bytes = pupilFileBytes(mine);
            if (!writeFileAtomic(writePath, bytes)) return Round::Failed;
            return finish(bytes, mine, false);
        }
        const std::optional<QString> renamed = renamedPupilFile(readPath, known.record);
        if (renamed) disk = readWholeFile(*renamed);
        if (!disk) {
            outcome = PupilSave::RegistrationRemoved;
            return Round::Done;
        }
        readPath = writePath = *renamed;
    }

    // The registration screen renaming a pupil writes a new file and reads the old one again.
    const bool renaming = writePath != readPath;
    std::optional<PupilRecord> base = known.record;
    QByteArray theirsBytes = *disk; // what is merged in
    QByteArray expected = *disk;    // what the write should find in its place
    bool lessonFromTheirs = false;
    for (int round = 1;; ++round) {
        PupilRecord out = mine;
        // Unchanged since it was read, the record is written as it is. A file that cannot be read
        // (damaged, cut by a network failure) is not merged either: the record in memory wins.
        const bool unchanged = round == 1 && theirsBytes == known.bytes;
        const std::optional<PupilRecord> theirs = unchanged ? known.record : parsePupilRecord(theirsBytes);
        if (!unchanged && theirs && base) {
            const PupilMerge m = mergePupilRecords(*base, mine, *theirs, saver);
            out = m.record;
            lessonFromTheirs = lessonFromTheirs || m.lessonFromTheirs;
        }
        const QByteArray bytes = pupilFileBytes(out);
        if (round > kMergeRounds) {
            // Other programs kept writing all along: this one's write stands, with all it has seen.
            if (!writeFileAtomic(writePath, bytes)) return Round::Failed;
            return finish(bytes, out, lessonFromTheirs);
        }
        std::optional<QByteArray> found;
        bool inPlace = !renaming; // what was written stands where the next write goes
        if (!renaming) {
            const FileReplacement r = replaceFileAtomic(writePath, bytes, expected);
            if (r.outcome == FileReplacement::Failed) return Round::Failed;
            if (r.outcome == FileReplacement::Missing) return Round::Vanished;
            found = r.found;
            if (r.outcome == FileReplacement::Changed) {
                // Written meanwhile by another program; nothing written here.
                inPlace = false;
            } else if (found == expected && r.after && *r.after != bytes) {
                // Without an exchange of names another program's rename may stand over this one
                // already. A file without this one's progress did not see it: it is merged in.
                const std::optional<PupilRecord> after = parsePupilRecord(*r.after);
                if (after && !holdsProgress(after->WordProgress, out.WordProgress)) {
                    found = r.after;
                    inPlace = false;
                }
            }
        } else {
            // A rename: the new file, then the old one read again before the caller removes it.
            if (!writeFileAtomic(writePath, bytes)) return Round::Failed;
            found = readWholeFile(readPath);
        }
        if (!found || (*found == expected && (inPlace || renaming)))
            return finish(bytes, out, lessonFromTheirs);
        // Another program wrote the file in between, from the version merged here (or a later
        // one): what it wrote is merged into what this one meant to write.
        if (theirs) base = theirs;
        mine = out;
        theirsBytes = *found;
        expected = inPlace ? bytes : *found;
    }
}

} // namespace

PupilSave savePupilRecord(const QString& readPath, const QString& writePath, PupilSaver saver) {
    PupilSave outcome = PupilSave::Failed;
    // A file removed between the read and the write is looked at again from the start.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Round r = saveRounds(readPath, writePath, saver, outcome);
        if (r == Round::Failed) return PupilSave::Failed;
        if (r == Round::Done) break;
    }
    return outcome;
}

} // namespace lexi
