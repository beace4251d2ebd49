#pragma once
// Rules of the pupil's set-up screens that need no window: what the identification card's fields
// accept, the texts it shows, the size of a group, and the level range a new pupil writes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace lexi {

// The card's three fields, in their order on the card.
enum CardField { GroupField = 0, FirstNameField = 1, LastNameField = 2 };

// A group holds at most this many pupil files.
inline constexpr int kGroupCapacity = 40;

// Key filter of the card's fields, applied to the Windows-1252 character the pupil produced:
// the character to insert, or nothing when it is refused. Names keep only capitals, digits, the
// blank, "'" and "-", and the ten accented capitals of French ("é" becomes "É"); the group keeps
// digits only; a blank cannot start a field. Enter is swallowed and Backspace passes.
std::optional<char> cardFieldKey(char typed, CardField field, bool fieldEmpty);

// A group needs at least one character, a name at least two.
bool cardFieldAccepted(CardField field, const QByteArray& text);

// The longest name a card keeps (in the pupil's file and in his file's name).
inline constexpr int kNameLength = 24;

// A name as it stands in its box, however it got there (typed, pasted, dropped), held to the key
// filter character by character.
struct NameCheck {
    QByteArray value;     // trimmed of blanks, as the keys would have made it (capitals)
    QString refused;      // the first character the filter refuses, "?" for one Windows-1252 cannot show
    bool tooLong = false; // more than kNameLength characters
    bool accepted() const { return refused.isEmpty() && !tooLong && value.size() >= 2; }
};
NameCheck checkNameText(const QString& text);
// The bubble of a refused field, saying what is wrong with its text: "Écris ton prénom.", or for
// a name "Enlève « , » de ton nom." or "Ton nom est trop long (24 caractères au plus)."
QByteArray cardFieldRefusal(CardField field, const QString& text = {});

// The question asked when no file has the pupil's name in his group; with self-registration off
// it asks him to check his card instead.
QByteArray newRegistrationQuestion(const QByteArray& groupText, const QByteArray& firstName,
                                   const QByteArray& lastName, bool selfRegistrationOff);
// The bubble after "&Non": the pupil mistyped his group or his name.
QByteArray correctionBubble();

// A save takes seconds; a temporary copy of a pupil file older than this was left by a save that
// was killed. A younger one may be another computer's save in progress on a shared folder.
inline constexpr int kLeftoverAgeSeconds = 10 * 60;

// The pupil files of a group folder (names of the pupil-file form only; other files, folders and
// names beginning with "." are not pupils), after removing the temporary copies that saves left
// behind more than ten minutes ago. A folder that does not exist holds none.
QStringList groupPupilFiles(const QString& folder);
// Their number; counting stops at 41.
int countGroupPupils(const QString& folder);
// "Le groupe 7 contient 40 utilisateurs." then "Choisir un autre groupe."
QByteArray groupFullText(int group);

// The pupils' folder has gone (an unplugged stick, an unmounted share). Only the settings editor
// (and the first start) makes it; everything else makes group folders inside it, never it.
bool studentFolderMissing(const QString& studentFolder);
// "Le dossier des élèves est introuvable : " and the folder.
QString studentFolderMissingText(const QString& studentFolder);
// The group folder (with or without its final separator), made inside a pupils' folder that
// exists; an existing one is fine. False when it is not there afterwards.
bool makeGroupFolder(const QString& groupFolder);

// A number written with the blank the program puts in front of it: " 4".
QByteArray spacedNumber(int n);

// A level box of the range frame: not empty and at most 36.
bool levelBoxAccepted(const QByteArray& text);

// The range a new pupil registers with: "De" 0 means he picks his levels himself ("à" becomes 0
// too); a reversed range becomes the single first level.
struct LevelRange {
    int from = 0;
    int to = 0;
};
LevelRange newPupilLevelRange(const QByteArray& fromText, const QByteArray& toText);


} // namespace lexi
