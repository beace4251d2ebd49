#pragma once
// The program's texts and files are single-byte Windows-1252. Everything in the core stays as
// bytes (QByteArray); these two functions are the only crossing to and from QString, used where a
// text is shown, typed, or handed to the file system.
#include <QByteArray>
#include <QString>

namespace lexi {

// The line break of the program's texts and files.
inline const QByteArray kCrLf = QByteArrayLiteral("\r\n");

QString fromCp1252(const QByteArray& bytes);
// Characters outside Windows-1252 become '?'.
QByteArray toCp1252(const QString& text);
// True when every character of the text has a Windows-1252 byte.
bool isCp1252(const QString& text);

// Byte-wise helpers for the code page, used where the rules compare or fold letters.
char cp1252Upper(char c);
char cp1252Lower(char c);
QByteArray cp1252Upper(const QByteArray& s);
QByteArray cp1252Lower(const QByteArray& s);

// Blanks only (code 32), as the program's texts are trimmed everywhere.
QByteArray trimBlanks(const QByteArray& s);
QByteArray trimLeftBlanks(const QByteArray& s);
QByteArray trimRightBlanks(const QByteArray& s);

inline unsigned char code(char c) { return static_cast<unsigned char>(c); }
inline char chr(int code) { return static_cast<char>(static_cast<unsigned char>(code)); }

} // namespace lexi
