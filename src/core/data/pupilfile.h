#pragma once
// The pupil's file: 64 lines of text holding his identity, choices, the lesson in progress and his
// progress on every word; and the rule that derives its name from his names.
#include "core/data/fileread.h"
#include "core/state/pupilrecord.h"

#include <QByteArray>
#include <QString>

namespace lexi {

struct ManagementSettings;

// "MARCYDUB.CAJ" for Marie Dubé: three letters and two check characters per name, then a letter
// from the count of retained characters.
QByteArray studentFileName(const QByteArray& firstName, const QByteArray& lastName);
// StudentFilePath := GroupFolder + the file name.
void makePupilFilePath();
// A name makePupilFilePath can give: up to eight letters or digits (at least the two check
// characters), ".", two check characters and a letter. Only such files are pupils of a group.
bool isPupilFileName(const QString& name);
// The temporary copy the writer keeps beside a pupil file while it saves ("MARCYDUB.CAJ.a1B2c3"),
// which a save killed at the wrong moment leaves behind.
bool isPupilFileLeftover(const QString& name);

// "mots#07" for the group text "7".
QString groupFolderName(const QByteArray& groupText);

QByteArray pupilFileBytes(const PupilRecord& r);
// Reads the file's values into r; with namesOnly, only the two names. A damaged file leaves in r
// what was read before its fault.
ReadOutcome parsePupilFile(const QByteArray& data, PupilRecord& r, bool namesOnly);

// Reads the pupil's file at path over start: the file's values replace start's, so a damaged
// file hands back start with what was read before the fault. Read whole (not namesOnly), it is
// the base a later save compares the disk with (pupilsave.h).
FileRead<PupilRecord> readPupilFile(const QString& path, bool namesOnly, const PupilRecord& start = PupilRecord());
// Writes the signed-in pupil's record; a failure asks Retry/Cancel through hooks().askRetry
// (Cancel, or nobody to ask: false, the old file untouched). True when the file holds the
// record. When another computer wrote the file since it was read, the merge of both is written
// and becomes the record (pupilsave.h). A file removed from its group meanwhile is not written
// again: the pupil is signed out and told through hooks().inform (false).
bool writePupilFile(const QString& path);
// The registration screen's write of the record read at readPath, to path (its new name after a
// rename), by the same rules; its changes win where both sides changed a teacher's field.
bool writeRegistrationFile(const QString& readPath, const QString& path);

// Fields of a pupil who has just been created (everything but names and levels): his choices are
// the settings' defaults.
void setNewPupilRecord(PupilRecord& r, const ManagementSettings& s);

// "Impossible d'écrire sur le disque." (or "… sur la disquette." for a diskette path): the warning
// of a pupil file or group folder that cannot be written.
QByteArray writeFailureText(const QString& path);

// True when the path lies on a diskette drive (A: or B:), which only Windows has.
bool isDiskettePath(const QString& path);

} // namespace lexi
