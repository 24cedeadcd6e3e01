// 8BPP Text, the third entry of the Mode menu: the 16-bit entries of 256-colour text backgrounds.
// Its switch and caption, the controls it offers, its tile limit and raw files, and painting,
// picking, mirroring and shifting with its entries.
#include "app/Messages.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "widgets/Panel.h"
#include "widgets/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <vector>

using namespace testsupport;

namespace {

// Checks the mode whose map cells take two bytes, as in 4BPP, but are painted with palette zero.
// The tests switch by the menu entry; those on painting, picking, files and shifting then load 320
// tiles, so that numbers above 255 come into play. EntryBytes builds the expected bytes of a cell
// and cellBytes cuts the actual ones out of the map buffer, so cells are compared without
// decoding. A switch returns the boxes it showed, and an empty list stands for a silent one.
bool allZero(const ByteBuffer &b)
{
    return std::all_of(b.begin(), b.end(), [](std::uint8_t v) { return v == 0; });
}

// Builds an entry as the map buffer holds it, low byte first. Tile 300 with flip "01" and palette
// 0 is 0x052C, so the bytes are 2C 05. The last digit of the flip text is the horizontal flip.
ByteBuffer EntryBytes(int tile, const char *flip, int palette)
{
    const std::uint16_t e = EncodeMapEntry(tile, QString::fromLatin1(flip), palette);
    return {std::uint8_t(e & 0xFF), std::uint8_t(e >> 8)};
}

class TextMode : public MapFileTest {
protected:
    std::vector<MsgRequest> choose(QAction *entry, MsgAnswer answer = MsgAnswer::Yes)
    {
        return TriggerAnswering(entry, answer);
    }

    // cmbPal, the two flip boxes, "Flip tiles only", Change All Palettes, From Sphere RMP file.
    std::vector<bool> modeControlsEnabled()
    {
        return {Control<QComboBox>(w(), "cmbPal")->isEnabled(),
                Control<QCheckBox>(w(), "chkFlipH")->isEnabled(),
                Control<QCheckBox>(w(), "chkFlipV")->isEnabled(),
                Control<QCheckBox>(w(), "chkFlipMulti")->isEnabled(),
                Control<QMenu>(w(), "mnuChangePals")->menuAction()->isEnabled(),
                Control<QAction>(w(), "mnuOpenTMRMP")->isEnabled()};
    }
    // In the order of modeControlsEnabled(): the three flip boxes are on, while the palette list,
    // the palette menu and the RMP entry are off.
    const std::vector<bool> textControls{false, true, true, true, false, false};

    // A tile set of 320 tiles, past 8BPP's 256, in text mode.
    void startInTextMode()
    {
        // The mode is switched before the tiles are loaded, since with a tile set in place the
        // switch would ask about clearing the map. A failed ASSERT leaves just this helper; the
        // calling test runs on.
        ASSERT_TRUE(choose(Control<QAction>(w(), "mnu8BPPText")).empty());
        loadTileSet(32, 10);
    }

    QByteArray cellBytes(int column, int row) const
    {
        // Cells lie row by row: with 30 columns, cell 4,2 is entry 64 and its bytes are 128 and
        // 129.
        const int n = row * window->mapWidth() + column;
        return QByteArray(reinterpret_cast<const char *>(window->state.mapData.data()) + 2 * n, 2);
    }
    static QByteArray asBytes(const ByteBuffer &b) { return QByteArray(reinterpret_cast<const char *>(b.data()), 2); }
};

TEST_F(TextMode, IsTheThirdModeEntryAndSwitchesWithoutATileSetSilently)
{
    QAction *entry = Control<QAction>(w(), "mnu8BPPText");
    EXPECT_EQ(entry->text(), QStringLiteral("8BPP Text (16-bit entries)"));
    EXPECT_EQ(Control<QMenu>(w(), "mnuChangeMode")->actions(),
              (QList<QAction *>{Control<QAction>(w(), "mnu4BPP"), Control<QAction>(w(), "mnu8BPP"), entry}));
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked());
    EXPECT_TRUE(entry->isEnabled());
    // Taken before the switch: without a tile set the switch leaves these states as they were, and
    // the sweep further down is what applies the mode's own.
    const std::vector<bool> before = modeControlsEnabled();

