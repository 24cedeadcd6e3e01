// Captions, labels and list items built from numbers, at the edges of their digit counts.
#include "mapdata/Captions.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The rows sit where the form of a number changes. Tile numbers are hexadecimal in three digits,
// so 26 gives 01A; a palette is one hexadecimal digit followed by its decimal place counted from
// 1, so 10 gives A [11].
TEST(Captions, EachShowsItsNumbersAsTheWindowDoes)
{
    // Every caption is built while this table is initialised, before the first comparison. In the
    // palette menu rows the ampersand is part of the text: Qt menus take the character after it as
    // the shortcut key.
    const struct {
        QString got;
        const char *expected;
    } cases[] = {
        {WindowCaption(ColourMode::Bpp4), "ORVEL [4BPP Mode]"},
        {WindowCaption(ColourMode::Bpp8), "ORVEL [8BPP Mode]"},
        {WindowCaption(ColourMode::Bpp8Text), "ORVEL [8BPP Text Mode]"},
        {LoadingCaption(WindowCaption(ColourMode::Bpp8)), "ORVEL [8BPP Mode] - Loading..."},
        {VersionLabel(1, 1), "v1.1"},
        {VersionLabel(2, 10), "v2.10"},
        // Below 10 two digits, from 10 to 99 three with a leading zero, from 100 three.
        {TileSetCaption(0, 0), "TileSet (00,00)"},
        {TileSetCaption(5, 7), "TileSet (05,07)"},
        {TileSetCaption(10, 12), "TileSet (010,012)"},
        {TileSetCaption(123, 99), "TileSet (123,099)"},
        {TileNumberLabel(0), "No. 000"},
        {TileNumberLabel(26), "No. 01A"},
        {TileNumberLabel(255), "No. 0FF"},
        {TileNumberLabel(1023), "No. 3FF"},
        // Two digits; 100 and more keep their last two.
        {TileMapCellCaption(0, 0), "TileMap (00,00)"},
        {TileMapCellCaption(5, 12), "TileMap (05,12)"},
        {TileMapCellCaption(127, 99), "TileMap (27,99)"},
        {PaletteMapCellCaption(1, 2), "PaletteMap (01,02)"},
        {PaletteMapCellCaption(128, 3), "PaletteMap (28,03)"},
        {MapSizeCaption(30, 20), "TileMap (30x20)"},
        {MapSizeCaption(511, 8), "TileMap (511x8)"},
        {SizeListItem(8, 75), "8x75"},
        {SizeListItem(128, 511), "128x511"},
        {PaletteDigit(10), "A"},
        {PaletteListItem(0), "Pal 0 [01]"},
        {PaletteListItem(9), "Pal 9 [10]"},
        {PaletteListItem(10), "Pal A [11]"},
        {PaletteListItem(15), "Pal F [16]"},
        {PaletteMenuCaption(0), "Palette &0 [01]"},
        {PaletteMenuCaption(12), "Palette &C [13]"},
        {SelectedPaletteLabel(0), "Selected Pal: 0 [01]"},
        {SelectedPaletteLabel(15), "Selected Pal: F [16]"},
    };
    // A row that differs does not stop the loop, so one run reports all wrong captions. Rows have
    // no names; a failure is recognised by the two texts it prints.
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
}

} // namespace
