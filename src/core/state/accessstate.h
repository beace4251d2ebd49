#pragma once
// Who may open what: the access rights and the two password hashes of the password file (read at
// start-up, changed by the password editor), the access level granted in this run by the password
// prompt, and the management entry asked for (ManagementMode, set by the menus and the prompt,
// cleared when the management screens close). The passwords themselves are never held.
#include <QByteArray>

namespace lexi {

struct AccessState {
    qint16 AccessLevel = 0; // 0 nobody, 1 teacher, 2 manager
    QByteArray AccessRights;
    QByteArray FirstPasswordHash;
    QByteArray SecondPasswordHash;
    qint16 ManagementMode = 0;

    bool hasPassword1() const { return !FirstPasswordHash.isEmpty(); }
    bool hasPassword2() const { return !SecondPasswordHash.isEmpty(); }
};

AccessState& accessState();

} // namespace lexi
