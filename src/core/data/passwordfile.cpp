/*
 * Turns passwords into salted hash lines, checks them against such lines, and reads and writes the
 * file that holds them with the access rights. Hashing and checking share derive; a stored line
 * must get through parseStored before its iteration count is used. Loading passes each password
 * line through the same test, so the hashes taken from a file are ones verifyPassword can work
 * with, or empty.
 */
#include "core/data/passwordfile.h"

#include "core/data/fields.h"
#include "core/data/files.h"

#include <QList>
#include <optional>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace lexi {

namespace {
const QByteArray kScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// Empty when the library fails, so callers must check the size before using the result.
QByteArray derive(const QByteArray& plain, const QByteArray& salt, int iterations) {
    QByteArray out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(plain.constData(), int(plain.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), kHashBytes, reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}
} // namespace

QByteArray hashPassword(const QByteArray& plain, int iterations) {
    QByteArray salt(kSaltBytes, '\0');
    // A fresh salt each time gives the same password a different line at each call. If no random
    // bytes can be had, no line is made.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1) return {};
    const QByteArray hash = derive(plain, salt, iterations);
    if (hash.isEmpty()) return {};
    return kScheme + '$' + QByteArray::number(iterations) + '$' + salt.toHex() + '$' + hash.toHex();
}

namespace {
struct StoredHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray expected;
};

// QByteArray::fromHex skips characters that are not hex instead of failing, so the text must be
// checked before it is decoded.
bool isHex(const QByteArray& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return !s.isEmpty() && s.size() % 2 == 0;
}

// Accepts four parts parted by "$". With 600000 written iterations the count may run from 300000
// to 1200000; the doubling is done in 64 bits so that a large count cannot overflow it.
std::optional<StoredHash> parseStored(const QByteArray& stored, int writtenIterations) {
    const QList<QByteArray> parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != kScheme || !isHex(parts[2]) || !isHex(parts[3])) return std::nullopt;
    StoredHash h;
    bool ok = false;
    h.iterations = parts[1].toInt(&ok);
    h.salt = QByteArray::fromHex(parts[2]);
    h.expected = QByteArray::fromHex(parts[3]);
    // Half to twice the count the program writes: kMinPasswordIterations to kMaxPasswordIterations.
    const bool inRange =
        h.iterations >= writtenIterations / 2 && qint64(h.iterations) <= 2 * qint64(writtenIterations);
    // The exact hash length matters beyond form: verifyPassword compares kHashBytes bytes of it
    // without looking at its size again.
    if (!ok || !inRange || h.salt.isEmpty() || h.expected.size() != kHashBytes) return std::nullopt;
    return h;
}
} // namespace

bool isPasswordHash(const QByteArray& stored, int writtenIterations) {
    return parseStored(stored, writtenIterations).has_value();
}

bool verifyPassword(const QByteArray& plain, const QByteArray& stored, int writtenIterations) {
    const auto h = parseStored(stored, writtenIterations);
    if (plain.isEmpty() || !h) return false;
    const int iterations = h->iterations;
    const QByteArray& salt = h->salt;
    const QByteArray& expected = h->expected;
    QByteArray actual = derive(plain, salt, iterations);
    // The size comes first, since a failed derivation is empty and has no bytes to compare.
    const bool same = actual.size() == kHashBytes && CRYPTO_memcmp(actual.constData(), expected.constData(), kHashBytes) == 0;
    wipe(actual);
    return same;
}

void wipe(QByteArray& secret) {
    // OPENSSL_cleanse, unlike a plain memset, is not dropped by the compiler when the bytes are
    // not read again.
    if (!secret.isEmpty()) OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    secret.clear();
}

QByteArray passwordFileBytes(const QByteArray& accessRights, const QByteArray& hash1, const QByteArray& hash2) {
    return accessRights + "\r\n" + hash1 + "\r\n" + hash2 + "\r\n";
}

FileRead<PasswordFileContent> readPasswordFile(const QString& path, const PasswordFileContent& start) {
    FileRead<PasswordFileContent> read;
    read.record = start;
    PasswordFileContent& c = read.record;
    // Set before the file is opened: when it cannot be read, the rights are still all "0" while
    // both hashes keep start's values.
    c.accessRights = QByteArray(15, '0');
    const auto data = readWholeFile(path);
    if (!data) return read.answer(ReadOutcome::cannotOpen());
    FieldReader r(*data);
    QByteArray rights, first, second;
    if (!r.readText(rights)) return read.answer(ReadOutcome::damagedAt(r.line()));
    c.accessRights = rights;
    if (!r.readText(first)) return read.answer(ReadOutcome::damagedAt(r.line()));
    // An ill-formed hash empties the password but does not make the file damaged; a line that
    // cannot be read does.
    c.teacherHash = isPasswordHash(first) ? first : QByteArray();
    if (!r.readText(second)) return read.answer(ReadOutcome::damagedAt(r.line()));
    c.managerHash = isPasswordHash(second) ? second : QByteArray();
    return read;
}

ReadOutcome loadPasswordFile(const QString& path, AccessState& access) {
    const FileRead<PasswordFileContent> read =
        readPasswordFile(path, {access.AccessRights, access.FirstPasswordHash, access.SecondPasswordHash});
    // Taken over whatever the outcome, so after a failed read access holds the zeroed rights or
    // the lines read before the fault.
    access.AccessRights = read.record.accessRights;
    access.FirstPasswordHash = read.record.teacherHash;
    access.SecondPasswordHash = read.record.managerHash;
    return read;
}

bool writePasswordFile(const QString& path, const QByteArray& accessRights, const QByteArray& hash1,
                       const QByteArray& hash2) {
    return writeFileAtomic(path, passwordFileBytes(accessRights, hash1, hash2));
}

// For rights "0120", entry 2 gives 1 and entry 5 gives 0.
int accessRightAt(const QByteArray& rights, int k) {
    if (k < 1 || k > rights.size()) return 0;
    const char c = rights[k - 1];
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

} // namespace lexi
