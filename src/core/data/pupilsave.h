#pragma once
// Saving the pupil's record when another computer may have saved his file meanwhile. The file is
// read again just before it is written: unchanged since this program read it (the base, kept in
// pupilFileBase()), the record is written as it is; changed, the merge of pupilmerge.h is written
// and becomes the record in memory and the new base. No lock, no waiting on another computer.
#include "core/data/pupilmerge.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace lexi {

enum class PupilSave {
    Written,             // the file holds the record of G() (merged when the disk had changed)
    Failed,              // nothing could be written: the old file stays whole
    RegistrationRemoved, // the file is gone from its group: the teacher removed the registration
};

// One save of G()'s record, without asking anybody. The file read again is readPath (where the
// record was read); the record goes to writePath (the same, or the new name of a registration
// renamed on the registration screen, whose old file goes afterwards). A file that no longer
// exists while its folder is there counts as removed for a pupil's session, which then looks for
// the file a rename made of it (renamedPupilFile) and saves there; the registration screen writes
// it again. A file that cannot be read (damaged, cut by a network failure) is not merged: the
// record in memory is written.
PupilSave savePupilRecord(const QString& readPath, const QString& writePath, PupilSaver saver);

// The base of the pupil's file: what readPupilFile read whole, or what was written.
void rememberPupilFile(const QString& path, const QByteArray& bytes, const PupilRecord& record);

// The record of a pupil's file, or nothing when it is damaged.
std::optional<PupilRecord> parsePupilRecord(const QByteArray& data);

// True when the file at path is gone and the folder around it can be reached: removed, not out of
// reach. A group folder that is gone counts when the pupils' folder still holds something (an
// unmounted share leaves an empty folder behind).
bool pupilFileRemoved(const QString& path);

// The file the registration screen made of this pupil's when it renamed him: in the same group
// folder, another file holding at least his progress (word by word) and the same list of words in
// the same order. A list is shuffled when it is made, so two pupils never hold the same one; a
// pupil without a list of ten words yet, or two files that fit, give nothing.
std::optional<QString> renamedPupilFile(const QString& oldPath, const PupilRecord& base);

// "Ton inscription a été supprimée par l'enseignant."
QByteArray registrationRemovedText();

} // namespace lexi
