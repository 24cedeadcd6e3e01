// A file's stamp from one stat() call where the system has it, from QFileInfo elsewhere.
#include "app/FileStamp.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

FileStamp StampOfFile(const QString &path)
{
    FileStamp stamp;
#ifdef Q_OS_LINUX
    // QFileInfo's times come as local QDateTimes to the millisecond, each a look at the time
    // zone; the system's own record is whole and costs one call.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    constexpr std::int64_t kNsPerSecond = 1000000000;
    stamp.exists = true;
    stamp.device = std::uint64_t(info.st_dev);
    stamp.inode = std::uint64_t(info.st_ino);
    stamp.size = std::int64_t(info.st_size);
    stamp.modifiedNs = std::int64_t(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec;
    stamp.changedNs = std::int64_t(info.st_ctim.tv_sec) * kNsPerSecond + info.st_ctim.tv_nsec;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    stamp.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return stamp;
}
