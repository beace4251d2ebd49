#pragma once
// Where the program's files are. The start-up sets the data folder (where the program runs, with
// its word bank, levels and settings) and the password file inside it; the identification card
// and the registration screens set the open group's folder and the signed-in pupil's file. The
// pupils' folder is a setting (settings.h). Folders end with the separator; every path is the
// file system's own name (QString), whatever characters it holds.
#include <QString>

namespace lexi {

struct ProgramPaths {
    QString AppFolder;
    QString GroupFolder;
    QString StudentFilePath;
    QString PasswordFilePath;
};

ProgramPaths& paths();

QChar pathSeparator();   // '/' here, '\\' on Windows
QString currentFolder(); // working directory with its trailing separator

} // namespace lexi
