// Redrawing the map view from the buffer in the window: the replace-or-cancel question, the
// palette list, the tab strip and the size display.
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "widgets/Panel.h"
#include "widgets/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <vector>

using namespace testsupport;

namespace {

// Writes entries straight into the window's map buffer, has the window redraw from it, and checks
// the picture, the buffer and the controls afterwards. setEntry prepares single cells, and render
// runs the redraw while it answers message boxes and collects them, so a test can tell both
// whether a question came and what the answer did. In 4BPP a tile number above the tile count
// raises one question for the whole map: Yes zeroes the offending entries, No zeroes the entire
// map. In 8BPP nothing is asked.
class RenderTileMap : public MapFileTest {
protected:
    void setEntry(int n, int tile, const char *flip, int palette)
    {
        // Packs an entry of two bytes, low byte first, so it does not suit an 8BPP buffer. Only
        // the buffer changes here; the picture follows when render is called.
        const std::uint16_t e = EncodeMapEntry(tile, QString::fromLatin1(flip), palette);
        w().state.mapData[2 * n] = std::uint8_t(e & 0xFF);
        w().state.mapData[2 * n + 1] = std::uint8_t(e >> 8);
    }
    // Renders in 4BPP, answering every question with answer; returns the questions asked.
    std::vector<MsgRequest> render(MsgAnswer answer, ColourMode mode = ColourMode::Bpp4)
    {
        std::vector<MsgRequest> asked;
        // Declared after the list it fills through a reference, so it is destroyed first and never
        // outlives that list.
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            asked.push_back(r);
            return answer;
        });
        w().RenderTileMap(mode);
        return asked;
    }
};

TEST_F(RenderTileMap, DrawsEveryCellWithItsFlipsAndEndsOnTheLastPalette)
{
    loadTileSet(8, 8); // 64 tiles
    Control<QCheckBox>(w(), "chkFlipH")->setChecked(true);
    setEntry(0, 9, "01", 2);
    setEntry(1, 10, "11", 4);
    // The set holds tiles 0 to 63, so 64 equals the tile count without exceeding it and raises no
    // question. Entry 31 is cell (1, 1), whose pixel (11, 11) is compared with the background
    // below.
    setEntry(31, 64, "10", 1); // no tile picture, but not above the count: drawn empty
    setEntry(599, 63, "10", 7);
    // The answer would be No, which clears the map, so the entries survive only because nothing is
    // asked.
    EXPECT_TRUE(render(MsgAnswer::No).empty());
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 0, 0, 9, QStringLiteral("01")));
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 1, 0, 10, QStringLiteral("11")));
    EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->image().pixel(8 + 3, 8 + 3),
              Control<PictureBox>(w(), "picTileMap")->backColor().rgb());
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 29, 19, 63, QStringLiteral("10")));
    // Entry 599 is the last cell, (29, 19), and carries palette 7, which the list ends up showing.
    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), 7);
    EXPECT_TRUE(Control<TabStrip>(w(), "tabsMaps")->isVisible());
    // Unlike the palette, the flip choice is left alone: the last entry has "10", yet the box and
    // the code keep what was set before the redraw.
    EXPECT_TRUE(Control<QCheckBox>(w(), "chkFlipH")->isChecked());
    EXPECT_EQ(w().state.flipCode, QStringLiteral("01"));
}

TEST_F(RenderTileMap, OneQuestionForAllOutOfRangeTilesYesReplacesThem)
{
    loadTileSet(8, 8);
    // 65 is the lowest number that counts as out of range with 64 tiles; 1023 is the highest that
    // ten bits can hold.
    setEntry(3, 65, "11", 5);
    setEntry(40, 1023, "00", 9);
    setEntry(41, 12, "00", 3);
    setEntry(599, 100, "01", 6);
    const auto asked = render(MsgAnswer::Yes);
    // Three entries are out of range, but one answer covers them all. The assertion also guards
    // the access to asked[0].
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text,
              QStringLiteral("The TileMap is refering to a Tile No. > amount of tiles in the TileSet.\r\n"
                             "Do you want to replace this with the first tile?\r\n"
                             "(If not, the loading will be canceled.)"));
    EXPECT_EQ(asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked[0].icon, MsgIcon::Information);
    EXPECT_EQ(asked[0].title, QStringLiteral("INFO"));
    for (int n : {3, 40, 599}) {
        // The whole entry is zeroed, not just the tile number: entry 3 loses its flips and palette
        // 5 as well.
        EXPECT_EQ(entryBytes(n), QByteArray(2, '\0')) << n;
        EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), n % 30, n / 30, 0)) << n;
    }
    // Entry 41 is cell (11, 1), right beside the replaced entry 40; its valid tile 12 must remain.
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 11, 1, 12));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), 0); // the last entry was replaced
}

