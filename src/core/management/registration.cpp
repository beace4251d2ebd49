/*
 * Checks the registration card's boxes, lists and deletes the pupils of the group folders, and
 * saves a card as a pupil file. registerPupil and modifyPupil both work through the shared record
 * in Globals: they fill it from the card, rebuild the lesson list when needed, test for refusals,
 * and write the file last. Editing starts with readPupilForEditing; takePupilRecord then copies
 * the shared record into an EditedPupil, which modifyPupil compares with the card and puts back on
 * a refusal. The disk is asked again at each step, because other computers may change the same
 * folders.
 */
#include "core/management/registration.h"

#include "core/codec.h"
#include "core/data/fields.h"
#include "core/data/files.h"
#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "core/setup/activitycodes.h"
#include "core/setup/identification.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lexi {

namespace {
// Paired by position with kPlainCapital: É is at index 2 in this string, and index 2 there is E.
// Both strings must keep the same length and order.
const QByteArray kAccentedCapital = "\xc2\xc0\xc9\xc8\xca\xce\xd4\xdb\xd9\xc7"; // ÂÀÉÈÊÎÔÛÙÇ
const QByteArray kPlainCapital = "AAEEEIOUUC";

// True for an empty text, so shortNumber tests for that itself.
bool digitsOnly(const QByteArray& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// One or two digits (a pasted "-1" or "007" is no group and no level).
bool shortNumber(const QByteArray& s) { return !s.isEmpty() && s.size() <= 2 && digitsOnly(s); }
} // namespace

int registrationBoxLength(int box) {
    switch (box) {
    case FirstNameBox:
    case LastNameBox: return kNameLength;
    case ActivitiesBox: return 11;
    default: return 2;
    }
}

std::optional<char> registrationKey(char typed, int box, bool boxEmpty) {
    // Tested before the control characters, which would otherwise let Enter through. The others,
    // such as backspace, pass in every box so that editing keys still work.
    if (typed == '\r') return std::nullopt;
    if (code(typed) < 32) return typed;
    switch (box) {
    case GroupBox:
    case LevelFromBox:
    case LevelToBox:
        if (typed >= '0' && typed <= '9') return typed;
        return std::nullopt;
    case ActivitiesBox: {
        const char c = cp1252Upper(typed);
        if (c == '0' || (c >= 'A' && c <= 'J')) return c;
        return std::nullopt;
    }
    default: break;
    }
    // The names follow the identification card's rule.
    return cardFieldKey(typed, FirstNameField, boxEmpty);
}

std::optional<QByteArray> checkRegistrationBox(int box, const QByteArray& text) {
    const QByteArray trimmed = trimBlanks(text);
    if (trimmed.size() > registrationBoxLength(box)) return std::nullopt;
    switch (box) {
    case GroupBox:
        if (!shortNumber(trimmed)) return std::nullopt;
        return trimmed;
    case LevelFromBox:
    case LevelToBox:
        // At most two digits reach toInt, so it cannot overflow: "36" is kept, "37" and "007" are
        // refused.
        if (!shortNumber(trimmed) || trimmed.toInt() > kLevelCount) return std::nullopt;
        return trimmed;
    case ActivitiesBox: {
        QByteArray letters;
        for (char c : trimmed) {
            const auto k = registrationKey(c, box, letters.isEmpty());
            if (!k) return std::nullopt;
            letters += *k;
        }
        if (!normalizeActivityCodes(letters)) return std::nullopt;
        return letters;
    }
    default: break;
    }
    // A name: every character must be one the key filter would have let through, as typed.
    QByteArray name;
    for (char c : trimmed) {
        // name.isEmpty() stands for an empty box, so the rule for a first character applies to
        // pasted text as it does to typing.
        const auto k = registrationKey(c, box, name.isEmpty());
        // The key filter passes control characters for editing, but in a finished name they are
        // refused.
        if (!k || code(*k) < 32) return std::nullopt;
        name += *k;
    }
    if (name.size() < 2) return std::nullopt;
    return name;
}

QByteArray registrationBoxRefusal(int box, const QString& text) {
    // Says what is wrong with this name when checkNameText finds a refused character or too great
    // a length; otherwise the general request below is used.
    if (box == FirstNameBox || box == LastNameBox) {
        const QByteArray which = box == FirstNameBox ? "Le pr\xe9nom" : "Le nom";
        const NameCheck name = checkNameText(text);
        if (!name.refused.isEmpty())
            return which + " contient un caract\xe8re qui ne peut pas \xeatre enregistr\xe9 : \xab " +
                   toCp1252(name.refused) + " \xbb.";
        if (name.tooLong)
            return which + " de l'\xe9l\xe8ve ne peut pas compter plus de " + QByteArray::number(kNameLength) +
                   " caract\xe8res.";
    }
    switch (box) {
    // The literal is split because a hex escape takes every hex digit that follows: the "c" of
    // "crire" would become part of it.
    case GroupBox: return "\xc9" "crire le num\xe9ro du groupe.";
    case FirstNameBox: return "\xc9" "crire le pr\xe9nom de l'\xe9l\xe8ve.";
    case LastNameBox: return "\xc9" "crire le nom de l'\xe9l\xe8ve.";
    case ActivitiesBox:
        return "Il faut \xe9" "crire \xab 0 \xbb ou indiquer au moins la lettre d'une des activit\xe9s.";
    default: break;
    }
    return "\xc9" "crire un nombre entre 0 et 36.";
}

QByteArray selectionHelpText(const QByteArray& noun, const QByteArray& pronoun, const QByteArray& agreement,
                             const QByteArray& extra) {
    // noun and agreement are joined directly to "un" and "choisi", so they carry their own blank
    // or ending: " mot" gives "un mot", "e" gives "choisie".
    QByteArray text = "Pour choisir un" + noun + ", " + pronoun + " pointer avec la souris" + " ou " + pronoun +
                      " placer dans la fen\xeatre et" + " appuyer sur la barre d'espacement." + kCrLf + kCrLf +
                      "Pour annuler un" + noun + " d\xe9j\xe0 choisi" + agreement + ", " + pronoun +
                      " s\xe9lectionner une seconde fois.";
    if (!extra.isEmpty()) text += kCrLf + kCrLf + extra;
    return text;
}

QByteArray sameNameText() {
    return "Dans ce groupe, un autre \xe9l\xe8ve" + kCrLf + "a le m\xeame pr\xe9nom et le m\xeame nom." + kCrLf + kCrLf +
           "Ajouter un nombre au pr\xe9nom ou au nom" + kCrLf + "pour distinguer ces deux \xe9l\xe8ves.";
}

QByteArray emptyGroupText(int group) {
    return "Le groupe" + spacedNumber(group) + " est vide." + kCrLf + kCrLf + "Choisir un autre groupe.";
}

QByteArray pupilCountCaption(int count) {
    return "Noms des" + (count < 2 ? QByteArray(" ") : spacedNumber(count)) + " \xe9l\xe8ves";
}

QByteArray cardNumberCaption(int number) { return "Fiche d'inscription #" + QByteArray::number(number); }

QByteArray twoDigitGroup(int group) { return QByteArray::number(group).rightJustified(2, '0'); }

QString groupFolderOf(const QString& studentFolder, int group) {
    return studentFolder + groupFolderName(QByteArray::number(group)) + pathSeparator();
}

QList<int> existingGroups(const QString& studentFolder) {
    QList<int> groups;
    QDir dir;
    for (int j = 0; j < 100; ++j) {
        QString folder = groupFolderOf(studentFolder, j);
        // Drops the closing separator, so that the folder itself is tested and removed.
        folder.chop(1);
        if (!QFileInfo(folder).isDir()) continue;
        // Only an empty folder can be removed: that one held nobody.
        if (dir.rmdir(folder)) continue;
        groups << j;
    }
    return groups;
}

GroupListing listGroup(const QString& studentFolder, const QString& groupFolder) {
    GroupListing listing;
    const QFileInfo student(studentFolder);
    const QFileInfo group(groupFolder.endsWith(pathSeparator()) ? groupFolder.chopped(1) : groupFolder);
    // A group folder that does not exist yet is no failure as long as the student folder is there.
    // A plain file in its place, or a folder that cannot be read, is.
    if (!student.isDir() || (group.exists() && (!group.isDir() || !group.isReadable()))) {
        listing.reachable = false;
        return listing;
    }
    const QStringList files = groupPupilFiles(group.filePath());
    for (const QString& file : files) {
        if (listing.entries.size() >= kGroupListCapacity) break;
        GroupEntry e;
        e.path = groupFolder + file;
        QByteArray first, last;
        const auto data = readWholeFile(e.path);
        bool read = false;
        if (data) {
            FieldReader r(*data);
            // The first name comes before the last name in the file. One of them may be empty;
            // with both empty the file counts as damaged.
            read = r.readText(first) && r.readText(last) && !(first.isEmpty() && last.isEmpty());
        }
        if (read) {
            e.name = trimBlanks(last) + " " + trimBlanks(first);
        } else {
            // Never under another pupil's name: the file shows as what it is.
            e.name = toCp1252(file) + " (fichier ab\xeem\xe9)";
            e.damaged = true;
        }
        listing.entries << e;
    }
    return listing;
}

void sortPupilList(QList<GroupEntry>& entries, int count) {
    // Entries past count keep their places, and a count larger than the list is cut to its size.
    count = qMin<int>(count, int(entries.size()));
    for (int i = 0; i < count - 1; ++i)
        for (int j = i + 1; j < count; ++j)
            if (entries[i].name > entries[j].name) std::swap(entries[i], entries[j]); // byte values
}

bool alphabeticallyBefore(const QByteArray& a, const QByteArray& b) {
    auto fold = [](QByteArray s) {
        for (char& c : s) {
            const qsizetype k = kAccentedCapital.indexOf(c);
            c = k >= 0 ? kPlainCapital[k] : cp1252Upper(c);
        }
        return s;
    };
    const QByteArray fa = fold(a), fb = fold(b);
    if (fa != fb) return fa < fb;
    // Names that differ only by accents fold to the same text; the raw bytes then decide, so DUBE
    // comes before DUBÉ and two different names never compare as equal.
    return a < b;
}

bool deletePupilFile(const QString& path) {
    QFile::remove(path);
    // The result rests on what is left on the disk, not on remove's answer. exists() follows links
    // and is false for one whose target is gone, hence the separate link test.
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
}

bool deleteFolderFiles(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists()) return true;
    bool all = true;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Goes on after a failure, so that one locked file does not keep the others.
    for (const QString& name : names)
        if (!deletePupilFile(dir.filePath(name))) all = false;
    return all;
}

