#pragma once
// The management settings file "defaut" and its identical backup "defaut1": five lines, each value
// followed by a lone CR, each line closed by LF; numbers as " n " / "-n ", texts unquoted.
#include "core/data/fileread.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace lexi {

// The management settings, as "defaut" holds them: read at start-up, changed only by the settings
// screen (which saves them); every other screen reads them. The pupils' folder ends with the
// separator. The file stores the yes/no values as -1 / 0.
struct ManagementSettings {
    QString StudentFolder;
    bool LevelsMenuOpen = true;
    bool SelfRegistrationOff = false;
    qint16 HelpLimitChoice = 2;
    qint16 MasteryCriterion = 0;
    bool LongWordDisplay = false;
    bool OptionalWordsDefault = false;
    bool OptionalWordsChoice = true;
    bool NoCircumflex = false;
    QByteArray DefaultActivities = "ABCDEFGHIJ";
};

// The program's settings.
ManagementSettings& settings();

// How "defaut" holds the pupil folder. A folder inside the data folder is written relative to it
// ("eleves/", and "./" for the data folder itself), so that any name the data folder has (a home
// folder such as "/home/łukasz") is allowed; any other folder is written whole. Nothing when the
// text to write holds a character that Windows-1252 has not, or when the file would not give the
// same folder back (the reader skips blanks before a text and ends it at a comma or a line end).
std::optional<QByteArray> storedStudentFolder(const QString& folder, const QString& appFolder);
// Two spellings of one folder ("/a/./b/" and "/a/b/"); the final separator counts.
bool sameStudentFolder(const QString& a, const QString& b);
// The folder that text stands for: a relative one lies inside the data folder.
QString resolvedStudentFolder(const QByteArray& stored, const QString& appFolder);

// The pupil folder is taken relative to the data folder, both ways.
QByteArray settingsBytes(const ManagementSettings& s, const QString& appFolder);
// Reads as far as the data goes: values read before a fault stay in s. Whole when all 15 fields
// read.
ReadOutcome parseSettings(const QByteArray& data, ManagementSettings& s, const QString& appFolder);

// Reads the settings file at path over start (a damaged file hands back start with the values
// read before its fault). Neither routine shows a message.
FileRead<ManagementSettings> readSettingsFile(const QString& path, const QString& appFolder,
                                              const ManagementSettings& start);
// True when written. A pupils' folder that the file cannot hold is a failure: nothing is written.
bool writeSettingsFile(const QString& path, const ManagementSettings& s, const QString& appFolder);

void setDefaultSettings(ManagementSettings& s);
// Start-up order: defaults, "defaut", then "defaut1" (which restores "defaut" when it reads).
void loadSettingsAtStartup();

} // namespace lexi