TEST_F(RenderTileMap, NoClearsTheWholeMap)
{
    loadTileSet(8, 8);
    // Entries 0 and 8 are valid and only entry 7 is out of range, yet No clears the valid ones
    // too, and the view shows tile 0 in their place.
    setEntry(0, 5, "00", 1);
    setEntry(7, 70, "00", 1);
    setEntry(8, 6, "00", 1);
    ASSERT_EQ(render(MsgAnswer::No).size(), 1u);
    EXPECT_EQ(w().state.mapData, ByteBuffer(1200, 0));
    for (int n : {0, 7, 8, 599})
        EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), n % 30, n / 30, 0)) << n;
}

TEST_F(RenderTileMap, In8BppTilesAreBytesNeverQuestionedAndTheTabsHide)
{
    useMode(ColourMode::Bpp8);
    loadTileSet(8, 8);
    w().state.mapData[0] = 63;
    w().state.mapData[1] = 200; // no such tile: drawn empty, never asked
    // Picks an index other than 0, so that a reset of the list would show. The entries carry no
    // palette, so the redraw has none to select.
    Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(4);
    EXPECT_TRUE(render(MsgAnswer::No, ColourMode::Bpp8).empty());
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 0, 0, 63));
    EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->image().pixel(8 + 2, 2),
              Control<PictureBox>(w(), "picTileMap")->backColor().rgb());
    // The number without a tile also stays in the buffer; it is drawn empty but not replaced.
    EXPECT_EQ(w().state.mapData[1], 200);
    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), 4);
    EXPECT_FALSE(Control<TabStrip>(w(), "tabsMaps")->isVisible());
}

TEST_F(RenderTileMap, SizeDisplayFollowsTheMap)
{
    loadTileSet(8, 8);
    struct Case {
        int w, h, hFarEnd, vFarEnd;
        const char *caption;
    };
    // The far end is the 30 by 20 visible cells less the map size, and 0 when the map fits: 30 -
    // 64 = -34 and 20 - 64 = -44. A map of 20x30 scrolls only vertically, by 20 - 30 = -10.
    for (const Case &c : {Case{64, 64, -34, -44, "TileMap (64x64)"}, Case{20, 30, 0, -10, "TileMap (20x30)"},
                          Case{30, 20, 0, 0, "TileMap (30x20)"}}) {
        SCOPED_TRACE(c.caption);
        // Two bytes per cell. The maps of 20x30 and 30x20 both take 1200 bytes, so the length
        // alone cannot tell them apart and the size is chosen explicitly.
        openMap(ByteBuffer(std::size_t(2 * c.w * c.h), 0));
        chooseSize(QStringLiteral("%1x%2").arg(c.w).arg(c.h));
        EXPECT_TRUE(render(MsgAnswer::No).empty());
        EXPECT_EQ(Control<Panel>(w(), "frmSize")->title(), QString::fromLatin1(c.caption));
        EXPECT_EQ(Control<QLineEdit>(w(), "txtTMW")->text(), QString::number(c.w));
        EXPECT_EQ(Control<QLineEdit>(w(), "txtTMH")->text(), QString::number(c.h));
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(Control<ScrollBar>(w(), QStringLiteral("HMapScroll%1").arg(k))->farEnd(), c.hFarEnd);
            EXPECT_EQ(Control<ScrollBar>(w(), QStringLiteral("VMapScroll%1").arg(k))->farEnd(), c.vFarEnd);
            // A bar without a range is disabled, so both bars of a direction must be enabled
            // exactly when their far end is not 0.
            EXPECT_EQ(Control<ScrollBar>(w(), QStringLiteral("HMapScroll%1").arg(k))->isEnabled(), c.hFarEnd != 0);
            EXPECT_EQ(Control<ScrollBar>(w(), QStringLiteral("VMapScroll%1").arg(k))->isEnabled(), c.vFarEnd != 0);
        }
    }
}

} // namespace
