#pragma once
// Whole files of bytes for the tests, read and written with plain QFile calls so that a test never
// checks the editor's own file helpers with themselves.
#include "mapdata/ByteBuffer.h"

#include <QFile>
#include <QString>

namespace testsupport {

// The file's bytes; empty when it cannot be read.
inline ByteBuffer FileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return ByteBuffer(bytes.begin(), bytes.end());
}

// Makes the file hold exactly these bytes; false when it cannot.
inline bool PutFile(const QString &path, const ByteBuffer &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()))
               == qint64(bytes.size());
}

} // namespace testsupport
