#pragma once
#include <QByteArray>

namespace lexi {

// Keeps the first occurrence of each character; a "0" anywhere gives "0" alone. ok := 0 when the
// result is empty, else -1.
void normalizeActivityCodes(qint16& ok, QByteArray& text);

} // namespace lexi
