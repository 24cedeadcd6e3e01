#pragma once
// Files and folders that even root cannot change: the tests run as root, who ignores permission
// bits but not the immutable attribute. For the save tests of both test programs.
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace testsupport {

inline QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Sets or clears the immutable attribute of a file or folder. Empty when done, otherwise the
// system's reason (the file system may not have the attribute).
inline QString SetImmutable(const QString &path, bool on)
{
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return SystemReason(errno);
    int flags = 0;
    QString why;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        why = SystemReason(errno);
    } else {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            why = SystemReason(errno);
    }
    ::close(fd);
    return why;
#else
    Q_UNUSED(path);
    Q_UNUSED(on);
    return QStringLiteral("no immutable attribute on this system");
#endif
}

// Clears the attribute again whatever the test's outcome, so the temporary folder can go.
struct ImmutableUntilEnd {
    QString path;
    ~ImmutableUntilEnd()
    {
        if (!path.isEmpty())
            SetImmutable(path, false);
    }
};

} // namespace testsupport
