#pragma once
// A folder seen read-only, as a share mounted without the right to write, in a mount namespace of
// this thread's own: tests run as root, who may write in any folder otherwise. Root only; why()
// says what is missing elsewhere. The mount goes with the object.
#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#endif

namespace lexitest {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : m_where(QFile::encodeName(folder)) {
#ifdef Q_OS_LINUX
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(m_where.constData(), m_where.constData(), nullptr, MS_BIND, nullptr) != 0) {
            m_why = QStringLiteral("no mount namespace of our own: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
        if (::mount(nullptr, m_where.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            m_why = QStringLiteral("cannot remount read-only: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
#else
        m_why = QStringLiteral("a read-only bind mount is made with Linux");
#endif
    }
    ~ReadOnlyFolder() {
#ifdef Q_OS_LINUX
        if (m_mounted) ::umount2(m_where.constData(), MNT_DETACH);
#endif
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ready() const { return m_mounted && m_why.isEmpty(); }
    QString why() const { return m_why; }

private:
    QByteArray m_where;
    bool m_mounted = false;
    QString m_why;
};

} // namespace lexitest
