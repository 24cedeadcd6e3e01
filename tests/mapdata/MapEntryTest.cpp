/*
 * Checks the 16-bit map entry from both sides, as a value built from tile, flip and palette and as
 * two bytes in a buffer, low byte first. Encoding and decoding are each held to fixed bytes, and
 * the decode test also encodes its result again, so the two must agree on one layout. The buffer
 * test goes through WriteEntry and then ReadEntry on the same data, in both colour modes,
 * including entries the buffer does not fully hold.
 */
#include "mapdata/MapEntry.h"

#include <gtest/gtest.h>

namespace {

struct EntryRow {
    int tile;
    const char *flip;
    int palette;
    std::uint8_t low, high;
};

class EncodeEntry : public ::testing::TestWithParam<EntryRow> {};

TEST_P(EncodeEntry, StoresTheConsoleBytes)
{
    const EntryRow row = GetParam();
    const std::uint16_t value = EncodeMapEntry(row.tile, QString::fromLatin1(row.flip), row.palette);
    EXPECT_EQ(value & 0xFF, row.low);
    EXPECT_EQ(value >> 8, row.high);
}

// The high byte is the palette in its top four bits, the flips in bits 3 and 2, and tile bits 9
// and 8 at the bottom: tile 0x123, "11", palette 10 gives 0xA0 + 0x0C + 0x01 = 0xAD. Tile numbers
// wrap at ten bits, so 1025 is stored as 1, and an empty flip string means no flip.
INSTANTIATE_TEST_SUITE_P(
    Table, EncodeEntry,
    ::testing::Values(EntryRow{564, "00", 1, 0x34, 0x12}, EntryRow{1023, "11", 15, 0xFF, 0xFF},
                      EntryRow{0x123, "11", 10, 0x23, 0xAD}, EntryRow{5, "01", 15, 0x05, 0xF4},
                      EntryRow{5, "10", 0, 0x05, 0x08}, EntryRow{1024, "00", 0, 0x00, 0x00},
                      EntryRow{1025, "00", 0, 0x01, 0x00}, EntryRow{7, "", 0, 0x07, 0x00}));

TEST(DecodeEntry, SplitsTileFlipAndPalette)
{
    struct Row {
        std::uint8_t low, high;
        int tile;
        const char *flip;
        int palette;
    } rows[] = {{0x00, 0x0C, 0, "11", 0},  {0x05, 0xF4, 5, "01", 15}, {0xFF, 0xFF, 1023, "11", 15},
                {0x34, 0x12, 564, "00", 1}, {0x00, 0x88, 0, "10", 8}};
    for (const Row &r : rows) {
        const MapEntry e = DecodeMapEntry(r.low, r.high);
        // The casts make a failure print numbers, since a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(e.tileNumber, r.tile) << int(r.low) << " " << int(r.high);
        EXPECT_EQ(e.flip, QString::fromLatin1(r.flip));
        EXPECT_EQ(e.palette, r.palette);
        // Decoding and encoding again gives the same bytes.
        EXPECT_EQ(EncodeMapEntry(e.tileNumber, e.flip, e.palette), r.low | (r.high << 8));
    }
}

TEST(EntryHelpers, PaletteOffsetAndFlipNumbers)
{
    EXPECT_EQ(SetEntryPalette(0xF4, 3), 0x34);
    EXPECT_EQ(SetEntryPalette(0x0C, 15), 0xFC);
    // Row 2 of a 30-wide map starts at entry 60, so column 5 is entry 65, which is byte 130 at two
    // bytes per entry.
    EXPECT_EQ(EntryOffset(5, 2, 30, 2), 130);
    EXPECT_EQ(EntryOffset(5, 2, 30, 1), 65);
    EXPECT_EQ(flipNumber(QStringLiteral("00")), 0);
    EXPECT_EQ(flipNumber(QStringLiteral("01")), 1);
    // The flip code is read as decimal digits, not as binary, so "10" is 10 and not 2.
    EXPECT_EQ(flipNumber(QStringLiteral("10")), 10);
    EXPECT_EQ(flipNumber(QStringLiteral("11")), 11);
    EXPECT_EQ(flipNumber(QString()), 0);
    EXPECT_EQ(FlipCodeFor(true, false), QStringLiteral("01"));
    EXPECT_EQ(FlipCodeFor(false, true), QStringLiteral("10"));
}

TEST(EntryInBuffer, ReadsAndWritesTheConsoleBytesAndNothingOutside)
{
    struct Row {
        ColourMode mode;
        std::size_t size, n;
        std::uint16_t written;
        bool inside;
        ByteBuffer after; // the buffer, first filled with 0xEE, after the write
    } rows[] = {
        {ColourMode::Bpp4, 6, 1, 0x12AD, true, {0xEE, 0xEE, 0xAD, 0x12, 0xEE, 0xEE}},
        {ColourMode::Bpp4, 6, 2, 0xF401, true, {0xEE, 0xEE, 0xEE, 0xEE, 0x01, 0xF4}},
        // The last entry of an odd-length buffer has only its low byte: it counts as outside.
        {ColourMode::Bpp4, 5, 2, 0x0001, false, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {ColourMode::Bpp4, 4, 7, 0x0001, false, {0xEE, 0xEE, 0xEE, 0xEE}},
        // 8BPP keeps the low byte only.
        {ColourMode::Bpp8, 3, 2, 0x01C8, true, {0xEE, 0xEE, 0xC8}},
        {ColourMode::Bpp8, 3, 3, 0x00C8, false, {0xEE, 0xEE, 0xEE}},
        {ColourMode::Bpp8, 0, 0, 0x0005, false, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << (r.mode == ColourMode::Bpp4 ? "4BPP" : "8BPP") << " size "
                                        << r.size << " entry " << r.n);
        ByteBuffer data(r.size, 0xEE);
        EXPECT_EQ(WriteEntry(data, r.n, r.written, r.mode), r.inside);
        EXPECT_EQ(data, r.after);
        const std::uint16_t kept = r.mode == ColourMode::Bpp8 ? r.written & 0xFF : r.written;
        // The refused cases still hold 0xEE, so a result of 0 shows that nothing was read from the
        // buffer.
        EXPECT_EQ(ReadEntry(data, r.n, r.mode), r.inside ? kept : 0);
    }
}

} // namespace
