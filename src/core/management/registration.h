#pragma once
// Rules of the registration screens that need no window: what the card's boxes accept, the groups
// that exist, a group's list of pupils and its order, registering a new pupil and changing a
// registration (with the lesson list rebuilt from his levels), and deleting registrations.
// Texts are Windows-1252 bytes; paths are native paths.
#include "core/state/globals.h"
#include "core/state/pupilrecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace lexi {

// The card's boxes élève(0) to élève(5), in their order.
enum RegistrationBox { GroupBox = 0, FirstNameBox, LastNameBox, ActivitiesBox, LevelFromBox, LevelToBox };
inline constexpr int kRegistrationBoxes = 6;
// Longest text of each box.
int registrationBoxLength(int box);

// Key filter of the card, applied to the Windows-1252 character the teacher produced: the
// character to insert, or nothing when refused. The group and levels keep digits, the activities
// "0" and "A" to "J" (upper-cased), the names capitals, digits, blanks (not first), "'", "-" and
// the ten accented capitals of French ("é" becomes "É"). Enter is swallowed.
std::optional<char> registrationKey(char typed, int box, bool boxEmpty);

// Checks a box's whole text, however it got there (typed, pasted, dropped): the value to keep,
// blanks trimmed, letters upper-cased and activities normalised; nothing when refused. The group
// takes one or two digits, a name two characters or more that the key filter lets through, the
// activities "0" or letters "A" to "J", a level one or two digits up to 36.
std::optional<QByteArray> checkRegistrationBox(int box, const QByteArray& text);
// The information shown when a box is refused, saying what is wrong with its text as it stands
// in the box: "Écrire le prénom de l'élève.", or for a name with a character the card cannot keep
// "Le prénom contient un caractère qui ne peut pas être enregistré : « , ».", or its limit.
QByteArray registrationBoxRefusal(int box, const QString& text = {});

// Texts of the screen.
QByteArray selectionHelpText(const QByteArray& noun, const QByteArray& pronoun, const QByteArray& agreement,
                             const QByteArray& extra);
QByteArray sameNameText();
QByteArray emptyGroupText(int group);
// "Noms des 12 élèves"; with fewer than two pupils "Noms des  élèves".
QByteArray pupilCountCaption(int count);
// "Fiche d'inscription #13".
QByteArray cardNumberCaption(int number);
// "07".
QByteArray twoDigitGroup(int group);

// GroupFolder of group n inside the student folder (which ends with its separator).
QString groupFolderOf(const QString& studentFolder, int group);

// The groups shown on the grid, ascending. A group folder that is empty is removed on the way
// (it is no group); one that holds anything stays and is listed.
QList<int> existingGroups(const QString& studentFolder);

// One pupil of a group's list.
struct GroupEntry {
    QString path;
    QByteArray name;      // "DUBÉ MARIE", or "MARCYDUB.CAJ (fichier abîmé)"
    bool damaged = false; // his names could not be read
};

inline constexpr int kGroupListCapacity = 51;

// A group folder as listed: whether it could be reached, and its pupils.
struct GroupListing {
    bool reachable = true; // false: the folder or the student folder cannot be reached
    QList<GroupEntry> entries;
};

// The pupil files of a group folder (names of the pupil-file form only, leftover temporary copies
// cleared), in file-name order, at most 51, each with the name it shows: last name, blank, first
// name, or its file name and " (fichier abîmé)" when the names cannot be read. A group folder that
// does not exist is reachable and empty.
GroupListing listGroup(const QString& studentFolder, const QString& groupFolder);

// The lists of modify, delete and report order: an exchange sort by byte values (accented
// capitals after "Z") of the first count names.
void sortPupilList(QList<GroupEntry>& entries, int count);
// The register list's order: alphabetical, an accented capital with its plain letter.
bool alphabeticallyBefore(const QByteArray& a, const QByteArray& b);

// Deletes the file at path, taken as it is, never as a pattern. True when no file is left there
// (a file already gone counts as deleted).
bool deletePupilFile(const QString& path);
// Deletes every file of the folder (hidden ones included, sub-folders left); true when none is
// left. A folder that does not exist has none.
bool deleteFolderFiles(const QString& folder);
// Every group of the student folder: its files deleted and its folder removed. A group that
// resists is passed over; false when some file could not be deleted.
bool deleteAllGroups(const QString& studentFolder);

// A registration as its file holds it, and where that file lives.
struct EditedPupil {
    QString path;
    PupilRecord record;
};
EditedPupil takePupilRecord(const Globals& g);
void putPupilRecord(Globals& g, const EditedPupil& r);
// Reads the whole pupil file at path into the shared record, starting from an empty record, so
// that nothing of another pupil stays; a file that does not read leaves the empty record.
ReadOutcome readPupilForEditing(const QString& path);

// What the card holds, already checked and trimmed.
struct CardValues {
    QByteArray firstName, lastName, activities, levelFrom, levelTo;
    bool optionalWords = false;
    bool longDisplay = false;
};

// Sets LevelFrom and LevelTo of the shared record from the card (level 0: the pupil picks his
// levels; a reversed range is the first level alone) and rebuilds LessonList from those levels, or,
// for a pupil who picks his levels, from the levels he has chosen so far. The lesson in progress
// goes: its slots would point at other words of the new list. False when a range was given and it
// holds fewer than ten words.
bool rebuildLessonList(const CardValues& card);

enum class CardSave {
    Saved,       // the file holds the card
    Unchanged,   // modify: nothing differed, nothing written
    TooFewWords, // "Il n'y a pas assez de mots dans les niveaux choisis."
    SameName,    // another file of the group has the name
    GroupFull,   // register: the group already holds 40 pupils
    NotWritten,  // the write failed and was given up (the Retry/Cancel box was answered)
    FolderMissing, // the pupils' folder has gone: nothing is made, nothing written
};

// A new pupil of the group in GroupFolder: a fresh record from the card, his lesson list, the
// duplicate test against the folder, the group folder made inside the pupils' folder when it is
// new, the file written at StudentFilePath. Anything but Saved leaves no file.
CardSave registerPupil(const CardValues& card);

struct ModifyResult {
    CardSave outcome = CardSave::Unchanged;
    bool renamed = false;
    // The new file was written but the old one could not be removed.
    bool oldFileKept = false;
};
// Changes the registration read into `stored` (at stored.path): options, activities, levels (the
// list rebuilt) and names (the file renamed). The shared record then holds the pupil as saved;
// on anything but Saved it holds `stored` again, so that the change stays to be made. A new name
// is refused when another file of the folder has it. What a pupil's session saved in the file
// meanwhile is merged in (writeRegistrationFile), never wiped.
ModifyResult modifyPupil(const EditedPupil& stored, const CardValues& card);

} // namespace lexi
