// Telling regular files from devices, pipes, sockets and folders.
#include "mapdata/RegularFile.h"

#include <QDateTime>
#include <QFileInfo>

PathKind KindOfPath(const QString &path)
{
    const QFileInfo info(path);
    // Must come before isFile(), which is false for a missing path too and would make it Other.
    if (!info.exists())
        return PathKind::Missing;
    return info.isFile() ? PathKind::Regular : PathKind::Other;
}

QString FileChangeStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    // The space keeps the numbers apart: 12 and 3 cannot read as 1 and 23.
    return QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}