bool deleteAllGroups(const QString& studentFolder) {
    bool all = true;
    for (int j = 0; j < 100; ++j) {
        QString folder = groupFolderOf(studentFolder, j);
        folder.chop(1);
        if (!QFileInfo(folder).isDir()) continue;
        if (!deleteFolderFiles(folder)) all = false;
        // Fails without effect when sub-folders or undeleted files remain. The result reports only
        // the files, so a folder left behind does not make it false.
        QDir().rmdir(folder);
    }
    return all;
}

// Copies only the PupilRecord part of Globals, with the path beside it.
EditedPupil takePupilRecord(const Globals& g) { return {g.StudentFilePath, g}; }

void putPupilRecord(Globals& g, const EditedPupil& r) {
    g.StudentFilePath = r.path;
    // Assigns the PupilRecord base alone; apart from the path, the other members of Globals stay
    // as they are.
    static_cast<PupilRecord&>(g) = r.record;
}

ReadOutcome readPupilForEditing(const QString& path) {
    Globals& g = G();
    EditedPupil empty;
    empty.path = path;
    empty.record.WordProgress = freshWordProgress();
    empty.record.LevelsChosen = freshLevelsChosen();
    empty.record.LevelFrom = 0;
    // Done before the read, so a failed read leaves this empty record under the new path and not
    // the previous pupil's.
    putPupilRecord(g, empty);
    const FileRead<PupilRecord> read = readPupilFile(path, false, empty.record);
    // What a damaged file gave before its fault is nobody's record.
    if (read.ok()) pupilRecord() = read.record;
    return read;
}

