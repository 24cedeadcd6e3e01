#pragma once
// A 511 x 511 Sphere map, the largest layer the editor takes, as the Sphere editor lays it out:
// header, a few strings, then the layer, whose first float is 0.0 so that only walking the file
// finds it. Its tile indices run through every 16-bit value: tiles 0..1023, flips and palettes.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

namespace benchfiles {

constexpr int kSphereSide = 511;

inline void PutU16(QByteArray &b, qsizetype at, unsigned value)
{
    b[at] = char(value & 0xFF);
    b[at + 1] = char((value >> 8) & 0xFF);
}

inline QByteArray SphereFile511()
{
    QByteArray file(256, '\0');
    std::memcpy(file.data(), ".rmp", 4);
    PutU16(file, 4, 1);
    file[6] = 1;
    PutU16(file, 17, 3);
    for (const QByteArray &s : {QByteArray("big.rts"), QByteArray(), QByteArray("theme.ogg")}) {
        QByteArray length(2, '\0');
        PutU16(length, 0, unsigned(s.size()));
        file += length + s;
    }
    QByteArray layer(32, '\0');
    PutU16(layer, 0, kSphereSide);
    PutU16(layer, 2, kSphereSide);
    PutU16(layer, 30, 4);
    file += layer + "Base";
    QByteArray tiles(qsizetype(kSphereSide) * kSphereSide * 2, '\0');
    for (qsizetype i = 0; i < tiles.size() / 2; ++i)
        PutU16(tiles, 2 * i, unsigned(i * 40503u) & 0xFFFF);
    return file + tiles;
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace benchfiles
