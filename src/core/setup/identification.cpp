/*
 * Applies the rules of the identification card and of the group folders, without any window. A
 * typed key passes through one character filter; a whole name, pasted for instance, is run through
 * that same filter, and its result is turned into the message the pupil sees. The folder functions
 * list and count a group's pupil files, removing old temporary copies on the way, and make a group
 * folder only where its parent exists. Messages for the card are Windows-1252 bytes, hence the \x
 * escapes.
 */
#include "core/setup/identification.h"

#include "core/codec.h"
#include "core/data/files.h"
#include "core/data/pupilfile.h"
#include "core/state/globals.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace lexi {

namespace {
// Runs in parallel with the string below: the letter at position k here has its capital at
// position k there, so both must change together.
const QByteArray kAccentedSmall = "\xe2\xe0\xe9\xe8\xea\xee\xf4\xfb\xf9\xe7";   // âàéèêîôûùç
const QByteArray kAccentedCapital = "\xc2\xc0\xc9\xc8\xca\xce\xd4\xdb\xd9\xc7"; // ÂÀÉÈÊÎÔÛÙÇ
const QByteArray kCrLf = "\r\n";
} // namespace

std::optional<char> cardFieldKey(char typed, CardField field, bool fieldEmpty) {
    if (typed == '\r') return std::nullopt;
    if (typed == '\b') return typed;
    if (field == GroupField) {
        if (typed >= '0' && typed <= '9') return typed;
        return std::nullopt;
    }
    // Only a leading blank is refused; one inside a name, as in "ANNE MARIE", passes the tests
    // below.
    if (typed == ' ' && fieldEmpty) return std::nullopt;
    char c = typed;
    const qsizetype k = kAccentedSmall.indexOf(c);
    if (k >= 0) c = kAccentedCapital[k];
    else if (!kAccentedCapital.contains(c)) c = cp1252Upper(c);
    // By now small letters are capitals, so the tests leave 48 to 57 (digits), 65 to 90
    // (capitals), the three signs named and the ten accented capitals. A ";" is 59 and falls to
    // the second test.
    const int v = code(c);
    if (v < 48 && c != ' ' && c != '\'' && c != '-') return std::nullopt;
    if (v >= 58 && v <= 64) return std::nullopt;
    if (v > 90 && !kAccentedCapital.contains(c)) return std::nullopt;
    return c;
}

bool cardFieldAccepted(CardField field, const QByteArray& text) {
    return text.size() > (field == GroupField ? 0 : 1);
}

// Trims the blanks at both ends, then sends each character through cardFieldKey as if it were
// typed: " zoé " gives the value "ZOÉ". The value stops growing at the first refused character.
NameCheck checkNameText(const QString& text) {
    NameCheck check;
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' ')) ++from;
    while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
    int characters = 0;
    for (qsizetype i = from; i < to; ++i) {
        // A character outside the basic plane (an emoji) is one character, written with two units.
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < to) ? 2 : 1;
        const QString ch = text.mid(i, n);
        // The loop's own ++i adds the last unit, so a surrogate pair moves i by two.
        i += n - 1;
        ++characters;
        // After a refusal the loop goes on only to count, so tooLong still covers the whole
        // trimmed text.
        if (!check.refused.isEmpty()) continue;
        const QByteArray b = isCp1252(ch) ? toCp1252(ch) : QByteArray();
        const int c = b.isEmpty() ? -1 : code(b[0]);
        // The -1 of a character that Windows-1252 lacks is caught here together with the control
        // codes, the no-break space (0xA0) and the soft hyphen (0xAD).
        if (c < 32 || c == 127 || c == 0xA0 || c == 0xAD) {
            check.refused = QStringLiteral("?"); // nothing a message could show
            continue;
        }
        const auto kept = cardFieldKey(b[0], FirstNameField, check.value.isEmpty());
        if (!kept || code(*kept) < 32) check.refused = ch;
        else check.value += *kept;
    }
    check.tooLong = characters > kNameLength;
    return check;
}