    // A mark in the map, so that the clearing can be seen; the size alone would not show it, as 30
    // x 20 cells of two bytes are 1200 bytes in 4BPP too.
    w().state.mapData[7] = 0x44;
    EXPECT_TRUE(choose(entry).empty());
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp8Text);
    EXPECT_TRUE(entry->isChecked());
    EXPECT_FALSE(Control<QAction>(w(), "mnu4BPP")->isChecked());
    EXPECT_FALSE(Control<QAction>(w(), "mnu8BPP")->isChecked());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("ORVEL [8BPP Text Mode]"));
    EXPECT_EQ(w().state.baseCaption, QStringLiteral("ORVEL [8BPP Text Mode]"));
    // Two bytes a cell, cleared at the old size; no palette map and no strip of palettes.
    EXPECT_EQ(w().state.mapData.size(), 1200u);
    EXPECT_TRUE(allZero(w().state.mapData));
    EXPECT_EQ(mapSize(), QSize(30, 20));
    EXPECT_TRUE(Control<TabStrip>(w(), "tabsMaps")->isHidden());
    EXPECT_TRUE(Control<Panel>(w(), "frmPalMap")->isHidden());
    EXPECT_EQ(Control<QWidget>(w(), "client")->height(), 472);
    EXPECT_EQ(modeControlsEnabled(), before);

    // Chosen again, nothing happens; a sweep off and on gives the mode's controls.
    EXPECT_TRUE(choose(entry).empty());
    w().SetControlsEnabled(false);
    w().SetControlsEnabled(true);
    EXPECT_EQ(modeControlsEnabled(), textControls);
}

TEST_F(TextMode, SwitchingWithATileSetAsksAsTheOtherModesDo)
{
    // From 4BPP with 1024 tiles and both flips: the plain question; the tile set stays.
    loadTileSet(32, 32);
    Control<QCheckBox>(w(), "chkFlipH")->setChecked(true);
    Control<QCheckBox>(w(), "chkFlipV")->setChecked(true);
    // Paints cell 1,1 with both flips, so that a kept map can be told from a cleared one.
    Click(Control<PictureBox>(w(), "picTileMap"), QPoint(9, 9));
    const ByteBuffer painted = w().state.mapData;
    std::vector<MsgRequest> asked = choose(Control<QAction>(w(), "mnu8BPPText"), MsgAnswer::No);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, Messages::ModeSwitchClearsMap().text);
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp4);
    EXPECT_EQ(w().state.mapData, painted);

    asked = choose(Control<QAction>(w(), "mnu8BPPText"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, Messages::ModeSwitchClearsMap().text);
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp8Text);
    EXPECT_EQ(Control<PictureBox>(w(), "picTileSet")->size(), QSize(256, 256));
    EXPECT_EQ(modeControlsEnabled(), textControls);
    EXPECT_TRUE(Control<QCheckBox>(w(), "chkFlipH")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(w(), "chkFlipV")->isChecked());
    EXPECT_TRUE(allZero(w().state.mapData));
    EXPECT_EQ(w().state.mapData.size(), 1200u);
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 1, 1, 0));

    // To 8BPP the tile set is too big, as it would be from 4BPP.
    asked = choose(Control<QAction>(w(), "mnu8BPP"), MsgAnswer::No);
    ASSERT_EQ(asked.size(), 1u);
    // One-byte entries can number 256 tiles and 1024 are loaded, so this is another question than
    // the plain one.
    EXPECT_EQ(asked[0].text, Messages::TileSetTooBigFor8Bpp().text);
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp8Text);

    // And back to 4BPP: the palette controls return.
    asked = choose(Control<QAction>(w(), "mnu4BPP"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp4);
    EXPECT_EQ(modeControlsEnabled(), std::vector<bool>(6, true));
    EXPECT_FALSE(Control<TabStrip>(w(), "tabsMaps")->isHidden());
    EXPECT_EQ(Control<QWidget>(w(), "client")->height(), 491);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("ORVEL [4BPP Mode]"));
}

