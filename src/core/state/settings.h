#pragma once
// The management settings file "defaut" and its identical backup "defaut1": five lines, each value
// followed by a lone CR, each line closed by LF; numbers as " n " / "-n ", texts unquoted.
#include <QByteArray>

namespace lexi {

struct Globals;

QByteArray settingsBytes(const Globals& g);
// Reads as far as the data goes: values read before a fault stay in g. True when all 15 fields read.
bool parseSettings(const QByteArray& data, Globals& g);

// Both set G().StatusCode: 0 done, 1 failure. They never show a message.
void ReadSettingsFile(const QByteArray& path);
void WriteSettingsFile(const QByteArray& path);

void setDefaultSettings(Globals& g);
// Start-up order: defaults, "defaut", then "defaut1" (which restores "defaut" when it reads).
void loadSettingsAtStartup();

} // namespace lexi
