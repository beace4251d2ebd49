#include "core/state/settings.h"

#include "core/codec.h"
#include "core/data/fields.h"
#include "core/data/files.h"
#include "core/state/globals.h"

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
        const QString inside = app.endsWith(QLatin1Char('/')) ? app : app + QLatin1Char('/');
        const QString f = QDir::cleanPath(QDir::fromNativeSeparators(folder));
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
    if (back != stored || !sameStudentFolder(resolvedStudentFolder(back, appFolder), folder)) return std::nullopt;
    return stored;
}

bool sameStudentFolder(const QString& a, const QString& b) {
    if (endsWithSeparator(a) != endsWithSeparator(b)) return false;
    return QDir::cleanPath(QDir::fromNativeSeparators(a)).compare(QDir::cleanPath(QDir::fromNativeSeparators(b)),
                                                                 kPathCase) == 0;
}

QString resolvedStudentFolder(const QByteArray& stored, const QString& appFolder) {
    const QString text = fromCp1252(stored);
    if (text.isEmpty() || appFolder.isEmpty() || !QDir::isRelativePath(text)) return text;
    QString folder = QDir::toNativeSeparators(QDir::cleanPath(QDir(appFolder).filePath(text)));
    if (endsWithSeparator(text) && !folder.endsWith(pathSeparator())) folder += pathSeparator();
    return folder;
}

QByteArray settingsBytes(const Globals& g) {
    const QByteArray cr = "\r", lf = "\n";
    QByteArray out;
    out += storedStudentFolder(g.StudentFolder, g.AppFolder).value_or(toCp1252(g.StudentFolder)) + cr +
           formatNumber(g.LevelsMenuOpen) + cr + lf;
    out += formatNumber(g.SelfRegistrationOff) + cr + formatNumber(g.HelpLimitChoice) + cr +
           formatNumber(g.MasteryCriterion) + cr + lf;
    out += formatNumber(g.LongWordDisplay) + cr + formatNumber(g.OptionalWordsDefault) + cr + lf;
    out += formatNumber(g.OptionalWordsChoice) + cr + g.DefaultActivities + cr + lf;
    out += cr + cr + cr + formatNumber(g.NoCircumflex) + cr + formatNumber(0) + cr + formatNumber(0) + cr + lf;
    return out;
}

bool parseSettings(const QByteArray& data, Globals& g) {
    FieldReader r(data);
    QByteArray ignoredText, folder;
    qint16 ignored = 0;
    if (!r.readText(folder)) return false;
    g.StudentFolder = resolvedStudentFolder(folder, g.AppFolder);
    const bool whole =
        r.readShort(g.LevelsMenuOpen) && r.readShort(g.SelfRegistrationOff) && r.readShort(g.HelpLimitChoice) &&
        r.readShort(g.MasteryCriterion) && r.readShort(g.LongWordDisplay) && r.readShort(g.OptionalWordsDefault) &&
        r.readShort(g.OptionalWordsChoice) && r.readText(g.DefaultActivities) && r.readText(ignoredText) &&
        r.readText(ignoredText) && r.readText(ignoredText) && r.readShort(g.NoCircumflex) && r.readShort(ignored) &&
        r.readShort(ignored);
    // The editor writes 0 (two successes) or 1 (three). Any other value would let a word's run
    // counter climb through CR, LF and the comma, and the pupil's file would then read as damaged.
    if (g.MasteryCriterion != 0 && g.MasteryCriterion != 1) g.MasteryCriterion = 0;
    return whole;
}

void ReadSettingsFile(const QString& path) {
    const auto data = readWholeFile(path);
    G().StatusCode = (data && parseSettings(*data, G())) ? 0 : 1;
}

void WriteSettingsFile(const QString& path) {
    Globals& g = G();
    g.StatusCode =
        storedStudentFolder(g.StudentFolder, g.AppFolder) && writeFileAtomic(path, settingsBytes(g)) ? 0 : 1;
}

void setDefaultSettings(Globals& g) {
    g.HelpLimitChoice = 2;
    g.LongWordDisplay = 0;
    g.OptionalWordsChoice = -1;
    g.LevelsMenuOpen = -1;
    g.SelfRegistrationOff = 0;
    g.NoCircumflex = 0;
    g.MasteryCriterion = 0;
    g.DefaultActivities = "ABCDEFGHIJ";
}

void loadSettingsAtStartup() {
    Globals& g = G();
    setDefaultSettings(g);
    ReadSettingsFile(g.AppFolder + "defaut");
    if (g.StatusCode != 0) {
        ReadSettingsFile(g.AppFolder + "defaut1");
        if (g.StatusCode == 0) WriteSettingsFile(g.AppFolder + "defaut");
    }
}

} // namespace lexi
