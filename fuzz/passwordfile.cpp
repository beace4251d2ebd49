// The password file "motpasse": read at start-up, checked by the password prompt, rewritten by the
// access-rights editor. Hashes are made and checked at a small count of rounds of the target's
// own, so that thousands of lines are checked a second; the bound on the count is checked as the
// program applies it.
#include "harness.h"

#include "core/data/passwordfile.h"
#include "core/state/globals.h"

#include <QFile>
#include <QList>

using namespace lexi;

namespace lexifuzz {

namespace {

constexpr int kRounds = 64;

void putFile(const QByteArray& data) {
    QFile f(G().PasswordFilePath);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) fail("the password file can be put", "write");
}

ReadOutcome readFile() {
    Globals& g = G();
    g.AccessRights.clear();
    g.FirstPasswordHash.clear();
    g.SecondPasswordHash.clear();
    return step("read the password file", [&] { return loadPasswordFile(g.PasswordFilePath, g); });
}

// The count of rounds a stored line asks for, as the check reads it; 0 when it has none.
int roundsOf(const QByteArray& stored) {
    const QList<QByteArray> parts = stored.split('$');
    return parts.size() == 4 ? parts[1].toInt() : 0;
}

// The prompt: a typed password against a stored line, never longer than a second whatever the
// line asks, and never a match for a count outside the range.
void check(const QByteArray& typed, const QByteArray& stored) {
    const bool match = step("check a typed password", [&] { return verifyPassword(typed, stored, kRounds); });
    if (match) {
        const int rounds = roundsOf(stored);
        LEXI_FUZZ_CHECK(rounds >= kRounds / 2 && rounds <= 2 * kRounds, "only a count within the range can match");
        LEXI_FUZZ_CHECK(!typed.isEmpty(), "an empty password matches nothing");
    }
}

// The entry boxes take capitals and digits only, at most twelve.
QByteArray typedFrom(const QByteArray& data) {
    QByteArray typed;
    for (char c : data) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) typed += c;
        if (typed.size() == 12) break;
    }
    return typed;
}

} // namespace

std::vector<Seed> seeds() {
    return {
        {"two-passwords", passwordFileBytes("000020000000000", hashPassword("PROF", kRounds), hashPassword("CHEF", kRounds))},
        {"no-password", passwordFileBytes("000000000000000", "", "")},
        {"manager-only", passwordFileBytes("222222200000000", "", hashPassword("GESTION2026", kRounds))},
        {"short-rights", passwordFileBytes("12", hashPassword("ECOLE", kRounds), "")},
        // The program's own count, far above the target's range: never a match, at once.
        {"program-count", passwordFileBytes("111111100000000", "pbkdf2-sha256$600000$00112233445566778899aabbccddeeff$" +
                                                                   QByteArray(64, 'a'), "")},
    };
}

void fuzzOne(const QByteArray& data) {
    resetAllGlobals();
    hooks() = Hooks();
    Globals& g = G();
    g.PasswordFilePath = scratchFolder() + QStringLiteral("motpasse");
    putFile(data);
    const ReadOutcome read = readFile();
    LEXI_FUZZ_CHECK(read.failure != ReadFailure::CannotOpen, "a file that is there opens");
    for (int k = 0; k <= 16; ++k) {
        const int right = accessRightAt(g.AccessRights, k);
        LEXI_FUZZ_CHECK(right >= 0 && right <= 9, "a menu entry's right is one digit");
    }

    const QByteArray typed = typedFrom(data);
    // The reader keeps only lines that are hashes at the program's own count, which the target's
    // small count never is: the check also meets the file's lines as they stand.
    QList<QByteArray> lines = data.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    for (const QByteArray& kept : {g.FirstPasswordHash, g.SecondPasswordHash})
        LEXI_FUZZ_CHECK(kept.isEmpty() || isPasswordHash(kept), "a password read is a well-formed hash or none");
    for (const QByteArray& stored : {g.FirstPasswordHash, g.SecondPasswordHash, lines.value(1), lines.value(2)}) {
        check("PROF", stored);
        check("CHEF", stored);
        check(typed, stored);
    }

    // The editor's file reads back as it was written.
    if (read.ok()) {
        const QByteArray rights = g.AccessRights, first = g.FirstPasswordHash, second = g.SecondPasswordHash;
        putFile(passwordFileBytes(rights, first, second));
        LEXI_FUZZ_CHECK(readFile().ok(), "the file written reads back");
        LEXI_FUZZ_CHECK(g.AccessRights == rights && g.FirstPasswordHash == first && g.SecondPasswordHash == second,
                        "the file written reads back the same");
    }

    // A password set in the editor is recognised, and no other.
    if (!typed.isEmpty()) {
        const QByteArray hash = step("hash a new password", [&] { return hashPassword(typed, kRounds); });
        LEXI_FUZZ_CHECK(verifyPassword(typed, hash, kRounds), "a password set is recognised");
        LEXI_FUZZ_CHECK(!verifyPassword(typed + "X", hash, kRounds), "another password is not");
        LEXI_FUZZ_CHECK(!verifyPassword(typed, hash), "a count far below the program's own never matches");
    }
}

} // namespace lexifuzz
