#pragma once
// PNG files built chunk by chunk, for the decoder's tests and the fuzz seeds: what libpng must
// refuse, or must read without believing a length it is told.
#include <QByteArray>
#include <QtEndian>
#include <zlib.h>

namespace testsupport {

// One chunk: its length, type, data and CRC, as the PNG format lays them out.
inline QByteArray PngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += QByteArray(type, 4) + data;
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(chunk.constData() + 4),
                            uInt(chunk.size() - 4));
    QByteArray tail(4, '\0');
    qToBigEndian<quint32>(quint32(crc), tail.data());
    return chunk + tail;
}

// A valid 8 x 8 header and then the start of one chunk whose length field claims 0x7FFFFFFF bytes,
// with none of them present.
inline QByteArray PngClaimingChunk(const char *type)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(8, ihdr.data());
    qToBigEndian<quint32>(8, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = 2;
    QByteArray start(4, '\0');
    qToBigEndian<quint32>(0x7FFFFFFFu, start.data());
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + start + QByteArray(type, 4);
}

} // namespace testsupport
