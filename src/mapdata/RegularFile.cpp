// Telling regular files from devices, pipes, sockets and folders.
#include "mapdata/RegularFile.h"

#include <QDir>
#include <QFileInfo>

PathKind KindOfPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return PathKind::Missing;
    return info.isFile() ? PathKind::Regular : PathKind::Other;
}

QString NotRegularFileMessage(const QString &path)
{
    return QStringLiteral("Can't read \"%1\":\r\nit is not a regular file (a device, a pipe or a folder).")
        .arg(QDir::toNativeSeparators(path));
}
