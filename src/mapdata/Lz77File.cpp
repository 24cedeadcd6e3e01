// Reading an LZ77 file: its length checked before it is read, the stream decoded from the bytes.
#include "mapdata/Lz77.h"

#include <QFileInfo>

Lz77Decoded ReadLz77File(const QString &path, qint64 limit)
{
    // A missing file or one that is not a plain file has no length worth checking: the read below
    // refuses it with the reason.
    const QFileInfo info(path);
    if (info.isFile()) {
        const Lz77Decoded checked = CheckLz77Length(info.size(), limit);
        if (!checked.ok())
            return checked;
    }
    ByteBuffer bytes;
    Lz77Decoded refused;
    refused.file = YetAnotherModule::ReadFileBytes(path, bytes);
    if (!refused.file.ok()) {
        refused.fault = Lz77Fault::Unreadable;
        refused.limit = limit;
        return refused;
    }
    return DecompressLz77(bytes, limit);
}
