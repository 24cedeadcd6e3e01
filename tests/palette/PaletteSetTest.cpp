// Placed palette files: their labels, and the colours and banks they give, later over earlier.
#include "palette/PaletteSet.h"

#include <gtest/gtest.h>

namespace {

// Places made-up palettes in a PaletteSet and checks their labels, the merged colours and the mask
// of banks that got a colour. Red carries the seed of a file, green and blue the index within it,
// so a merged colour tells which file it came from and from which place there.
QList<QRgb> Colours(int count, int seed)
{
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i)
        colours.append(qRgb(seed, i, 255 - i));
    return colours;
}

TEST(PaletteSet, LabelsNameTheBanksAndTheFile)
{
    // A label runs to the bank of the last colour, even a partly filled one: 33 colours from bank
    // 2 put one colour in bank 4, while 32 stop at the end of bank 3.
    const struct {
        int bank;
        int colours;
        const char *path;
        const char *label;
    } cases[] = {
        {13, 16, "/art/title/box_art_mon.pal", "Pal D [14]: box_art_mon.pal"},
        {13, 1, "box_art_mon.pal", "Pal D [14]: box_art_mon.pal"},
        {2, 48, "graphics/palette.pal", "Pal 2 [03] - Pal 4 [05]: palette.pal"},
        {2, 33, "palette.pal", "Pal 2 [03] - Pal 4 [05]: palette.pal"},
        {2, 32, "palette.pal", "Pal 2 [03] - Pal 3 [04]: palette.pal"},
        {0, 256, "C:/x/all.gbapal", "Pal 0 [01] - Pal F [16]: all.gbapal"},
        {15, 16, "last.bin", "Pal F [16]: last.bin"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlacedPaletteLabel({QString::fromLatin1(c.path), c.bank, Colours(c.colours, 0)}),
                  QString::fromLatin1(c.label))
            << c.label;
}

TEST(PaletteSet, LaterFilesWinAndBanksAreGivenByAnyColour)
{
    PaletteSet set;
    set.place({QStringLiteral("a.pal"), 13, Colours(32, 1)}); // banks 13 and 14
    set.place({QStringLiteral("b.pal"), 14, Colours(3, 2)});  // over the start of bank 14
    set.place({QStringLiteral("c.pal"), 0, Colours(1, 3)});   // the backdrop alone
    set.place({QStringLiteral("bad.pal"), 16, Colours(1, 4)}); // no bank 16: nothing placed
    // A file without colours is not placed either, so it gets no label and bank 3 stays out of the
    // mask.
    set.place({QStringLiteral("empty.pal"), 3, {}});
    ASSERT_EQ(set.placed().size(), 3);
    EXPECT_EQ(set.labels(), (QList<QString>{QStringLiteral("Pal D [14] - Pal E [15]: a.pal"),
                                            QStringLiteral("Pal E [15]: b.pal"), QStringLiteral("Pal 0 [01]: c.pal")}));

    const PaletteColours colours = set.colours();
    EXPECT_EQ(colours.givenBanks, (1u << 0) | (1u << 13) | (1u << 14));
    // Bank 14 starts at 224: b.pal covers 224 to 226 and a.pal shows again from 227 to 239. The
    // narrower range is tested first because it lies inside the wider one.
    for (int c = 0; c < kPaletteColours; ++c) {
        QRgb want = 0xFF000000u;
        if (c == 0)
            want = qRgb(3, 0, 255);
        else if (c >= 224 && c < 227)
            want = qRgb(2, c - 224, 255 - (c - 224));
        else if (c >= 208 && c < 240)
            want = qRgb(1, c - 208, 255 - (c - 208));
        ASSERT_EQ(colours.colours[std::size_t(c)], want) << c;
    }

    // Bank 13 loses its only file, but b.pal still gives bank 14.
    set.removeAt(0);
    // Two files are left, so index 7 is out of range and must change nothing.
    set.removeAt(7);
    EXPECT_EQ(set.colours().givenBanks, (1u << 0) | (1u << 14));
    EXPECT_EQ(set.colours().colours[208], 0xFF000000u);
    set.clear();
    EXPECT_TRUE(set.isEmpty());
    EXPECT_EQ(set.colours().givenBanks, 0);
}

TEST(PaletteSet, ColoursPastTheLastBankAreDropped)
{
    PaletteSet set;
    // Bank 15 has room for 16 of the 20 colours; the other four must not wrap round into bank 0.
    set.place({QStringLiteral("long.pal"), 15, Colours(20, 5)});
    ASSERT_EQ(set.placed().size(), 1);
    EXPECT_EQ(set.placed()[0].colours.size(), 16);
    EXPECT_EQ(set.colours().givenBanks, 1u << 15);
}

} // namespace
