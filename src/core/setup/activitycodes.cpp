/*
 * Reduces a list of activity characters in place: "2352" becomes "235" and "120" becomes "0".
 */
#include "core/setup/activitycodes.h"

namespace lexi {

bool normalizeActivityCodes(QByteArray& text) {
    QByteArray out;
    for (char c : text) {
        if (c == '0') {
            out = "0";
            break;
        }
        if (!out.contains(c)) out += c;
    }
    text = out;
    return !out.isEmpty();
}

} // namespace lexi