// The optional-words choice is read from the shared record, not from the card, so callers must set
// PupilOptionalWords first. LevelsChosen must also be that of the pupil concerned.
bool rebuildLessonList(const CardValues& card) {
    Globals& g = G();
    const LevelRange range = newPupilLevelRange(card.levelFrom, card.levelTo);
    g.LevelFrom = qint16(range.from);
    g.LevelTo = qint16(range.to);
    g.LessonList.clear();
    g.LessonListPos = 0;
    g.LessonWordsDone = 0;
    g.RepeatLesson = false;
    g.HelpedSlots.clear();
    // The ten slots hold positions and words taken from the old list; -1 marks a slot without a
    // record.
    for (int k = 0; k < 10; ++k) {
        g.SlotRecordPos[k] = -1;
        g.SlotSentence[k].clear();
        g.SlotWord[k].clear();
        g.SlotWordAsStored[k].clear();
    }
    const bool optional = g.PupilOptionalWords;
    if (range.from == 0) {
        // A pupil who picks his levels keeps those he has picked: they stay marked as chosen, so
        // he could not pick them again.
        for (int n = 1; n <= kLevelCount && n <= g.LevelsChosen.size(); ++n)
            if (g.LevelsChosen[n - 1] != '#') loadLevelWords(n, optional);
        refreshLessonListStatus();
        // An empty list is accepted here, since the pupil may not have picked a level yet.
        return true;
    }
    for (int n = range.from; n <= range.to; ++n) loadLevelWords(n, optional);
    refreshLessonListStatus();
    // Ten words take 50 places in LessonList, five for each.
    return g.LessonList.size() >= 50;
}

