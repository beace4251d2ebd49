/*
 * Turns the management settings into the bytes of their file and back, and loads them at start-up.
 * The pupils' folder is the delicate value: it goes through storedStudentFolder on the way out and
 * resolvedStudentFolder on the way in, and the first calls the second to prove that the text leads
 * back to the same folder. The writer and the parser must keep the same fields in the same order.
 * Start-up layers defaults, main file and backup in one shared settings object.
 */
#include "core/state/settings.h"

#include "core/codec.h"
#include "core/data/fields.h"
#include "core/data/files.h"
#include "core/state/paths.h"

#include <QDir>

namespace lexi {

namespace {
constexpr Qt::CaseSensitivity kPathCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

bool endsWithSeparator(const QString& path) {
    return path.endsWith(QLatin1Char('/')) || path.endsWith(pathSeparator());
}
} // namespace

std::optional<QByteArray> storedStudentFolder(const QString& folder, const QString& appFolder) {
    QString text = folder;
    if (!folder.isEmpty() && !appFolder.isEmpty()) {
        const QString app = QDir::cleanPath(QDir::fromNativeSeparators(appFolder));
        // The closing separator keeps a sibling out: with "/home/lexi" as data folder,
        // "/home/lexi2/eleves" must not count as inside it.
        const QString inside = app.endsWith(QLatin1Char('/')) ? app : app + QLatin1Char('/');
        const QString f = QDir::cleanPath(QDir::fromNativeSeparators(folder));
        // cleanPath drops the final separator, so it is noted here and put back on a relative
        // folder.
        const QString tail = endsWithSeparator(folder) ? QString(pathSeparator()) : QString();
        if (f.compare(app, kPathCase) == 0)
            text = QLatin1Char('.') + QString(pathSeparator());
        else if (f.startsWith(inside, kPathCase))
            text = QDir::toNativeSeparators(f.mid(inside.size())) + tail;
    }
    if (!isCp1252(text)) return std::nullopt;
    const QByteArray stored = toCp1252(text);
    // Read back as the settings reader reads it, the text must name the same folder.
    QByteArray back;
    FieldReader(stored + "\r").readText(back);
    // This also refuses the data folder given without its final separator: it is written as "./",
    // which resolves to a folder that has one.
    if (back != stored || !sameStudentFolder(resolvedStudentFolder(back, appFolder), folder)) return std::nullopt;
    return stored;
}

bool sameStudentFolder(const QString& a, const QString& b) {
    // Compared before cleaning, because cleanPath would make "/a/b" and "/a/b/" equal.
    if (endsWithSeparator(a) != endsWithSeparator(b)) return false;
    return QDir::cleanPath(QDir::fromNativeSeparators(a)).compare(QDir::cleanPath(QDir::fromNativeSeparators(b)),
                                                                 kPathCase) == 0;
}

QString resolvedStudentFolder(const QByteArray& stored, const QString& appFolder) {
    const QString text = fromCp1252(stored);
    // Empty and absolute texts come back as they stand, without any cleaning.
    if (text.isEmpty() || appFolder.isEmpty() || !QDir::isRelativePath(text)) return text;
    QString folder = QDir::toNativeSeparators(QDir::cleanPath(QDir(appFolder).filePath(text)));
    if (endsWithSeparator(text) && !folder.endsWith(pathSeparator())) folder += pathSeparator();
    return folder;
}

QByteArray settingsBytes(const ManagementSettings& s, const QString& appFolder) {
    const QByteArray cr = "\r", lf = "\n";
    QByteArray out;
    // writeSettingsFile turns away a folder that cannot be stored before it gets here, so the
    // fallback matters only when this routine is called on its own.
    out += storedStudentFolder(s.StudentFolder, appFolder).value_or(toCp1252(s.StudentFolder)) + cr +
           formatFlag(s.LevelsMenuOpen) + cr + lf;
    out += formatFlag(s.SelfRegistrationOff) + cr + formatNumber(s.HelpLimitChoice) + cr +
           formatNumber(s.MasteryCriterion) + cr + lf;
    out += formatFlag(s.LongWordDisplay) + cr + formatFlag(s.OptionalWordsDefault) + cr + lf;
    out += formatFlag(s.OptionalWordsChoice) + cr + s.DefaultActivities + cr + lf;
    // Three empty texts and two zeros hold places that the parser reads and drops; with them the
    // fields number 15.
    out +=
        cr + cr + cr + formatFlag(s.NoCircumflex) + cr + formatNumber(0) + cr + formatNumber(0) + cr + lf;
    return out;
}

ReadOutcome parseSettings(const QByteArray& data, ManagementSettings& s, const QString& appFolder) {
    FieldReader r(data);
    QByteArray ignoredText, folder;
    qint16 ignored = 0;
    if (!r.readText(folder)) return ReadOutcome::damagedAt(r.line());
    s.StudentFolder = resolvedStudentFolder(folder, appFolder);
    // The chain stops at the first field that fails, so the later settings keep the values they
    // had on entry. Its order is that of settingsBytes.
    const bool whole = r.readFlag(s.LevelsMenuOpen) && r.readFlag(s.SelfRegistrationOff) &&
                       r.readShort(s.HelpLimitChoice) && r.readShort(s.MasteryCriterion) &&
                       r.readFlag(s.LongWordDisplay) && r.readFlag(s.OptionalWordsDefault) &&
                       r.readFlag(s.OptionalWordsChoice) && r.readText(s.DefaultActivities) &&
                       r.readText(ignoredText) && r.readText(ignoredText) && r.readText(ignoredText) &&
                       r.readFlag(s.NoCircumflex) && r.readShort(ignored) && r.readShort(ignored);
    // The editor writes 0 (two successes) or 1 (three). Any other value would let a word's run
    // counter climb through CR, LF and the comma, and the pupil's file would then read as damaged.
    if (s.MasteryCriterion != 0 && s.MasteryCriterion != 1) s.MasteryCriterion = 0;
    return whole ? ReadOutcome() : ReadOutcome::damagedAt(r.line());
}

FileRead<ManagementSettings> readSettingsFile(const QString& path, const QString& appFolder,
                                              const ManagementSettings& start) {
    FileRead<ManagementSettings> read;
    read.record = start;
    const auto data = readWholeFile(path);
    return read.answer(data ? parseSettings(*data, read.record, appFolder) : ReadOutcome::cannotOpen());
}

bool writeSettingsFile(const QString& path, const ManagementSettings& s, const QString& appFolder) {
    // The folder is tested first, so a refusal leaves the file on disk untouched.
    return storedStudentFolder(s.StudentFolder, appFolder) && writeFileAtomic(path, settingsBytes(s, appFolder));
}

// StudentFolder and OptionalWordsDefault are not set here and keep their present values.
void setDefaultSettings(ManagementSettings& s) {
    s.HelpLimitChoice = 2;
    s.LongWordDisplay = false;
    s.OptionalWordsChoice = true;
    s.LevelsMenuOpen = true;
    s.SelfRegistrationOff = false;
    s.NoCircumflex = false;
    s.MasteryCriterion = 0;
    s.DefaultActivities = "ABCDEFGHIJ";
}

void loadSettingsAtStartup() {
    const QString& app = paths().AppFolder;
    ManagementSettings& s = settings();
    setDefaultSettings(s);
    // A damaged file keeps what it held before its fault, and the backup is read over that.
    FileRead<ManagementSettings> read = readSettingsFile(app + "defaut", app, s);
    s = read.record;
    if (read.ok()) return;
    // The backup is read over what the main file gave, so a field that the backup fails to reach
    // keeps the main file's value, or else the default.
    read = readSettingsFile(app + "defaut1", app, s);
    s = read.record;
    // Only a backup that read whole may replace the main file; after two faulty reads both files
    // stay as they are.
    if (read.ok()) writeSettingsFile(app + "defaut", s, app);
}

} // namespace lexi
