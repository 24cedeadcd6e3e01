// The import's texts, each from the record a refusal or an import leaves.
#include "import/ImportMessages.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The texts are tested from records filled in by hand, so no picture is read or imported. This
// helper sets the fields that the tile-listing refusals share, and a test sets further fields
// itself where a text needs them. The expected strings are exact, so any change of wording has to
// be made here too.
ImportRefusal Refusal(ImportFault fault, QList<TilePlace> tiles = {}, int more = 0)
{
    ImportRefusal refusal;
    refusal.fault = fault;
    refusal.tiles = tiles;
    refusal.moreTiles = more;
    return refusal;
}

TEST(ImportMessages, RefusalsNameTheSizeAndTheTilesAtFault)
{
    PictureRead small;
    small.verdict = PictureVerdict::BadSize;
    small.size = {60, 64};
    // The copy's verdict and size are both replaced: 1024 x 512 pixels are 128 x 64 = 8192 tiles.
    PictureRead large = small;
    large.verdict = PictureVerdict::TooManyTiles;
    large.size = {1024, 512};
    ImportRefusal tiles = Refusal(ImportFault::Tiles);
    // 1000 loaded and 30 new tiles make 1030, over the limit of 1024. The text quotes count,
    // loaded and limit, but not written.
    tiles.count = 30;
    tiles.loaded = 1000;
    tiles.written = 1040;
    tiles.limit = 1024;

    const std::pair<QString, QString> cases[] = {
        {PictureRefusalReason(small), "The picture is 60 x 64 pixels: its sides must be multiples of 8 and at least 64 pixels."},
        {PictureRefusalReason(large),
         "The picture is 1024 x 512 pixels, 8192 tiles: a picture may hold at most 4096 tiles (512 x 512 pixels)."},
        {ImportRefusalReason(Refusal(ImportFault::TileColours, {{8, 0, 16}, {0, 8, 20}})),
         "These tiles have more than 15 colours besides colour 0: 8, 0 (16 colours); 0, 8 (20 colours)."},
        {ImportRefusalReason(Refusal(ImportFault::Banks, {{8, 0, 0}}, 4)),
         "Its colours need more than 16 palette banks; the colours of these tiles are left over: 8, 0; and 4 more."},
        {ImportRefusalReason(Refusal(ImportFault::TwoBanks, {{8, 0, 0}, {16, 24, 0}})),
         "These tiles have colours of two palette banks: 8, 0; 16, 24."},
        {ImportRefusalReason(tiles),
         "It has 30 unique tiles besides the 1000 already loaded, more than the 1024 a tile set may hold."},
        {ImportRefusalReason(Refusal(ImportFault::NotIndexed)),
         "Its colour numbers cannot be kept: it is not an indexed picture."},
        {ImportRefusalHeading(QStringLiteral("title.png")), "Could not import \"title.png\":"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(text, expected);
    // A record without a fault gives no text, so an empty reason can stand for no refusal.
    EXPECT_TRUE(ImportRefusalReason(ImportRefusal{}).isEmpty());
}

TEST(ImportMessages, TheSummaryCountsBanksOnlyWhereTheModeHasThem)
{
    ImportResult result;
    result.newTiles = 312;
    result.bankCount = 5;
    result.colourCount = 61;
    EXPECT_EQ(ImportSummary(result), QStringLiteral("312 tiles, 5 banks, 61 colours"));
    // Only the mode changes and bankCount is still 5, so the banks are dropped because of the
    // mode, not because the count is zero.
    result.mode = ColourMode::Bpp8Text;
    EXPECT_EQ(ImportSummary(result), QStringLiteral("312 tiles, 61 colours"));
}

} // namespace
