// Whole-file reads and writes for raw maps, and the check whether another program holds a file.
#include "mapdata/YetAnotherModule.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

#ifdef Q_OS_WIN
#include <QDir>
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace YetAnotherModule {

namespace {

FileStatus Failed(FileFault fault, const QString &reason)
{
    return {fault, reason};
}

// Folders, devices and pipes have no length to check and may never end; only plain files are maps.
QString WhyNotARegularFile(const QFileInfo &info)
{
    return info.isDir() ? QStringLiteral("It is a folder, not a file.")
                        : QStringLiteral("It is not a regular file.");
}

// Empty when the file's bytes are on the disk, or when the file system cannot tell.
QString SyncFailure(QSaveFile &file)
{
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return {};
#else
    if (::fsync(file.handle()) == 0 || errno == EINVAL)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
#endif
}

// The length of the plain file opened, or nothing when it is not one (sequential).
std::optional<qint64> OpenedFileLength(QFile &file)
{
#ifdef Q_OS_LINUX
    // One look at the open file answers both, where Qt asks the system twice.
    struct stat info {};
    if (::fstat(file.handle(), &info) == 0)
        return S_ISREG(info.st_mode) ? std::optional<qint64>(info.st_size) : std::nullopt;
#endif
    if (file.isSequential())
        return std::nullopt;
    return file.size();
}

} // namespace

FileStatus ReadFileBytes(const QString &path, ByteBuffer &buffer, qint64 start, qint64 count)
{
    if (start < 0 || count < 0)
        return Failed(FileFault::CannotRead, QStringLiteral("Negative offset or byte count."));
    const QFileInfo info(path);
    if (!info.isFile() && info.exists())
        return Failed(FileFault::NotARegularFile, WhyNotARegularFile(info));

    // Unbuffered: the bytes go straight into the buffer, with no read buffer of Qt's own (16 KiB,
    // twice the longest raw map) beside it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Failed(FileFault::CannotOpen, file.errorString());
    const std::optional<qint64> opened = OpenedFileLength(file);
    if (!opened) // replaced by something else since it was looked at
        return Failed(FileFault::NotARegularFile, WhyNotARegularFile(QFileInfo(path)));

    const qint64 fileLength = *opened;
    const qint64 wanted = count > 0 ? count : std::max<qint64>(fileLength - start, 0);
    ByteBuffer bytes(static_cast<std::size_t>(wanted), 0);
    const qint64 available = std::clamp<qint64>(fileLength - start, 0, wanted);
    qint64 got = 0;
    // A file opens at its first byte: only a later start needs a seek.
    if (available > 0 && (start == 0 || file.seek(start))) {
        while (got < available) {
            char *at = reinterpret_cast<char *>(bytes.data()) + got;
            const qint64 n = file.read(at, available - got);
            if (n < 0)
                return Failed(FileFault::CannotRead, file.errorString());
            if (n == 0)
                break; // the file became shorter while being read: the rest stays 0
            got += n;
        }
    } else if (available > 0) {
        return Failed(FileFault::CannotRead, file.errorString());
    }
    // A whole-file read gives what the file held, not a tail of zeros for bytes it lost meanwhile.
    if (count == 0)
        bytes.resize(static_cast<std::size_t>(got));
    buffer.swap(bytes);
    return {};
}

FileStatus WriteFileBytes(const QString &path, const ByteBuffer &buffer)
{
    // Renaming a finished temporary file over a folder, a device or a pipe would destroy it.
    const QFileInfo info(path);
    if (!info.isFile() && info.exists())
        return Failed(FileFault::NotARegularFile, WhyNotARegularFile(info));

    // Unbuffered, so that the bytes reach the system in write() and a full disk or a file size
    // limit is reported there. Buffered, they would only go out as commit() closes the file, and
    // commit() does not count a failure at that point: it would rename the cut-off temporary
    // file over the old one and report success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(FileFault::CannotOpen, file.errorString());
    // A write cut short by the system (a file size limit, the last free block) is not an error
    // yet; the next one tells why.
    const char *bytes = reinterpret_cast<const char *>(buffer.data());
    const qint64 length = qint64(buffer.size());
    for (qint64 written = 0; written < length;) {
        const qint64 n = file.write(bytes + written, length - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return Failed(FileFault::CannotWrite, reason);
        }
        written += n;
    }
    // Some file systems report a lost write only when the data goes to the disk; commit() syncs
    // too but ignores the answer, so sync first while the old file can still be kept.
    const QString unsynced = SyncFailure(file);
    if (!unsynced.isEmpty()) {
        file.cancelWriting();
        return Failed(FileFault::CannotWrite, unsynced);
    }
    if (!file.commit())
        return Failed(FileFault::CannotWrite, file.errorString());
    return {};
}

#ifdef Q_OS_WIN

bool IsFileInUse(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), GENERIC_READ, 0, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(handle);
    return false;
}

#else

namespace {

bool HeldByFlock(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

bool HeldByFcntl(int fd)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0; // the whole file
#ifdef F_OFD_GETLK
    // Asked as an open file description, which also reports record locks taken through any
    // other open of the file, not only those of other processes.
    const int query = F_OFD_GETLK;
#else
    const int query = F_GETLK;
#endif
    return ::fcntl(fd, query, &probe) == 0 && probe.l_type != F_UNLCK;
}

} // namespace

bool IsFileInUse(const QString &path)
{
    // Only plain files are saved to; opening a device merely to look could already act on it.
    if (!QFileInfo(path).isFile())
        return false;
    // Non-blocking, so that a pipe put in its place meanwhile cannot make the open wait.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool inUse = HeldByFlock(fd) || HeldByFcntl(fd);
    ::close(fd);
    return inUse;
}

#endif

} // namespace YetAnotherModule