TEST_F(TextMode, PaintingWritesFlipsAndPaletteZero)
{
    startInTextMode();
    EXPECT_EQ(modeControlsEnabled(), textControls);
    // Tile 300 lies past what one byte can number.
    Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 12 + 1, 8 * 9 + 1));
    // Column 12 of row 9 with 32 tiles to a row: 9 * 32 + 12 = 300, or 12C.
    ASSERT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 12C"));
    Control<QCheckBox>(w(), "chkFlipH")->setChecked(true);
    Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(5); // a palette left in the list is not painted
    Click(Control<PictureBox>(w(), "picTileMap"), QPoint(8 * 4 + 1, 8 * 2 + 1));
    EXPECT_EQ(cellBytes(4, 2), asBytes(EntryBytes(300, "01", 0)));
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 4, 2, 300, QStringLiteral("01")));

    // A block of two mirrored as a whole swaps its tiles; "Flip tiles only" keeps them in place.
    Click(Control<PictureBox>(w(), "picTileSet"), QPoint(1, 1));
    // Widens the block to tiles 0 and 1 while the horizontal flip is still on. Mirrored as a whole
    // it lands as 1, 0; with chkFlipMulti ticked it lands as 0, 1. Each tile is itself flipped in
    // both cases.
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    Click(Control<PictureBox>(w(), "picTileMap"), QPoint(1, 1));
    EXPECT_EQ(cellBytes(0, 0), asBytes(EntryBytes(1, "01", 0)));
    EXPECT_EQ(cellBytes(1, 0), asBytes(EntryBytes(0, "01", 0)));
    Control<QCheckBox>(w(), "chkFlipMulti")->setChecked(true);
    Click(Control<PictureBox>(w(), "picTileMap"), QPoint(1, 8 + 1));
    EXPECT_EQ(cellBytes(0, 1), asBytes(EntryBytes(0, "01", 0)));
    EXPECT_EQ(cellBytes(1, 1), asBytes(EntryBytes(1, "01", 0)));
    EXPECT_TRUE(viewShowsBuffer());

    // The middle button fills every cell with one 16-bit entry.
    Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 3 + 1, 1), Qt::MiddleButton);
    // The block was made two tiles wide above, yet the fill uses tile 3 alone. ASSERT stops at the
    // first wrong cell instead of reporting up to 600.
    for (int n = 0; n < 600; ++n)
        ASSERT_EQ(entryBytes(n), asBytes(EntryBytes(3, "01", 0))) << n;
}

TEST_F(TextMode, PickingTakesTileAndFlipsButNoPalette)
{
    startInTextMode();
    ByteBuffer map = MixedMap(600, 2, 320);
    const ByteBuffer picked = EntryBytes(290, "11", 9);
    // Overwrites column 7 of row 3 in a map 30 wide: entry 97, bytes 194 and 195. The size is
    // chosen below to match, as 600 entries first open as 8x75.
    std::copy(picked.begin(), picked.end(), map.begin() + 2 * (30 * 3 + 7));
    openMap(map);
    chooseSize(QStringLiteral("30x20"));
    EXPECT_TRUE(viewShowsBuffer());
    Click(Control<PictureBox>(w(), "picTileMap"), QPoint(8 * 7 + 1, 8 * 3 + 1), Qt::RightButton);
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 122"));
    EXPECT_TRUE(Control<QCheckBox>(w(), "chkFlipH")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(w(), "chkFlipV")->isChecked());
    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), 0);

    // The palette tools do nothing here.
    const ByteBuffer before = w().state.mapData;
    // Called directly, as the menu entry is off in this mode, and the click goes to a palette map
    // that is hidden. Neither way may write palette bits into the map.
    w().changeAllPalettes(3);
    Click(Control<PictureBox>(w(), "picPalMap"), QPoint(1, 1));
    EXPECT_EQ(w().state.mapData, before);
}

