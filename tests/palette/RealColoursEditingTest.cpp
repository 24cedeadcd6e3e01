// Editing in the console's colours: the tile set view shows the bank the palette list shows, the
// brush is taken from it, and after painting, a fill, palette painting, Change All Palettes and
// the undo of each the map view is what a whole render draws, the palette map tinting it; a mode
// switch keeps the palettes; the map's tip names a bank without colours; and a title screen in
// banks 13 and 14 shows as the reference draws it, its bytes as they were opened.
#include "app/Messages.h"
#include "palette/RealColoursWindow.h"
#include "mapdata/Captions.h"
#include "widgets/MouseCodes.h"

#include <QCheckBox>

using namespace testsupport;

namespace {

class RealColoursEditing : public RealColoursWindowTest {
protected:
    // The tile set, a map of every bank and mirroring, and files for banks 0 (the backdrop), 13
    // and 14; the others show the marker.
    void SetUp() override
    {
        RealColoursWindowTest::SetUp();
        load(writeIndexedTileSet(QStringLiteral("tiles.png"), true));
        ASSERT_TRUE(w().state.tileSet.isIndexed());
        openMap(MixedMap(30 * 20, 2, kSheetColumns * kSheetRows));
        place(writeJasc(QStringLiteral("bg.pal"), SeededColours(16, 1)), 13, SeededColours(16, 1));
        const QList<FiveBits> mon = {{31, 0, 0}, {0, 31, 0}, {0, 0, 31}, {16, 8, 4}, {1, 2, 3}};
        QList<QRgb> monColours;
        for (const FiveBits &c : mon)
            monColours << FromFiveBits(c);
        place(writeConsole(QStringLiteral("mon.gbapal"), mon), 14, monColours);
        place(writeJasc(QStringLiteral("backdrop.pal"), {qRgb(9, 9, 9)}), 0, {qRgb(9, 9, 9)});
    }

    // The map view is a whole render, which is the reference, and the palette map tints it.
    void expectDrawnWhole(const char *after)
    {
        SCOPED_TRACE(after);
        EXPECT_EQ(mapView(), wholeRender());
        EXPECT_EQ(mapView(), reference());
        EXPECT_TRUE(paletteMapTintsMapView());
    }

    void undo()
    {
        TriggerAnswering(Control<QAction>(w(), "mnuUndo"), MsgAnswer::Ok);
    }
};

TEST_F(RealColoursEditing, TheTileSetViewShowsTheListsBankAndTheBrushComesFromIt)
{
    for (int bank : {13, 14, 7, 0}) {
        SCOPED_TRACE(bank);
        showBank(bank);
        EXPECT_EQ(tileSetView(), tileSetReference(bank));
        // The selection and its preview show the selected tile as the view does.
        Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 3 + 2, 8 * 1 + 2));
        EXPECT_EQ(Control<PictureBox>(w(), "picSelected")->image().copy(0, 0, 8, 8),
                  tileSetReference(bank).copy(8 * 3, 8, 8, 8));
        const QImage &preview = Control<PictureBox>(w(), "picBig")->image();
        EXPECT_EQ(preview.pixel(6 * 5 + 1, 6 * 2 + 3), tileSetReference(bank).pixel(8 * 3 + 5, 8 + 2));
    }
    expectDrawnWhole("choosing banks");
}

TEST_F(RealColoursEditing, PaintingAndFillingDrawWhatAWholeRenderDraws)
{
    QCheckBox *flipH = Control<QCheckBox>(w(), "chkFlipH");
    QCheckBox *flipV = Control<QCheckBox>(w(), "chkFlipV");
    PictureBox *map = Control<PictureBox>(w(), "picTileMap");
    // Banks with colours and without (the marker's checks turn with a mirroring one way), each
    // mirroring, single tiles and a block mirrored as a whole.
    const struct {
        int bank;
        bool h, v, block;
        QPoint cell;
    } strokes[] = {
        {13, false, false, false, {1, 1}}, {14, true, false, false, {2, 1}}, {7, true, false, false, {3, 1}},
        {7, false, true, false, {4, 1}},   {7, true, true, false, {5, 1}},   {0, false, true, false, {6, 1}},
        {13, true, false, true, {8, 4}},   {5, false, true, true, {14, 9}},
    };
    for (const auto &s : strokes) {
        SCOPED_TRACE(testing::Message() << "bank " << s.bank << " h " << s.h << " v " << s.v << " block " << s.block);
        ClickButton(Control<QPushButton>(w(), "cmdResetSel"));
        showBank(s.bank);
        flipH->setChecked(s.h);
        flipV->setChecked(s.v);
        Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 2 + 1, 8 * 2 + 1));
        if (s.block) {
            ClickButton(Control<QPushButton>(w(), "cmdIncW"));
            ClickButton(Control<QPushButton>(w(), "cmdIncH"));
        }
        Click(map, QPoint(8 * s.cell.x() + 3, 8 * s.cell.y() + 3));
        expectDrawnWhole("painting");
    }
    undo();
    expectDrawnWhole("undoing a paint");

    // The middle button on the tile set fills the map with that tile, mirrored and in the bank.
    showBank(7);
    flipH->setChecked(true);
    flipV->setChecked(false);
    Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 5 + 1, 8 + 1), Qt::MiddleButton);
    expectDrawnWhole("the fill");
    undo();
    expectDrawnWhole("undoing the fill");
}

