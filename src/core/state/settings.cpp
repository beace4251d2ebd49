#include "core/state/settings.h"

#include "core/data/fields.h"
#include "core/data/files.h"
#include "core/state/globals.h"

namespace lexi {

QByteArray settingsBytes(const Globals& g) {
    const QByteArray cr = "\r", lf = "\n";
    QByteArray out;
    out += g.StudentFolder + cr + formatNumber(g.LevelsMenuOpen) + cr + lf;
    out += formatNumber(g.SelfRegistrationOff) + cr + formatNumber(g.HelpLimitChoice) + cr +
           formatNumber(g.MasteryCriterion) + cr + lf;
    out += formatNumber(g.LongWordDisplay) + cr + formatNumber(g.OptionalWordsDefault) + cr + lf;
    out += formatNumber(g.OptionalWordsChoice) + cr + g.DefaultActivities + cr + lf;
    out += cr + cr + cr + formatNumber(g.NoCircumflex) + cr + formatNumber(0) + cr + formatNumber(0) + cr + lf;
    return out;
}

bool parseSettings(const QByteArray& data, Globals& g) {
    FieldReader r(data);
    QByteArray ignoredText;
    qint16 ignored = 0;
    return r.readText(g.StudentFolder) && r.readShort(g.LevelsMenuOpen) && r.readShort(g.SelfRegistrationOff) &&
           r.readShort(g.HelpLimitChoice) && r.readShort(g.MasteryCriterion) && r.readShort(g.LongWordDisplay) &&
           r.readShort(g.OptionalWordsDefault) && r.readShort(g.OptionalWordsChoice) &&
           r.readText(g.DefaultActivities) && r.readText(ignoredText) && r.readText(ignoredText) &&
           r.readText(ignoredText) && r.readShort(g.NoCircumflex) && r.readShort(ignored) && r.readShort(ignored);
}

void ReadSettingsFile(const QByteArray& path) {
    const auto data = readWholeFile(path);
    G().StatusCode = (data && parseSettings(*data, G())) ? 0 : 1;
}

void WriteSettingsFile(const QByteArray& path) {
    G().StatusCode = writeFileAtomic(path, settingsBytes(G())) ? 0 : 1;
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
