#include "palette/PaletteStrip.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

// Each swatch written out by hand, apart from the code: the colour, and the eight rows of its
// digit as hexadecimal bytes, leftmost pixel in the top bit, a set bit black.
struct SwatchRow {
    QRgb colour;
    const char *rows;
};

const SwatchRow kExpected[kPaletteCount] = {
    {0xFFFFFF, "00 18 24 24 24 24 18 00"}, {0xFFFF00, "00 08 18 28 08 08 3E 00"},
    {0xFF0000, "00 18 24 24 08 10 3C 00"}, {0x00FF00, "00 3C 04 18 04 04 38 00"},
    {0x00FFFF, "00 40 48 48 7C 08 08 00"}, {0x0000FF, "00 3C 20 38 24 04 38 00"},
    {0xFF00FF, "00 1C 20 20 3C 22 1C 00"}, {0xE0E080, "00 7C 04 04 08 10 20 00"},
    {0x00E080, "00 38 44 38 44 44 38 00"}, {0x8080C0, "00 38 44 3C 04 04 38 00"},
    {0xE00080, "00 3C 24 24 3C 24 24 00"}, {0xE08040, "00 38 28 38 24 24 3C 00"},
    {0xC0C0C0, "00 1C 20 20 20 20 1C 00"}, {0x808040, "00 38 24 24 24 24 38 00"},
    {0x8000C0, "00 78 40 40 70 40 78 00"}, {0xE0A0C0, "00 3C 20 20 38 20 20 00"},
};

TEST(PaletteStrip, EveryPixelFollowsTheDigitTable)
{
    const QImage strip = PaletteStripImage();
    ASSERT_EQ(strip.format(), QImage::Format_RGB32);
    ASSERT_EQ(strip.size(), QSize(128, 8));
    for (int p = 0; p < kPaletteCount; ++p) {
        const QStringList rows = QString::fromLatin1(kExpected[p].rows).split(' ');
        ASSERT_EQ(rows.size(), 8);
        for (int y = 0; y < 8; ++y) {
            const int bits = rows[y].toInt(nullptr, 16);
            for (int x = 0; x < 8; ++x) {
                const bool black = bits & (0x80 >> x);
                const QRgb expected = 0xFF000000u | (black ? 0u : kExpected[p].colour);
                // The stored word, so a wrong alpha would show as well.
                const QRgb stored =
                    reinterpret_cast<const QRgb *>(strip.constScanLine(y))[8 * p + x];
                EXPECT_EQ(stored, expected) << "palette " << p << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(PaletteColour(p), 0xFF000000u | kExpected[p].colour);
    }
}

} // namespace