TEST_F(RealColoursEditing, WhateverChangesBanksRedrawsTheirCells)
{
    clickTab(2);
    PictureBox *palMap = Control<PictureBox>(w(), "picPalMap");
    showBank(14);
    Press(palMap, QPoint(8 * 4 + 1, 8 * 3 + 1));
    Move(palMap, QPoint(8 * 9 + 1, 8 * 3 + 1), Qt::LeftButton);
    Release(palMap, QPoint(8 * 9 + 1, 8 * 3 + 1));
    expectDrawnWhole("palette painting");
    clickTab(1);
    undo();
    expectDrawnWhole("undoing palette painting");

    const ByteBuffer before = w().state.mapData;
    const std::vector<MsgRequest> said = TriggerAnswering(Control<QAction>(w(), "mnuChangePal13"), MsgAnswer::Ok);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(w().state.mapData, before);
    expectDrawnWhole("Change All Palettes");
    undo();
    EXPECT_EQ(w().state.mapData, before);
    expectDrawnWhole("undoing Change All Palettes");
    TriggerAnswering(Control<QAction>(w(), "mnuRedo"), MsgAnswer::Ok);
    expectDrawnWhole("redoing Change All Palettes");
}

TEST_F(RealColoursEditing, AModeSwitchKeepsThePalettes)
{
    for (ColourMode mode : {ColourMode::Bpp8, ColourMode::Bpp8Text, ColourMode::Bpp4}) {
        SCOPED_TRACE(ModeName(mode).toStdString());
        useMode(mode);
        EXPECT_EQ(w().state.palettes.placed().size(), 3);
        EXPECT_TRUE(w().drawsRealColours());
        // In the 8-bit modes the view shows the tile set in the 256 colours, whatever the list.
        EXPECT_EQ(tileSetView(), tileSetReference(0));
        openMap(MixedMap(30 * 20, BytesPerEntry(mode), kSheetColumns * kSheetRows, 5));
        expectDrawnWhole("opening a map in the mode");
    }
}

TEST_F(RealColoursEditing, TheMapsTipNamesABankWithoutColours)
{
    PictureBox *map = Control<PictureBox>(w(), "picTileMap");
    const ByteBuffer &data = w().state.mapData;
    const auto bankAt = [&](int n) { return data[2 * n + 1] >> 4; };
    int without = -1, with = -1;
    for (int n = 0; n < 30 * 20; ++n) {
        const bool given = bankAt(n) == 0 || bankAt(n) == 13 || bankAt(n) == 14;
        int &found = given ? with : without;
        if (found < 0)
            found = n;
    }
    ASSERT_GE(without, 0);
    ASSERT_GE(with, 0);
    Move(map, QPoint(8 * (without % 30) + 4, 8 * (without / 30) + 4));
    EXPECT_EQ(map->toolTip(), Messages::BanksWithoutColours({bankAt(without)}));
    Move(map, QPoint(8 * (with % 30) + 4, 8 * (with / 30) + 4));
    EXPECT_EQ(map->toolTip(), QString());
    Move(map, QPoint(8 * (without % 30) + 4, 8 * (without / 30) + 4));
    Control<QAction>(w(), "mnuRealColours")->trigger();
    EXPECT_EQ(map->toolTip(), QString()) << "the tile set's own colours have no banks";
    Move(map, QPoint(8 * (without % 30) + 4, 8 * (without / 30) + 4));
    EXPECT_EQ(map->toolTip(), QString());
}

// A title screen in banks 13 and 14, as a disassembly keeps it: tiles numbered 0 to 15, a raw map,
// a JASC-PAL file for one bank and the console's colours for the other.
TEST_F(RealColoursWindowTest, ATitleScreenInBanks13And14ShowsAsTheConsoleShowsIt)
{
    load(writeIndexedTileSet(QStringLiteral("title.png"), true));
    ByteBuffer screen;
    for (int n = 0; n < 30 * 20; ++n) {
        const std::uint16_t e = EncodeMapEntry((n * 5) % 32, FlipCodeFor(n % 3 == 0, n % 5 == 0), n % 7 < 4 ? 13 : 14);
        screen.push_back(std::uint8_t(e & 0xFF));
        screen.push_back(std::uint8_t(e >> 8));
    }
    openMap(screen, QStringLiteral("title.raw"));
    place(writeJasc(QStringLiteral("title_bg.pal"), SeededColours(16, 4)), 13, SeededColours(16, 4));
    const QList<FiveBits> logo = {{0, 0, 0}, {31, 31, 31}, {31, 16, 0}, {10, 20, 30}, {3, 6, 9},  {30, 0, 15},
                                  {7, 7, 7}, {8, 16, 24},  {31, 0, 31}, {1, 1, 1},    {2, 4, 8},  {29, 28, 27},
                                  {5, 5, 5}, {6, 12, 18},  {9, 9, 9},   {20, 10, 0}};
    QList<QRgb> logoColours;
    for (const FiveBits &c : logo)
        logoColours << FromFiveBits(c);
    place(writeConsole(QStringLiteral("title_logo.gbapal"), logo), 14, logoColours);

    EXPECT_EQ(mapView(), reference());
    EXPECT_EQ(w().state.mapData, screen) << "the map's bytes are those opened";
}

} // namespace