// Fills the shared record before it tests anything, and unlike modifyPupil does not put the former
// one back on a refusal.
CardSave registerPupil(const CardValues& card) {
    Globals& g = G();
    g.FirstName = card.firstName;
    g.LastName = card.lastName;
    setNewPupilRecord(g, g);
    g.PupilLongDisplay = card.longDisplay;
    g.PupilOptionalWords = card.optionalWords;
    g.PupilActivities = card.activities;
    if (!rebuildLessonList(card)) return CardSave::TooFewWords;
    makePupilFilePath();
    // An empty folder at the place of a share that has gone must not receive the pupils.
    if (studentFolderMissing(g.StudentFolder)) return CardSave::FolderMissing;
    // The refusals come before makeGroupFolder, so that a refused pupil does not leave a new empty
    // group folder behind.
    if (QFileInfo::exists(g.StudentFilePath)) return CardSave::SameName;
    // Counted on the disk: another computer may have registered pupils in the group meanwhile.
    if (countGroupPupils(g.GroupFolder) >= kGroupCapacity) return CardSave::GroupFull;
    makeGroupFolder(g.GroupFolder); // a failure shows as the write's own
    return writeRegistrationFile(g.StudentFilePath, g.StudentFilePath) ? CardSave::Saved : CardSave::NotWritten;
}

ModifyResult modifyPupil(const EditedPupil& edited, const CardValues& card) {
    const PupilRecord& stored = edited.record;
    Globals& g = G();
    ModifyResult result;
    // Starts from the registration as read, so that whatever the card does not show is carried
    // over to the save.
    putPupilRecord(g, edited);
    auto refuse = [&](CardSave why) {
        // Undoes the changes made so far, including a rebuilt lesson list and a new path.
        putPupilRecord(g, edited);
        result.outcome = why;
        return result;
    };
    bool changed = false;
    if (stored.PupilLongDisplay != card.longDisplay) {
        g.PupilLongDisplay = card.longDisplay;
        changed = true;
    }
    // The card's value is already trimmed; blanks around the stored one must not count as a
    // change.
    if (trimBlanks(stored.PupilActivities) != card.activities) {
        g.PupilActivities = card.activities;
        changed = true;
    }
    // Compared after newPupilLevelRange has settled the range: a card with 7 to 3 becomes 7 to 7,
    // which is no change for a pupil stored with 7 to 7.
    const LevelRange range = newPupilLevelRange(card.levelFrom, card.levelTo);
    const bool levels = range.from != stored.LevelFrom || range.to != stored.LevelTo;
    const bool optional = stored.PupilOptionalWords != card.optionalWords;
    // Must come before rebuildLessonList, which reads it from the shared record.
    if (optional) g.PupilOptionalWords = card.optionalWords;
    // Rebuilding drops the lesson in progress, so a change of name, display or activities alone
    // leaves the list as it is.
    if (levels || optional) {
        changed = true;
        if (!rebuildLessonList(card)) return refuse(CardSave::TooFewWords);
    }
    if (card.firstName != stored.FirstName || card.lastName != stored.LastName) {
        changed = true;
        g.FirstName = card.firstName;
        g.LastName = card.lastName;
        // Taken from the file's own path, separator included, so a renamed file stays in the
        // folder it came from.
        const QString folder = edited.path.left(edited.path.lastIndexOf(pathSeparator()) + 1);
        g.StudentFilePath = folder + QString::fromLatin1(studentFileName(g.FirstName, g.LastName));
        // Any other file of the folder, listed or not, keeps its pupil.
        if (g.StudentFilePath != edited.path && QFileInfo::exists(g.StudentFilePath))
            return refuse(CardSave::SameName);
    }
    // The outcome is still Unchanged here, and the shared record equals the one read.
    if (!changed) return result;
    if (studentFolderMissing(g.StudentFolder)) return refuse(CardSave::FolderMissing);
    // The old path is passed along with the new one so that progress saved there meanwhile can be
    // merged in. The old file is still in place if this write fails.
    if (!writeRegistrationFile(edited.path, g.StudentFilePath)) return refuse(CardSave::NotWritten);
    result.outcome = CardSave::Saved;
    result.renamed = g.StudentFilePath != edited.path;
    // Only after a rename: with equal paths this would delete the file just written. A failed
    // deletion still counts as Saved and is told apart by oldFileKept.
    if (result.renamed) result.oldFileKept = !deletePupilFile(edited.path);
    return result;
}

} // namespace lexi
