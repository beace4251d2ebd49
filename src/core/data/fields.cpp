/*
 * Writes numbers and flags in the field format of the text files and reads fields back in
 * sequence. A FieldReader moves one position through the data, and each successful read leaves it
 * behind the terminator just consumed. Calls must therefore follow the order of the fields in the
 * file.
 */
#include "core/data/fields.h"

#include <limits>

namespace lexi {

QByteArray formatNumber(qint64 n) {
    QByteArray s = QByteArray::number(n);
    if (n >= 0) s.prepend(' ');
    s.append(' ');
    return s;
}

QByteArray formatFlag(bool flag) { return formatNumber(flag ? -1 : 0); }

void FieldReader::skipTerminator() {
    if (m_pos >= m_data.size()) return;
    // Takes one terminator at most, with CR LF counting as one, so two commas in a row enclose an
    // empty field.
    const char c = m_data[m_pos];
    if (c == ',') {
        ++m_pos;
    } else if (c == '\r') {
        ++m_pos;
        if (m_pos < m_data.size() && m_data[m_pos] == '\n') ++m_pos;
    } else if (c == '\n') {
        ++m_pos;
    }
}

static bool isTerminator(char c) { return c == ',' || c == '\r' || c == '\n'; }

// Blanks after the text are kept. Data ending in a comma yields no further empty field, because
// the position is then at the end.
bool FieldReader::readText(QByteArray& out) {
    if (atEnd()) return false;
    while (m_pos < m_data.size() && (m_data[m_pos] == ' ' || m_data[m_pos] == '\t')) ++m_pos;
    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && !isTerminator(m_data[m_pos])) ++m_pos;
    out = m_data.mid(start, m_pos - start);
    skipTerminator();
    return true;
}

bool FieldReader::readNumber(qint64& out) {
    if (atEnd()) return false;
    while (m_pos < m_data.size() && (m_data[m_pos] == ' ' || m_data[m_pos] == '\t')) ++m_pos;
    // Parsing runs on a local position, so a malformed field leaves the reader at that field and
    // out untouched.
    qsizetype p = m_pos;
    bool negative = false;
    if (p < m_data.size() && (m_data[p] == '-' || m_data[p] == '+')) {
        negative = m_data[p] == '-';
        ++p;
    }
    const qsizetype digitsStart = p;
    qint64 value = 0;
    while (p < m_data.size() && m_data[p] >= '0' && m_data[p] <= '9') {
        value = value * 10 + (m_data[p] - '0');
        // Checking after each digit keeps the product far inside 64 bits however long the digits
        // run. The sign comes later, so the range is -2147483647 to 2147483647.
        if (value > std::numeric_limits<qint32>::max()) return false;
        ++p;
    }
    if (p == digitsStart) return false;
    while (p < m_data.size() && (m_data[p] == ' ' || m_data[p] == '\t')) ++p;
    // Refuses fields such as 12a or 1 2, where something other than blanks follows the digits.
    if (p < m_data.size() && !isTerminator(m_data[p])) return false;
    m_pos = p;
    skipTerminator();
    out = negative ? -value : value;
    return true;
}

bool FieldReader::readShort(qint16& out) {
    qint64 v = 0;
    if (!readNumber(v) || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return false;
    out = static_cast<qint16>(v);
    return true;
}

int FieldReader::line() const {
    // Counts the line feeds before the position anew on each call, so the cost grows with the
    // position.
    return int(QByteArrayView(m_data).first(qMin(m_pos, m_data.size())).count('\n')) + 1;
}

bool FieldReader::readFlag(bool& out) {
    qint16 v = 0;
    if (!readShort(v)) return false;
    out = v != 0;
    return true;
}

// Starts at the current position, so after a field that ended at a comma it returns the rest of
// that line. An empty line gives empty bytes and true.
bool FieldReader::readLine(QByteArray& out) {
    if (atEnd()) return false;
    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && m_data[m_pos] != '\r' && m_data[m_pos] != '\n') ++m_pos;
    out = m_data.mid(start, m_pos - start);
    if (m_pos < m_data.size()) {
        if (m_data[m_pos] == '\r') {
            ++m_pos;
            if (m_pos < m_data.size() && m_data[m_pos] == '\n') ++m_pos;
        } else {
            ++m_pos;
        }
    }
    return true;
}

} // namespace lexi
