#pragma once
// The password file "motpasse": line 1 the access-rights string (one digit per management menu
// entry), lines 2 and 3 the teacher's and the manager's passwords. A password is stored as a salted
// PBKDF2-HMAC-SHA256 hash ("pbkdf2-sha256$<iterations>$<salt>$<hash>", hex), or an empty line
// when there is none; it is never kept in clear, on disk or in memory.
#include "core/data/fileread.h"
#include "core/state/accessstate.h"

#include <QByteArray>
#include <QString>

namespace lexi {

// The rounds of PBKDF2 the program writes, and the range a stored line may ask for. The count
// comes from the file: a line outside the range never matches (a low count is no free pass) and
// is refused before any hashing, since a count of 2 147 483 647 would hold the screen for minutes.
// At the upper bound one check takes a quarter to half a second on a small school computer.
inline constexpr int kPasswordIterations = 600000;
inline constexpr int kMinPasswordIterations = kPasswordIterations / 2;
inline constexpr int kMaxPasswordIterations = kPasswordIterations * 2;

QByteArray hashPassword(const QByteArray& plain, int iterations = kPasswordIterations);
// Constant-time comparison; false for an empty or unrecognised stored line, and for one whose
// count lies outside the range above. The range is taken around writtenIterations, the count the
// program writes; the fuzz target passes a small count of its own so that a check is quick.
bool verifyPassword(const QByteArray& plain, const QByteArray& stored,
                    int writtenIterations = kPasswordIterations);
// A line that verifyPassword can match: the scheme, a count inside that range, a salt and a hash
// of the right length. Any other line counts as no password.
bool isPasswordHash(const QByteArray& stored, int writtenIterations = kPasswordIterations);
// Overwrites the bytes of a password the program no longer needs.
void wipe(QByteArray& secret);

QByteArray passwordFileBytes(const QByteArray& accessRights, const QByteArray& hash1, const QByteArray& hash2);

// What the password file holds: the rights, the teacher's and the manager's password hashes.
struct PasswordFileContent {
    QByteArray accessRights;
    QByteArray teacherHash;
    QByteArray managerHash;
};
// Reads the password file at path over start. The rights become 15 "0" first, then what the
// file holds; a password line that is not a well-formed hash is taken as no password. A file cut
// short keeps start's values for the lines it lacks and is damaged.
FileRead<PasswordFileContent> readPasswordFile(const QString& path, const PasswordFileContent& start);
// The start-up's read: the file's rights and hashes into access, over what it held.
ReadOutcome loadPasswordFile(const QString& path, AccessState& access);
// True when written.
bool writePasswordFile(const QString& path, const QByteArray& accessRights, const QByteArray& hash1,
                       const QByteArray& hash2);

// Digit k (1-based) of the rights string; missing or not a digit counts as 0.
int accessRightAt(const QByteArray& rights, int k);

} // namespace lexi