TEST_F(TextMode, RawFilesHaveTheLimitsAndSizesOf16BitEntries)
{
    startInTextMode();
    // 4096 bytes are 2048 entries, not 4096: the first size is 8x256.
    const ByteBuffer file = MixedMap(2048, 2, 320);
    openMap(file);
    EXPECT_EQ(mapSize(), QSize(8, 256));
    EXPECT_EQ(w().state.mapData, file);
    // Another shape for the same 2048 entries. The save below must still give back the bytes of
    // the opened file, so the chosen shape leaves no trace in it.
    chooseSize(QStringLiteral("64x32"));
    EXPECT_TRUE(viewShowsBuffer());
    const QString out = dir.filePath(QStringLiteral("out.raw"));
    {
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{out, 1}; });
        ScopedMsgResponder boxes([](const MsgRequest &) { return MsgAnswer::Ok; });
        Control<QAction>(w(), "mnuSaveTileMap")->trigger();
    }
    EXPECT_EQ(FileBytes(out), file);

    // Both lengths are odd, so they cannot be whole two-byte entries. 8193 is also one byte more
    // than the file of 4096 entries that is accepted at the end.
    for (const int length : {127, 8193}) {
        const std::vector<MsgRequest> shown = openRaw(writeRaw(ByteBuffer(std::size_t(length), 0), QStringLiteral("bad.raw")));
        ASSERT_EQ(shown.size(), 1u) << length;
        EXPECT_EQ(shown[0].text, Messages::RawMapWrongLength(QString()).text);
        EXPECT_EQ(shown[0].title, QStringLiteral("ORVEL [8BPP Text Mode]"));
    }
    EXPECT_EQ(w().state.mapData, file);
    EXPECT_TRUE(openRaw(writeRaw(MixedMap(4096, 2, 320), QStringLiteral("longest.raw"))).empty());
    EXPECT_EQ(mapSize(), QSize(8, 512));
}

TEST_F(TextMode, TilesPastTheTileSetAreAskedAboutAndARefusalKeepsTheMapInThisMode)
{
    startInTextMode();
    const ByteBuffer before = MixedMap(600, 2, 320);
    openMap(before);
    ByteBuffer map(2000, 0);
    const ByteBuffer far = EntryBytes(1000, "00", 0);
    // Byte 20 is the start of entry 10. Tile 1000 fits in the ten tile bits but lies past the last
    // loaded tile, 319, and this one entry is enough to bring the question.
    std::copy(far.begin(), far.end(), map.begin() + 20);
    std::vector<MsgRequest> shown;
    {
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) {
            return FileDialogAnswer{writeRaw(map), 1};
        });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return MsgAnswer::No;
        });
        Control<QAction>(w(), "mnuOpenTMRaw")->trigger();
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Messages::ReplaceMissingTiles().text);
    EXPECT_EQ(w().state.mapData, before);
    EXPECT_EQ(mapSize(), QSize(8, 75));
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp8Text);
    EXPECT_TRUE(Control<TabStrip>(w(), "tabsMaps")->isHidden());
    EXPECT_TRUE(viewShowsBuffer());
}

TEST_F(TextMode, ShiftingMovesWholeTwoByteEntries)
{
    startInTextMode();
    const ByteBuffer map = MixedMap(600, 2, 320);
    openMap(map);
    chooseSize(QStringLiteral("30x20"));
    ClickButton(Control<QPushButton>(w(), "cmdShiftTM0")); // up
    for (int column : {0, 5, 29}) {
        // Row 0 now holds the former row 1: column 5 comes from entry 35, bytes 70 and 71. The
        // former row 0 wraps round to row 19. A shift counted in bytes instead of entries would
        // move half a row and fail here.
        EXPECT_EQ(cellBytes(column, 0), QByteArray(reinterpret_cast<const char *>(map.data()) + 2 * (30 + column), 2));
        EXPECT_EQ(cellBytes(column, 19), QByteArray(reinterpret_cast<const char *>(map.data()) + 2 * column, 2));
    }
    EXPECT_TRUE(viewShowsBuffer());
}

} // namespace
