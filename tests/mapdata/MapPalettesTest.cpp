#include "mapdata/MapPalettes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Entries with every mirror setting, tile numbers using all ten bits and every palette.
ByteBuffer MixedMap(int entries)
{
    ByteBuffer map;
    for (int i = 0; i < entries; ++i) {
        const std::uint32_t r = std::uint32_t(i) * 2654435761u;
        map.push_back(std::uint8_t(r >> 8));
        map.push_back(std::uint8_t(r >> 24));
    }
    return map;
}

TEST(MapPalettes, PaintingOneCellChangesExactlyOneByte)
{
    // A 6 x 4 map; cell (1, 2) is entry 13, its high byte at offset 27.
    ByteBuffer map = MixedMap(24);
    map[26] = 0x07;
    map[27] = 0xA3;
    const ByteBuffer before = map;

    ASSERT_TRUE(SetCellPalette(map, 1, 2, 6, 5));
    EXPECT_EQ(map[26], 0x07);
    EXPECT_EQ(map[27], 0x53);
    int changed = 0;
    for (std::size_t i = 0; i < map.size(); ++i)
        changed += map[i] != before[i];
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(CellPalette(map, 1, 2, 6), 5);

    // Palettes beyond 15 keep their low four bits, like every palette number the entry stores.
    ASSERT_TRUE(SetCellPalette(map, 1, 2, 6, 0x1C));
    EXPECT_EQ(map[27], 0xC3);
}

TEST(MapPalettes, ReadsThePaletteOfACellAndRefusesCellsOutsideTheMap)
{
    ByteBuffer map(2 * 6, 0);
    map[2 * 4 + 1] = 0xC4; // cell (1, 1) of a 3-wide map
    EXPECT_EQ(CellPalette(map, 1, 1, 3), 12);
    EXPECT_EQ(CellPalette(map, 0, 0, 3), 0);

    struct Cell {
        int column, row, width;
    } outside[] = {{-1, 0, 3}, {3, 0, 3}, {0, -1, 3}, {0, 2, 3}, {0, 0, 0}};
    for (const Cell &c : outside) {
        ByteBuffer copy = map;
        EXPECT_EQ(CellPalette(copy, c.column, c.row, c.width), -1) << c.column << "," << c.row;
        EXPECT_FALSE(SetCellPalette(copy, c.column, c.row, c.width, 9));
        EXPECT_EQ(copy, map);
    }
    // An entry cut in half by the end of the buffer has no palette to read or write.
    ByteBuffer odd = {0x01, 0x20, 0x05};
    EXPECT_EQ(CellPalette(odd, 1, 0, 2), -1);
    EXPECT_FALSE(SetCellPalette(odd, 1, 0, 2, 3));
    EXPECT_EQ(odd, (ByteBuffer{0x01, 0x20, 0x05}));
}

TEST(MapPalettes, ChangingAllPalettesKeepsEveryLowByteAndEveryMirrorBit)
{
    const ByteBuffer before = MixedMap(300);
    for (int palette : {0, 10, 15}) {
        ByteBuffer map = before;
        ASSERT_TRUE(ChangeAllPalettes(map, ColourMode::Bpp4, palette));
        ASSERT_EQ(map.size(), before.size());
        for (std::size_t i = 0; i < map.size(); i += 2) {
            ASSERT_EQ(map[i], before[i]) << "low byte of entry " << i / 2;
            ASSERT_EQ(map[i + 1] & 0x0F, before[i + 1] & 0x0F)
                << "mirror and tile bits of entry " << i / 2;
            ASSERT_EQ(map[i + 1] >> 4, palette) << "entry " << i / 2;
        }
    }
    ByteBuffer one = {0x05, 0xF4};
    ChangeAllPalettes(one, ColourMode::Bpp4, 10);
    EXPECT_EQ(one, (ByteBuffer{0x05, 0xA4}));
}

TEST(MapPalettes, ChangingAllPalettesLeavesEightBitMapsAndAHalfEntryAlone)
{
    const ByteBuffer before = MixedMap(50);
    ByteBuffer map = before;
    EXPECT_FALSE(ChangeAllPalettes(map, ColourMode::Bpp8, 7));
    EXPECT_EQ(map, before);

    ByteBuffer odd = {0x05, 0xF4, 0x33};
    EXPECT_TRUE(ChangeAllPalettes(odd, ColourMode::Bpp4, 1));
    EXPECT_EQ(odd, (ByteBuffer{0x05, 0x14, 0x33}));
}

} // namespace
