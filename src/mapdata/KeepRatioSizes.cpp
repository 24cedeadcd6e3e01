// The keep-ratio size list: the divisors of the entry count that leave both sides at least 8.
#include "mapdata/KeepRatioSizes.h"

namespace {
constexpr int kSmallestSide = 8;
}

std::vector<MapSize> KeepRatioSizes(qint64 entryCount)
{
    // Divisors come in pairs, width and height, one of them at most the square root: only those
    // are tried. The narrow sizes are found in order, their tall twins in reverse.
    std::vector<MapSize> narrow;
    std::vector<MapSize> wide;
    for (qint64 side = kSmallestSide; side * side <= entryCount; ++side) {
        if (entryCount % side != 0)
            continue;
        const qint64 other = entryCount / side;
        narrow.push_back({int(side), int(other)});
        if (other != side)
            wide.push_back({int(other), int(side)});
    }
    narrow.insert(narrow.end(), wide.rbegin(), wide.rend());
    return narrow;
}

std::vector<MapSize> KeepRatioSizesForBytes(qint64 byteLength, int bytesPerEntry)
{
    if (bytesPerEntry <= 0 || byteLength % bytesPerEntry != 0)
        return {};
    return KeepRatioSizes(byteLength / bytesPerEntry);
}

QString SizeItemText(MapSize size)
{
    return QStringLiteral("%1x%2").arg(size.width).arg(size.height);
}

std::optional<MapSize> ParseSizeItemText(const QString &text)
{
    const qsizetype cross = text.indexOf(QLatin1Char('x'));
    if (cross < 0)
        return std::nullopt;
    bool widthOk = false, heightOk = false;
    const int width = text.left(cross).toInt(&widthOk);
    const int height = text.mid(cross + 1).toInt(&heightOk);
    if (!widthOk || !heightOk)
        return std::nullopt;
    return MapSize{width, height};
}

int FindSizeItemByWidth(const std::vector<MapSize> &sizes, int targetWidth)
{
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].width == targetWidth)
            return int(i);
    return -1;
}
