#pragma once
#include <QByteArray>

namespace lexi {

// Keeps the first occurrence of each character; a "0" anywhere gives "0" alone. False when nothing
// is left.
bool normalizeActivityCodes(QByteArray& text);

} // namespace lexi
