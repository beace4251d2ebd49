#pragma once
// The data folder: where the program reads and writes its data files (word bank, sentences,
// levels, settings, passwords, guide). It may be the user's own folder, a folder shared by every
// account of a machine, or a folder on the school's server. A folder that holds no data yet is
// filled from the defaults bundled with the program: all of them or none, never over a file that
// is already there.
#include <QString>

namespace lexi {

// Why the program cannot work in `folder`, as a sentence for the person (a missing folder, a file
// in its place, a folder it may not read or write); empty when it can.
QString dataFolderProblem(const QString& folder);

// True when `folder` holds the word bank: the folder has been prepared, and its files, changed or
// deleted by the school since, are left as they are.
bool holdsData(const QString& folder);

// Copies into `folder` every file of `defaults` that it lacks. The copies are written under
// temporary names first and take their own names only once all of them are complete, the word
// bank last, so that an interrupted preparation never looks like a prepared folder. A file that is
// there, or that appears meanwhile (another machine preparing the same shared folder), is never
// replaced. On a failure every copy made is removed again and `why` says what failed.
bool fillFromDefaults(const QString& folder, const QString& defaults, QString* why);

} // namespace lexi
