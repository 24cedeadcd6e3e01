#pragma once
// PNG files built chunk by chunk, for the decoder's tests and the fuzz seeds: what libpng must
// refuse, or must read without believing a length it is told.
#include <QByteArray>
#include <QList>
#include <QRgb>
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

// A palette PNG (colour type 3, not interlaced) of bitDepth bits a pixel (1, 2, 4 or 8) whose
// pixel (x, y) stores number(x, y), cut to the depth, with the palette's colours and, when given,
// a tRNS chunk of those bytes.
template <class NumberOf>
QByteArray PalettePng(int bitDepth, int width, int height, const QList<QRgb> &palette, NumberOf number,
                      const QByteArray &transparency = {})
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(width), ihdr.data());
    qToBigEndian<quint32>(quint32(height), ihdr.data() + 4);
    ihdr[8] = char(bitDepth);
    ihdr[9] = 3;
    QByteArray plte;
    for (QRgb c : palette) {
        plte += char(qRed(c));
        plte += char(qGreen(c));
        plte += char(qBlue(c));
    }

    const int perByte = 8 / bitDepth;
    const int mask = (1 << bitDepth) - 1;
    QByteArray raw;
    for (int y = 0; y < height; ++y) {
        raw += char(0); // no filter
        for (int x0 = 0; x0 < width; x0 += perByte) {
            int packed = 0;
            for (int i = 0; i < perByte; ++i) {
                const int value = x0 + i < width ? number(x0 + i, y) & mask : 0;
                packed |= value << (8 - bitDepth * (i + 1));
            }
            raw += char(packed);
        }
    }
    QByteArray packed(int(compressBound(uLong(raw.size()))), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size()));
    packed.truncate(int(packedSize));
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("PLTE", plte);
    if (!transparency.isEmpty())
        png += PngChunk("tRNS", transparency);
    return png + PngChunk("IDAT", packed) + PngChunk("IEND", {});
}

} // namespace testsupport
