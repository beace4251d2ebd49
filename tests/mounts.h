#pragma once
// Folders that refuse writes the way real ones do, for tests that run as root (who may write in a
// folder whatever its permissions): a folder mounted read-only, and a small disk that fills up.
// Both live in a mount namespace of the test process's own, which the programs it starts share;
// they vanish with it. why() says what is missing where they cannot be made (not root).
#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace lexitest {

inline QString privateMounts() {
    static const QString why = [] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("no mount namespace of our own: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }();
    return why;
}

class Mount {
  public:
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    ~Mount() {
        if (m_mounted) ::umount2(m_where.constData(), MNT_DETACH);
    }
    bool ready() const { return m_mounted && m_why.isEmpty(); }
    QString why() const { return m_why; }

    // `folder` seen read-only, as a share mounted without the right to write.
    static Mount readOnly(const QString& folder) {
        Mount m(folder);
        if (!m.m_why.isEmpty()) return m;
        if (::mount(m.m_where.constData(), m.m_where.constData(), nullptr, MS_BIND, nullptr) != 0)
            return m.failed("bind mount");
        m.m_mounted = true;
        if (::mount(nullptr, m.m_where.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return m.failed("read-only remount");
        return m;
    }

    // A disk of `bytes` over `folder` (which must exist), empty.
    static Mount smallDisk(const QString& folder, int bytes) {
        Mount m(folder);
        if (!m.m_why.isEmpty()) return m;
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("lexitest", m.m_where.constData(), "tmpfs", 0, options.constData()) != 0)
            return m.failed("tmpfs");
        m.m_mounted = true;
        return m;
    }

    Mount(Mount&& other) noexcept : m_where(other.m_where), m_mounted(other.m_mounted), m_why(other.m_why) {
        other.m_mounted = false;
    }

  private:
    explicit Mount(const QString& folder) : m_where(folder.toLocal8Bit()), m_why(privateMounts()) {}
    Mount failed(const char* what) {
        m_why =
            QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return std::move(*this);
    }

    QByteArray m_where;
    bool m_mounted = false;
    QString m_why;
};

} // namespace lexitest
