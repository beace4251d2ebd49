#pragma once
// Small helpers shared by the tests: readable Windows-1252 literals and a fresh shared state in a
// temporary program folder.
#include "core/codec.h"
#include "core/state/globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lexitest {

// Test sources are UTF-8; the program's texts are Windows-1252 bytes.
inline QByteArray cp(const char* utf8) { return lexi::toCp1252(QString::fromUtf8(utf8)); }

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A temporary folder made the working directory, with the shared state reset and AppFolder on it.
// With a sub-folder name ("łukasz/lexiplume"), the program's folder is that folder inside it.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& subFolder = {}) {
        m_previous = QDir::currentPath();
        m_root = subFolder.isEmpty() ? m_dir.path() : m_dir.filePath(subFolder);
        QDir().mkpath(m_root);
        QDir::setCurrent(m_root);
        lexi::resetAllGlobals();
        lexi::hooks() = lexi::Hooks();
        lexi::resetForNextPupil();
        lexi::G().PasswordFilePath = lexi::G().AppFolder + "motpasse";
    }
    ~ProgramFolder() { QDir::setCurrent(m_previous); }
    QString path(const QString& name = {}) const { return name.isEmpty() ? m_root : QDir(m_root).filePath(name); }
    QString folder() const { return lexi::G().AppFolder; }
    // The temporary folder itself, which holds the program's folder.
    QString outside(const QString& name = {}) const { return name.isEmpty() ? m_dir.path() : m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_previous;
};

} // namespace lexitest
