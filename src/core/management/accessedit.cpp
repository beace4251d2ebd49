/*
 * Turns an edit of the menu access rights and the two passwords into the values to store. Typed
 * passwords are trimmed and upper-cased first, so checking and hashing work on the same text.
 * checkAccessEdit has to come before applyAccessEdit, which tests neither the characters nor
 * whether a restricted row has its password. Nothing is written to disk here: the caller gets the
 * new rights and password lines back.
 */
#include "core/management/accessedit.h"

#include "core/codec.h"
#include "core/data/passwordfile.h"

namespace lexi {

// Rows count from 1, so row 1 reads character 0. A row beyond the string is 0, a digit above 2
// counts as 2, and any other character as 0.
int rowChoiceOf(const QByteArray& rights, int row) {
    if (row < 1 || row > rights.size()) return 0;
    const char c = rights[row - 1];
    if (c == '0' || c == '1' || c == '2') return c - '0';
    return (c >= '3' && c <= '9') ? 2 : 0;
}

QByteArray rightsWithRows(const QByteArray& stored, const std::array<int, kAccessRows>& rows) {
    QByteArray rights = stored;
    if (rights.size() < kAccessRows) rights = rights.leftJustified(kAccessRows, '0');
    // Characters after the first kAccessRows stay as stored; a choice outside 0..2 is written as
    // "0".
    for (int k = 0; k < kAccessRows; ++k) rights[k] = char('0' + (rows[size_t(k)] >= 0 && rows[size_t(k)] <= 2 ? rows[size_t(k)] : 0));
    return rights;
}

QByteArray normalisedPassword(const QByteArray& typed) {
    QByteArray p = trimBlanks(typed);
    // Only unaccented letters are raised: " ab1 " gives "AB1", while an accented letter stays and
    // is refused by isAcceptablePassword.
    for (char& c : p)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return p;
}

bool isAcceptablePassword(const QByteArray& normalised) {
    if (normalised.isEmpty() || normalised.size() > kPasswordMaxLength) return false;
    for (char c : normalised)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Tells whether a password will exist once the change is applied. Removal wins over typed text,
// and blanks alone count as nothing typed, which leaves the stored hash to decide.
bool passwordAfter(const PasswordChange& change, const QByteArray& storedHash) {
    if (change.remove) return false;
    if (!normalisedPassword(change.typed).isEmpty()) return true;
    return isPasswordHash(storedHash);
}

AccessRefusal checkAccessEdit(const AccessEdit& edit) {
    bool teacherRow = false, managerRow = false;
    for (int r : edit.rows) {
        teacherRow = teacherRow || r == 1;
        managerRow = managerRow || r == 2;
    }
    if (teacherRow && !passwordAfter(edit.teacher, edit.teacherHash)) return AccessRefusal::TeacherNeeded;
    if (managerRow && !passwordAfter(edit.manager, edit.managerHash)) return AccessRefusal::ManagerNeeded;
    // A malformed password passed the two tests above as present, so its form is judged here,
    // unless removal makes the typed text irrelevant.
    const QByteArray t = normalisedPassword(edit.teacher.typed), m = normalisedPassword(edit.manager.typed);
    if (!edit.teacher.remove && !t.isEmpty() && !isAcceptablePassword(t)) return AccessRefusal::BadTeacherPassword;
    if (!edit.manager.remove && !m.isEmpty() && !isAcceptablePassword(m)) return AccessRefusal::BadManagerPassword;
    return AccessRefusal::None;
}

namespace {
// Follows the same precedence as passwordAfter. ok is only ever lowered, so a failure on the
// teacher's line survives the manager's.
QByteArray lineFor(PasswordChange& change, const QByteArray& storedHash, bool& ok) {
    QByteArray plain = normalisedPassword(change.typed);
    wipe(change.typed);
    QByteArray line;
    if (change.remove) {
        line = {};
    } else if (!plain.isEmpty()) {
        line = hashPassword(plain);
        if (line.isEmpty()) ok = false;
    } else {
        line = isPasswordHash(storedHash) ? storedHash : QByteArray();
    }
    wipe(plain);
    return line;
}
} // namespace

AccessResult applyAccessEdit(AccessEdit& edit) {
    AccessResult r;
    r.ok = true;
    r.rights = rightsWithRows(edit.storedRights, edit.rows);
    r.teacherHash = lineFor(edit.teacher, edit.teacherHash, r.ok);
    r.managerHash = lineFor(edit.manager, edit.managerHash, r.ok);
    return r;
}

QByteArray accessRefusalText(AccessRefusal refusal, const QByteArray& crlf) {
    switch (refusal) {
    case AccessRefusal::TeacherNeeded:
        // The literal is split after \xe9 because the "c" that follows is a hexadecimal digit and
        // would be read as part of the escape.
        return "Comme certains menus sont r\xe9serv\xe9s \xe0 l'enseignant, il faut \xe9" "crire un mot de passe pour "
               "l'enseignant.";
    case AccessRefusal::ManagerNeeded:
        return "Comme certains menus sont r\xe9serv\xe9s au gestionnaire, il faut \xe9" "crire un mot de passe pour le "
               "gestionnaire.";
    case AccessRefusal::BadTeacherPassword:
    case AccessRefusal::BadManagerPassword:
        return QByteArray(refusal == AccessRefusal::BadTeacherPassword ? "Le mot de passe de l'enseignant"
                                                                       : "Le mot de passe du gestionnaire") +
               " ne peut pas \xeatre enregistr\xe9." + crlf + crlf +
               "Chaque mot de passe peut compter jusqu'\xe0 douze caract\xe8res." + crlf + crlf +
               "Les caract\xe8res possibles sont les lettres non accentu\xe9" "es et les chiffres.";
    case AccessRefusal::None:
        break;
    }
    return {};
}

} // namespace lexi
