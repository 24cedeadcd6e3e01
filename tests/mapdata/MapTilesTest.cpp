// The tiles a map names, when another tile set may take the current one's place under it, and the
// entries whose tile the tile set lacks.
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

TEST(MapTiles, EntriesBeyondTheTileCountAreFoundAndZeroedWithTheirFlipsAndPalette)
{
    struct Case {
        const char *name;
        ByteBuffer map;
        ColourMode mode;
        qint64 tileCount;
        ByteBuffer replaced; // the map once they are replaced
        std::size_t count;
    };
    const Case cases[] = {
        {"all within", Map4({0, 0xFC3F}), ColourMode::Bpp4, 64, Map4({0, 0xFC3F}), 0},
        // A tile number equal to the count is drawn blank without a question.
        {"at the count", Map4({64}), ColourMode::Bpp4, 64, Map4({64}), 0},
        {"one past it, flips and palette go too", Map4({7, 0xFC41, 0x3005}), ColourMode::Bpp4, 64,
         Map4({7, 0, 0x3005}), 1},
        {"the palette bits are no tile", Map4({0xF000}), ColourMode::Bpp4, 0, Map4({0xF000}), 0},
        {"no tile set: every tile but 0", Map4({0, 1, 1023}), ColourMode::Bpp4, 0, Map4({0, 0, 0}), 2},
        {"8BPP Text has 16-bit entries", Map4({300, 320}), ColourMode::Bpp8Text, 300,
         Map4({300, 0}), 1},
        // 8BPP entries are never questioned, however far they lie.
        {"8BPP", ByteBuffer{0, 200, 255}, ColourMode::Bpp8, 16, ByteBuffer{0, 200, 255}, 0},
        {"an odd last byte is no entry", ByteBuffer{1, 0, 99}, ColourMode::Bpp4, 0, ByteBuffer{0, 0, 99}, 1},
        {"no entries", ByteBuffer{}, ColourMode::Bpp4, 0, ByteBuffer{}, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NamesTilesBeyond(c.map, c.mode, c.tileCount), c.count > 0) << c.name;
        ByteBuffer map = c.map;
        EXPECT_EQ(ReplaceTilesBeyond(map, c.mode, c.tileCount), c.count) << c.name;
        EXPECT_EQ(map, c.replaced) << c.name;
    }
}

} // namespace