// A refused character is reported before an excessive length; a name with neither fault, such as
// an empty or one-letter one, gets the plain request at the end.
QByteArray cardFieldRefusal(CardField field, const QString& text) {
    if (field != GroupField) {
        const QByteArray which = field == FirstNameField ? "ton pr\xe9nom" : "ton nom";
        const NameCheck name = checkNameText(text);
        if (!name.refused.isEmpty()) return "Enl\xe8ve \xab " + toCp1252(name.refused) + " \xbb de " + which + ".";
        if (name.tooLong)
            return "T" + which.mid(1) + " est trop long (" + QByteArray::number(kNameLength) + " caract\xe8res au plus).";
    }
    switch (field) {
    // The literal is cut after \xc9 because "c" is a hexadecimal digit and would be read as part
    // of the escape.
    case GroupField: return "\xc9" "cris le num\xe9ro de ton groupe.";
    case FirstNameField: return "\xc9" "cris ton pr\xe9nom.";
    case LastNameField: break;
    }
    return "\xc9" "cris ton nom.";
}

QByteArray newRegistrationQuestion(const QByteArray& groupText, const QByteArray& firstName,
                                   const QByteArray& lastName, bool selfRegistrationOff) {
    return "Dans le groupe " + groupText + ",  personne ne s'appelle " + firstName + " " + lastName + "." + kCrLf +
           kCrLf +
           (selfRegistrationOff ? QByteArray("V\xe9rifie la fiche d'identification.")
                                : QByteArray("Est-ce une NOUVELLE inscription?"));
}

QByteArray correctionBubble() {
    return kCrLf + "Corrige le num\xe9ro du groupe" + kCrLf + "ou l'orthographe de ton nom." + kCrLf;
}

QStringList groupPupilFiles(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists()) return {};
    // Ages are compared in UTC, so a clock change cannot add an hour to them. A file dated in the
    // future has a negative age and stays.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList pupils;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (isPupilFileName(name)) {
            pupils << name;
        } else if (isPupilFileLeftover(name) &&
                   entry.fileTime(QFileDevice::FileModificationTime).toUTC().secsTo(now) > kLeftoverAgeSeconds) {
            dir.remove(name);
        }
    }
    return pupils;
}

// Lists the whole folder, with the removal of old copies that this brings, and caps only the
// result: 60 files give 41.
int countGroupPupils(const QString& folder) {
    return int(qMin<qsizetype>(groupPupilFiles(folder).size(), kGroupCapacity + 1));
}

QByteArray groupFullText(int group) {
    return "Le groupe" + spacedNumber(group) + " contient 40 utilisateurs." + kCrLf + "Choisir un autre groupe.";
}

bool studentFolderMissing(const QString& studentFolder) {
    // A diskette's root is there whenever a diskette is in the drive; its write says otherwise.
    return !isDiskettePath(studentFolder) && !QFileInfo(studentFolder).isDir();
}

QString studentFolderMissingText(const QString& studentFolder) {
    return QString::fromUtf8("Le dossier des \u00e9l\u00e8ves est introuvable : ") + QDir::toNativeSeparators(studentFolder);
}

bool makeGroupFolder(const QString& groupFolder) {
    // Final separators must go first: for "a/7/", info.path() would be "a/7" itself, and a new
    // group would fail the parent test.
    QString folder = groupFolder;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(pathSeparator()))) folder.chop(1);
    const QFileInfo info(folder);
    if (info.isDir()) return true;
    if (!QFileInfo(info.path()).isDir()) return false; // never the pupils' folder above it
    return makeFolder(folder);
}

// A minus sign takes the place of the blank: 4 gives " 4" and -4 gives "-4".
QByteArray spacedNumber(int n) { return (n < 0 ? "" : " ") + QByteArray::number(n); }

bool levelBoxAccepted(const QByteArray& text) {
    if (text.isEmpty()) return false;
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok && v <= 36;
}

// "5" and "3" give 5 to 5, "0" and "12" give 0 to 0. Text that is not a number counts as 0.
LevelRange newPupilLevelRange(const QByteArray& fromText, const QByteArray& toText) {
    LevelRange r;
    r.from = fromText.toInt();
    r.to = r.from == 0 ? 0 : toText.toInt();
    if (r.from > 0 && r.to < r.from) r.to = r.from;
    return r;
}

} // namespace lexi
