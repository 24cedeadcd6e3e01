#pragma once
// Small image files built byte by byte: headers with chosen fields, and a GIF encoder (Qt can
// read GIF but not write it).
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QFile>
#include <QRgb>
#include <QString>
#include <initializer_list>

namespace testsupport {

// The file Qt writes for image in format ("PNG", "BMP"), as bytes; empty when it cannot.
inline QByteArray SavedImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v & 0xFF));
    return out;
}

inline QByteArray Padded(QByteArray bytes, int size)
{
    bytes.resize(std::max<int>(size, int(bytes.size())), '\0');
    return bytes;
}

inline void PutLE(QByteArray &b, int at, quint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        b[at + i] = char((value >> (8 * i)) & 0xFF);
}

inline void PutBE(QByteArray &b, int at, quint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        b[at + i] = char((value >> (8 * (count - 1 - i))) & 0xFF);
}

inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A 24-bit bitmap whose pixel (x, y), counted from the top, is colour(x, y). A top-down one stores
// its rows from the top and says so with a negative height; Qt writes only bottom-up ones.
template <class ColourOf>
QByteArray Bitmap24(int width, int height, bool topDown, ColourOf colour)
{
    const int rowBytes = (width * 3 + 3) & ~3;
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLE(b, 2, quint32(54 + rowBytes * height), 4);
    PutLE(b, 10, 54, 4);
    PutLE(b, 14, 40, 4);
    PutLE(b, 18, quint32(width), 4);
    PutLE(b, 22, topDown ? quint32(-height) : quint32(height), 4);
    PutLE(b, 26, 1, 2);
    PutLE(b, 28, 24, 2);
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        QByteArray line(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour(x, y);
            line[3 * x] = char(qBlue(c));
            line[3 * x + 1] = char(qGreen(c));
            line[3 * x + 2] = char(qRed(c));
        }
        b += line;
    }
    return b;
}

// GIF palette entry i.
inline QRgb GifColour(int i)
{
    return qRgb(i, 255 - i, (i * 7) & 0xFF);
}

// An 8-bit GIF whose pixel (x, y) is palette entry index(x, y). Every pixel is sent as a literal
// right after a clear code, so the code width stays 9 bits and no string table is needed.
template <class IndexOf>
QByteArray GifImage(int width, int height, IndexOf index)
{
    QByteArray gif("GIF89a");
    QByteArray screen(7, '\0');
    PutLE(screen, 0, quint32(width), 2);
    PutLE(screen, 2, quint32(height), 2);
    screen[4] = char(0xF7); // global table of 256 entries
    gif += screen;
    for (int i = 0; i < 256; ++i) {
        const QRgb c = GifColour(i);
        gif += char(qRed(c));
        gif += char(qGreen(c));
        gif += char(qBlue(c));
    }
    QByteArray descriptor(10, '\0');
    descriptor[0] = ',';
    PutLE(descriptor, 5, quint32(width), 2);
    PutLE(descriptor, 7, quint32(height), 2);
    gif += descriptor;
    gif += char(8); // minimum code size

    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += 9;
        while (bitCount >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            put(256);
            put(index(x, y) & 0xFF);
        }
    put(257);
    if (bitCount > 0)
        data += char(bits & 0xFF);
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif += char(block.size());
        gif += block;
    }
    gif += char(0);
    gif += ';';
    return gif;
}

} // namespace testsupport
