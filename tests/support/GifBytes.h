#pragma once
// GIF files with real LZW data (a string table that grows, code widths from the minimum to 12
// bits, a full table cleared or kept), for the colour number reader's tests and fuzz seeds.
#include "support/ImageBytes.h"

#include <QByteArray>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace testsupport {

struct GifLayout {
    int tableBits = 8;          // a table of 2^tableBits entries GifColour(0), GifColour(1), ...
    bool localTable = false;    // the image's own table instead of the global one
    bool interlaced = false;
    bool clearWhenFull = true;  // else the full table is kept and codes stay 12 bits wide
    QByteArray beforeImage{};   // blocks between the header and the image (extensions)
    int left = 0;               // the image's place on the screen
    int top = 0;
    int screenWidth = 0;        // 0: the image's own size
    int screenHeight = 0;
};

template <class IndexOf>
QByteArray LzwGif(int width, int height, IndexOf index, const GifLayout &layout = {})
{
    const int entries = 1 << layout.tableBits;
    QByteArray table;
    for (int i = 0; i < entries; ++i) {
        const QRgb c = GifColour(i);
        table += Bytes({qRed(c), qGreen(c), qBlue(c)});
    }
    const char tableFlags = char(0x80 | (layout.tableBits - 1));

    QByteArray gif("GIF89a");
    QByteArray screen(7, '\0');
    PutLE(screen, 0, quint32(layout.screenWidth ? layout.screenWidth : width), 2);
    PutLE(screen, 2, quint32(layout.screenHeight ? layout.screenHeight : height), 2);
    screen[4] = layout.localTable ? char(0) : tableFlags;
    gif += screen;
    if (!layout.localTable)
        gif += table;
    gif += layout.beforeImage;
    QByteArray descriptor(10, '\0');
    descriptor[0] = ',';
    PutLE(descriptor, 1, quint32(layout.left), 2);
    PutLE(descriptor, 3, quint32(layout.top), 2);
    PutLE(descriptor, 5, quint32(width), 2);
    PutLE(descriptor, 7, quint32(height), 2);
    descriptor[9] = char((layout.localTable ? tableFlags : 0) | (layout.interlaced ? 0x40 : 0));
    gif += descriptor;
    if (layout.localTable)
        gif += table;

    std::vector<int> rows;
    if (layout.interlaced) {
        for (const auto &[start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
            for (int y = start; y < height; y += step)
                rows.push_back(y);
    } else {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
    }
    std::vector<int> pixels;
    for (int y : rows)
        for (int x = 0; x < width; ++x)
            pixels.push_back(index(x, y) & (entries - 1));

    const int minimumBits = layout.tableBits < 2 ? 2 : layout.tableBits;
    const int clear = 1 << minimumBits;
    QByteArray data;
    std::uint32_t bits = 0;
    int bitCount = 0;
    auto put = [&](int code, int codeBits) {
        bits |= std::uint32_t(code) << bitCount;
        bitCount += codeBits;
        while (bitCount >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    std::unordered_map<std::uint32_t, int> strings;
    int codeBits = minimumBits + 1;
    int next = clear + 2;
    put(clear, codeBits);
    int current = pixels.empty() ? 0 : pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const std::uint32_t key = (std::uint32_t(current) << 8) | std::uint32_t(pixels[i]);
        const auto found = strings.find(key);
        if (found != strings.end()) {
            current = found->second;
            continue;
        }
        put(current, codeBits);
        if (next < 4096) {
            strings[key] = next++;
            // The reader makes each entry one code later than the writer, so it widens its codes
            // one code later too.
            if (next > (1 << codeBits) && codeBits < 12)
                ++codeBits;
        } else if (layout.clearWhenFull) {
            put(clear, codeBits);
            strings.clear();
            next = clear + 2;
            codeBits = minimumBits + 1;
        }
        current = pixels[i];
    }
    put(current, codeBits);
    if (next == (1 << codeBits) && codeBits < 12)
        ++codeBits; // the reader's entry for the last code widens the end code
    put(clear + 1, codeBits);
    if (bitCount > 0)
        data += char(bits & 0xFF);

    gif += char(minimumBits);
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
