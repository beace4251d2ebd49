/*
 * Converts between QString and Windows-1252 bytes, and folds case and trims blanks directly on the
 * bytes. Both directions use the same kHigh table, so each byte survives the trip to QString and
 * back. Conversion works per UTF-16 unit, which keeps the length equal on both sides.
 */
#include "core/codec.h"

namespace lexi {
namespace {

// 0x80-0x9F differ from Latin-1; the five undefined bytes map to the C1 controls as Windows does.
const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Returns -1 for a character without a byte. Callers must test for it before chr, which would turn
// it into 0xFF, a real letter.
int byteFor(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

} // namespace

QString fromCp1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed, so without code() a byte such as 0xE9 could be negative and
        // miss the range test.
        const unsigned char b = code(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // A character outside the basic plane is two units here and becomes two question marks.
    for (QChar c : text) {
        const int b = byteFor(c.unicode());
        out.append(b < 0 ? '?' : chr(b));
    }
    return out;
}

bool isCp1252(const QString& text) {
    for (QChar c : text)
        if (byteFor(c.unicode()) < 0) return false;
    return true;
}

char cp1252Upper(char c) {
    const unsigned char b = code(c);
    if (b >= 'a' && b <= 'z') return chr(b - 32);
    // 0xF7 is the division sign, not a letter; subtracting 32 would turn it into the
    // multiplication sign.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return chr(b - 32);
    if (b == 0x9A || b == 0x9C || b == 0x9E) return chr(b - 16); // š œ ž
    // Its capital lies outside the Latin-1 block; subtracting 32 would give 0xDF, the sharp s.
    if (b == 0xFF) return chr(0x9F);                              // ÿ
    return c;
}

char cp1252Lower(char c) {
    const unsigned char b = code(c);
    if (b >= 'A' && b <= 'Z') return chr(b + 32);
    // 0xD7, the multiplication sign, is left out for the same reason as 0xF7 above.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return chr(b + 32);
    if (b == 0x8A || b == 0x8C || b == 0x8E) return chr(b + 16);
    if (b == 0x9F) return chr(0xFF);
    return c;
}

QByteArray cp1252Upper(const QByteArray& s) {
    QByteArray out(s);
    // Writing through the reference detaches the copy, so the caller's bytes stay unchanged.
    for (auto& c : out) c = cp1252Upper(c);
    return out;
}

QByteArray cp1252Lower(const QByteArray& s) {
    QByteArray out(s);
    for (auto& c : out) c = cp1252Lower(c);
    return out;
}

QByteArray trimLeftBlanks(const QByteArray& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.mid(i);
}

QByteArray trimRightBlanks(const QByteArray& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.left(n);
}

QByteArray trimBlanks(const QByteArray& s) { return trimRightBlanks(trimLeftBlanks(s)); }

} // namespace lexi
