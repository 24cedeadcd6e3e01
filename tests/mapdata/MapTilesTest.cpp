// The tiles a map names, and when another tile set may take the current one's place under it.
#include "mapdata/MapEntry.h"
#include "mapdata/MapTiles.h"

#include <gtest/gtest.h>

namespace {

ByteBuffer Map4(std::initializer_list<std::uint16_t> entries)
{
    ByteBuffer map;
    for (std::uint16_t e : entries) {
        map.push_back(std::uint8_t(e & 0xFF));
        map.push_back(std::uint8_t(e >> 8));
    }
    return map;
}

TEST(MapTiles, HighestTileNumberIgnoresFlipsAndPalettes)
{
    EXPECT_EQ(HighestTileNumber({}, ColourMode::Bpp4), -1);
    EXPECT_EQ(HighestTileNumber(Map4({3, 0xFC05, 1023}), ColourMode::Bpp4), 1023);
    EXPECT_EQ(HighestTileNumber(Map4({3, 0xFC05}), ColourMode::Bpp4), 5) << "palette 15, both flips, tile 5";
    EXPECT_EQ(HighestTileNumber(ByteBuffer{1, 255, 7}, ColourMode::Bpp8), 255);
    EXPECT_EQ(HighestTileNumber(ByteBuffer{1, 2, 3}, ColourMode::Bpp4), 513) << "0x0201; the odd byte is no entry";
}

TEST(MapTiles, ANewTileSetFitsWhenItHoldsEveryTileTheOldOneShowed)
{
    struct Case {
        const char *name;
        ByteBuffer map;
        ColourMode mode;
        qint64 current, next;
        bool fits;
        int highestTile;
    };
    const Case cases[] = {
        {"same size", Map4({0, 63}), ColourMode::Bpp4, 64, 64, true, -1},
        {"larger", Map4({0, 63}), ColourMode::Bpp4, 64, 128, true, -1},
        {"smaller, still holding the highest", Map4({0, 31}), ColourMode::Bpp4, 64, 32, true, -1},
        {"one tile short", Map4({0, 32}), ColourMode::Bpp4, 64, 32, false, 32},
        {"flips and palette do not count", Map4({0xFC1F}), ColourMode::Bpp4, 64, 32, true, -1},
        // The renderer draws tile number == count blank without asking; beyond it, it asks.
        {"4BPP: an entry at the old count, as many tiles", Map4({64}), ColourMode::Bpp4, 64, 64, true, -1},
        {"4BPP: an entry at the old count, fewer tiles", Map4({64}), ColourMode::Bpp4, 64, 63, false, 64},
        // 8BPP entries beyond the tile set are drawn blank and never asked about.
        {"8BPP: tiles the old one could not show", ByteBuffer{0, 200}, ColourMode::Bpp8, 16, 16, true, -1},
        {"8BPP: fewer tiles than it showed", ByteBuffer{0, 12, 200}, ColourMode::Bpp8, 16, 8, false, 12},
        {"8BPP: only blank cells beyond the new count", ByteBuffer{0, 7, 200}, ColourMode::Bpp8, 16, 8, true, -1},
        {"8BPP: more than enough", ByteBuffer{0, 15}, ColourMode::Bpp8, 16, 256, true, -1},
        {"no entries", ByteBuffer{}, ColourMode::Bpp4, 64, 0, true, -1},
    };
    for (const Case &c : cases) {
        const TileSetFit fit = CheckTileSetFitsMap(c.map, c.mode, c.current, c.next);
        EXPECT_EQ(fit.fits, c.fits) << c.name;
        if (!c.fits) {
            EXPECT_EQ(fit.highestTile, c.highestTile) << c.name;
        }
    }
}

} // namespace
