#pragma once
// The fifty fun facts of the flower activity, one shown per lesson.
#include <QByteArray>

namespace lexi {

// Fact k (1..50) in Windows-1252; empty outside that range.
QByteArray funFact(int k);

} // namespace lexi
