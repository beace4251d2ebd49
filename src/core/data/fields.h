#pragma once
// The field syntax of the program's text files: numbers written with a blank (or the minus sign)
// in front and a blank after, texts unquoted; a field ends at a comma, a CR, CR LF or LF.
#include <QByteArray>
#include <type_traits>

namespace lexi {

// " 3 " for 3, "-1 " for -1.
QByteArray formatNumber(qint64 n);
// A yes/no value is stored as a number: "-1 " for yes, " 0 " for no. (A flag handed to
// formatNumber would be written " 1 ", so that overload does not exist.)
QByteArray formatFlag(bool flag);
template <typename T, typename = std::enable_if_t<std::is_same_v<T, bool>>>
QByteArray formatNumber(T) = delete;

class FieldReader {
public:
    explicit FieldReader(const QByteArray& data) : m_data(data) {}
    // The reader keeps a reference to the bytes: those of a temporary would be gone at the first
    // read.
    explicit FieldReader(QByteArray&&) = delete;
    // A text field: leading blanks skipped, up to the next terminator. False at the end of data.
    bool readText(QByteArray& out);
    // A number field: blanks around it skipped; false on a missing or non-numeric field.
    bool readNumber(qint64& out);
    bool readShort(qint16& out);
    // A yes/no number field: 0 is no, any other number yes (the program writes -1). A field that
    // readShort refuses is refused.
    bool readFlag(bool& out);
    // A whole line (commas included), without its line end. False at the end of data.
    bool readLine(QByteArray& out);
    bool atEnd() const { return m_pos >= m_data.size(); }
    // The line (from 1) the next field starts on: where a field that failed to read lies.
    int line() const;

private:
    void skipTerminator();
    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

} // namespace lexi
