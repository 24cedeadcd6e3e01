#pragma once
// Writes that fail half-way, for the save tests of both test programs: a folder on a file system
// with no room left, and a limit on the size of the files this process (and what it starts) may
// write. Both leave reading and the files already there alone.
#include "support/ImmutableFile.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace testsupport {

// A tmpfs of two pages mounted on a folder, so that the files put there first fit and fill()
// then takes the rest. Mounting needs root on Linux (the tests run as root); where the system
// refuses, unavailable() says why.
class FullFileSystem {
public:
    explicit FullFileSystem(const QString &folder) : folder_(folder)
    {
#ifdef Q_OS_LINUX
        QDir().mkpath(folder);
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=8k,nr_inodes=64,mode=0755") == 0)
            mounted_ = true;
        else
            why_ = QStringLiteral("cannot mount a tmpfs: ") + SystemReason(errno);
#else
        why_ = QStringLiteral("no tmpfs on this system");
#endif
    }
    ~FullFileSystem()
    {
#ifdef Q_OS_LINUX
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
#endif
    }
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    QString unavailable() const { return why_; }

    // Writes a filler file until the system says there is no room; empty when it did.
    QString fill() const
    {
#ifdef Q_OS_LINUX
        const int fd = ::open(QFile::encodeName(folder_ + QStringLiteral("/filler")).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return SystemReason(errno);
        const char block[4096] = {};
        int error = 0;
        for (int i = 0; i < 64 && error == 0; ++i)
            if (::write(fd, block, sizeof block) < 0)
                error = errno;
        ::close(fd);
        return error == ENOSPC ? QString() : QStringLiteral("the file system did not fill up");
#else
        return why_;
#endif
    }

private:
    QString folder_;
    QString why_;
    bool mounted_ = false;
};

// Files may grow to at most `bytes` while this lives: a longer write fails with "File too large"
// instead of raising the signal that would end the process. Programs started meanwhile inherit
// both. Files already longer stay as they are.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes)
    {
#ifdef Q_OS_LINUX
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) == 0)
            set_ = true;
        else
            why_ = SystemReason(errno);
#else
        Q_UNUSED(bytes);
        why_ = QStringLiteral("no file size limit on this system");
#endif
    }
    ~FileSizeLimit()
    {
#ifdef Q_OS_LINUX
        if (set_)
            ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
#endif
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    QString unavailable() const { return why_; }

private:
    QString why_;
#ifdef Q_OS_LINUX
    rlimit old_{};
    void (*oldSignal_)(int) = SIG_DFL;
    bool set_ = false;
#endif
};

} // namespace testsupport
