#include "core/setup/activitycodes.h"

namespace lexi {

void normalizeActivityCodes(qint16& ok, QByteArray& text) {
    QByteArray out;
    for (char c : text) {
        if (c == '0') {
            out = "0";
            break;
        }
        if (!out.contains(c)) out += c;
    }
    text = out;
    ok = out.isEmpty() ? 0 : -1;
}

} // namespace lexi
