#pragma once
// The access-rights editor's save, decided without a window: the rights string with the seven
// chosen rows, each password kept, replaced or removed, and the refusals that stop a save.
// Passwords are hashed here and never kept in clear.
#include <QByteArray>
#include <array>

namespace lexi {

inline constexpr int kAccessRows = 7;
inline constexpr int kPasswordMaxLength = 12;

// What the editor does with one password on saving.
struct PasswordChange {
    bool remove = false; // "Supprimer ce mot de passe" ticked
    QByteArray typed;    // the box: empty keeps the current password
};

struct AccessEdit {
    QByteArray storedRights;            // AccessRights as read
    std::array<int, kAccessRows> rows{}; // 0 everybody, 1 teacher, 2 manager
    QByteArray teacherHash;             // the stored lines
    QByteArray managerHash;
    PasswordChange teacher;
    PasswordChange manager;
};

enum class AccessRefusal { None, TeacherNeeded, ManagerNeeded, BadTeacherPassword, BadManagerPassword };

// The option a row shows for the character stored at its place: "0", "1", "2" as such; the
// other digits are treated by the menus as the manager's, anything else as everybody's.
int rowChoiceOf(const QByteArray& rights, int row);
// The stored rights, padded with "0" to seven characters, with rows 1 to 7 set; characters after
// the seventh are kept.
QByteArray rightsWithRows(const QByteArray& stored, const std::array<int, kAccessRows>& rows);
// Trimmed of blanks and upper-cased, as the password prompt upper-cases what is typed.
QByteArray normalisedPassword(const QByteArray& typed);
// 1 to 12 characters, each "A" to "Z" or "0" to "9".
bool isAcceptablePassword(const QByteArray& normalised);
// Whether a password of that kind exists once the change is saved.
bool passwordAfter(const PasswordChange& change, const QByteArray& storedHash);

// The first reason not to save, in the order the editor reports them.
AccessRefusal checkAccessEdit(const AccessEdit& edit);

struct AccessResult {
    QByteArray rights;
    QByteArray teacherHash;
    QByteArray managerHash;
    bool ok = false; // false when hashing failed
};
// The lines to write: a new password hashed, a kept one as stored (a line that is not a
// well-formed hash counts as none and is written empty), a removed one empty. The typed
// passwords are wiped.
AccessResult applyAccessEdit(AccessEdit& edit);

// The warnings of the refusals.
QByteArray accessRefusalText(AccessRefusal refusal, const QByteArray& crlf);

} // namespace lexi
