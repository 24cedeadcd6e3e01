// What each mode's entries hold, and which tile sets each mode can number, as the mode switch
// asks before keeping one.
#include "mapdata/ColourMode.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    std::int64_t width, height;
    bool fits4bpp, fits8bpp;
};

TEST(ColourMode, EachModeSaysWhatItsEntriesHold)
{
    struct Case {
        ColourMode mode;
        bool sixteenBit, flips, palettes;
        int bytes, tiles, shiftDepth;
    };
    const Case cases[] = {
        {ColourMode::Bpp4, true, true, true, 2, 1024, 4},
        {ColourMode::Bpp8, false, false, false, 1, 256, 8},
        // 256-colour text backgrounds: 4BPP's entries, whose palette bits the console ignores.
        {ColourMode::Bpp8Text, true, true, false, 2, 1024, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(HasSixteenBitEntries(c.mode), c.sixteenBit);
        EXPECT_EQ(HasFlips(c.mode), c.flips);
        EXPECT_EQ(HasPalettes(c.mode), c.palettes);
        EXPECT_EQ(BytesPerEntry(c.mode), c.bytes);
        EXPECT_EQ(MaxTiles(c.mode), c.tiles);
        EXPECT_EQ(ShiftDepth(c.mode), c.shiftDepth);
        EXPECT_TRUE(TileSetFitsMode(8 * 32, 8 * (c.tiles / 32), c.mode));
        EXPECT_FALSE(TileSetFitsMode(8 * 32, 8 * (c.tiles / 32 + 1), c.mode));
    }
}

TEST(TileSetFitsMode, TileCountAgainstEachModesLimit)
{
    const FitCase cases[] = {
        {128, 128, true, true},    // 256 tiles: exactly the 8BPP limit
        {128, 136, true, false},   // 272
        {8, 2056, true, false},    // 257 in one column
        {256, 256, true, false},   // 1024: exactly the 4BPP limit
        {256, 264, false, false},  // 1056
        {128, -136, true, false},  // a top-down bitmap of 272 tiles
        {-8, -2048, true, true},
        {0, 0, true, true},
        {0xFFFFFFF8ll, 0xFFFFFFF8ll, false, false}, // the largest PNG header, no overflow
        {INT64_MIN, INT64_MAX, false, false},
    };
    for (const FitCase &c : cases) {
        EXPECT_EQ(TileSetFitsMode(c.width, c.height, ColourMode::Bpp4), c.fits4bpp)
            << c.width << "x" << c.height;
        EXPECT_EQ(TileSetFitsMode(c.width, c.height, ColourMode::Bpp8), c.fits8bpp)
            << c.width << "x" << c.height;
    }
}

} // namespace
