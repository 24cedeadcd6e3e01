// Switching between 4BPP and 8BPP through the Mode menu: the entry already checked, no tile set,
// a tile set that 8BPP can number and one it cannot, each answered Yes and No, and the way back.
#include "app/Messages.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"
#include "widgets/Panel.h"
#include "widgets/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <vector>

using namespace testsupport;

namespace {

// True for an empty buffer as well, so the size is checked separately where a map must have been
// cleared.
bool allZero(const ByteBuffer &b)
{
    return std::all_of(b.begin(), b.end(), [](std::uint8_t v) { return v == 0; });
}

bool sameBox(const MsgRequest &a, const MsgRequest &b)
{
    return a.text == b.text && a.buttons == b.buttons && a.icon == b.icon && a.title == b.title;
}

// Compares whole QRgb values, alpha included, and stops at the first difference. An image without
// pixels passes.
bool filledWith(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

// A switch is judged by the boxes it raised, the map bytes and the state of the controls. The
// map's size tells the mode: 30 by 20 cells take 1200 bytes in 4BPP, two a cell, and 600 in 8BPP,
// one a cell.
class ModeSwitch : public WindowTest {
protected:
    frmMain &w() { return *window; }

    // Triggers a Mode menu entry, answering every box with answer; returns the boxes shown.
    std::vector<MsgRequest> choose(QAction *entry, MsgAnswer answer = MsgAnswer::Yes)
    {
        return TriggerAnswering(entry, answer);
    }

    // cmbPal, the flip boxes, "Flip tiles only", Change All Palettes and the Sphere import.
    std::vector<bool> fourBppOnlyEnabled()
    {
        // The order is fixed so that two readings, or a reading and six equal flags, can be
        // compared as a whole.
        return {Control<QComboBox>(w(), "cmbPal")->isEnabled(),
                Control<QCheckBox>(w(), "chkFlipH")->isEnabled(),
                Control<QCheckBox>(w(), "chkFlipV")->isEnabled(),
                Control<QCheckBox>(w(), "chkFlipMulti")->isEnabled(),
                Control<QMenu>(w(), "mnuChangePals")->menuAction()->isEnabled(),
                Control<QAction>(w(), "mnuOpenTMRMP")->isEnabled()};
    }

    // A painted cell, both flips, a palette and the PaletteMap tab: what a switch must clear or
    // a refused one keep.
    void dirtyEverything()
    {
        // Picks tile 5 in the top row and paints it in cell (3, 2), which the tests later look at
        // in the picture.
        Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 5 + 1, 1));
        Click(Control<PictureBox>(w(), "picTileMap"), QPoint(8 * 3 + 1, 8 * 2 + 1));
        // The flips and the palette belong to 4BPP; an 8BPP window gets only the painted cell and
        // the second tab.
        if (w().colourMode() == ColourMode::Bpp4) {
            Control<QCheckBox>(w(), "chkFlipH")->setChecked(true);
            Control<QCheckBox>(w(), "chkFlipV")->setChecked(true);
            Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(6);
        }
        // Works on the hidden strip of 8BPP as well, since the tab is set from code.
        Control<TabStrip>(w(), "tabsMaps")->setSelectedTab(2);
        // Makes sure the click has painted, as clearing an empty map would prove nothing. A
        // failure leaves this helper only, not the test that called it.
        ASSERT_FALSE(allZero(w().state.mapData));
    }

    // A tile set of 1024 tiles stored top-down: its header gives the height as -256.
    QString writeTopDownBitmap()
    {
        const QString path = writeImage(TileSheet(32, 32), QStringLiteral("topdown.bmp"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qint32 height = -256;
        // A BMP file has 14 bytes of file header, and the height stands 8 bytes into the header
        // after it, at 22. Only the sign changes: the rows stay put, so the picture is read upside
        // down, which does not matter for a tile count.
        std::memcpy(bytes.data() + 22, &height, 4);
        // Reading has left the position at the end; without going back, the patched bytes would be
        // appended to the old ones.
        file.seek(0);
        file.write(bytes);
        return path;
    }
};

TEST_F(ModeSwitch, TheCheckedModeDoesNothingAtAll)
{
    for (ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8}) {
        SCOPED_TRACE(int(mode));
        freshWindow();
        if (mode == ColourMode::Bpp8) {
            // Without a tile set this switch asks nothing, so the loop gets its 8BPP window with
            // no box to answer.
            EXPECT_TRUE(choose(Control<QAction>(w(), "mnu8BPP")).empty());
        }
        // 256 tiles are the most that one-byte entries can number, so the set fits either mode.
        loadTileSet(16, 16);
        dirtyEverything();
        const ByteBuffer before = w().state.mapData;
        const QString caption = w().windowTitle();

        QAction *checked = mode == ColourMode::Bpp4 ? Control<QAction>(w(), "mnu4BPP")
            : Control<QAction>(w(), "mnu8BPP");
        EXPECT_TRUE(choose(checked).empty());
        // A real switch with a tile set brings the first tab to the front even when refused, so
        // the second tab still being selected shows that the command stopped before that.
        EXPECT_EQ(Control<TabStrip>(w(), "tabsMaps")->selectedTab(), 2);
        EXPECT_EQ(w().state.mapData, before);
        EXPECT_EQ(w().colourMode(), mode);
        EXPECT_EQ(Control<QAction>(w(), "mnu4BPP")->isChecked(), mode == ColourMode::Bpp4);
        EXPECT_EQ(Control<QAction>(w(), "mnu8BPP")->isChecked(), mode == ColourMode::Bpp8);
        EXPECT_EQ(w().windowTitle(), caption);
    }
}

TEST_F(ModeSwitch, WithoutATileSetNothingIsAskedAndTheSixControlsAreLeftAlone)
{
    // One byte that is not zero, so that the zeros expected below come from the switch and not
    // from a new map.
    w().state.mapData[5] = 0x44;
    const std::vector<bool> six = fourBppOnlyEnabled();

    EXPECT_TRUE(choose(Control<QAction>(w(), "mnu8BPP")).empty());
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp8);
    EXPECT_EQ(w().state.mapData.size(), 600u);
    EXPECT_TRUE(allZero(w().state.mapData));
    EXPECT_EQ(w().mapWidth(), 30);
    EXPECT_EQ(w().mapHeight(), 20);
    // Compared with the state before, not with fixed values: without a tile set the switch must
    // not touch them.
    EXPECT_EQ(fourBppOnlyEnabled(), six);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("ORVEL [8BPP Mode]"));
    EXPECT_EQ(w().state.baseCaption, QStringLiteral("ORVEL [8BPP Mode]"));
    EXPECT_TRUE(Control<TabStrip>(w(), "tabsMaps")->isHidden());
    // 19 pixels less than the 491 of 4BPP, as the tab strip is hidden.
    EXPECT_EQ(Control<QWidget>(w(), "client")->height(), 472);
    EXPECT_TRUE(Control<Panel>(w(), "frmPalMap")->isHidden());
    EXPECT_FALSE(Control<Panel>(w(), "frmPalMap")->isEnabled());
    EXPECT_TRUE(Control<QAction>(w(), "mnu8BPP")->isChecked());
    EXPECT_FALSE(Control<QAction>(w(), "mnu4BPP")->isChecked());

    w().state.mapData[5] = 0x44;
    EXPECT_TRUE(choose(Control<QAction>(w(), "mnu4BPP")).empty());
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp4);
    EXPECT_EQ(w().state.mapData.size(), 1200u);
    EXPECT_TRUE(allZero(w().state.mapData));
    EXPECT_EQ(fourBppOnlyEnabled(), six);
    EXPECT_EQ(w().state.baseCaption, QStringLiteral("ORVEL [4BPP Mode]"));
    EXPECT_FALSE(Control<TabStrip>(w(), "tabsMaps")->isHidden());
    EXPECT_EQ(Control<QWidget>(w(), "client")->height(), 491);
    EXPECT_EQ(Control<TabStrip>(w(), "tabsMaps")->selectedTab(), 1);
    // Still the no-tile-set state: the palette map drawn by the clear must not bring back the
    // menus a tile set makes usable.
    for (QMenu *menu : {Control<QMenu>(w(), "mnuOpenTileMap"), Control<QMenu>(w(), "mnuChangeSize"),
                        Control<QMenu>(w(), "mnuShiftOptions"), Control<QMenu>(w(), "mnuExtraTools")})
        EXPECT_FALSE(menu->menuAction()->isEnabled()) << menu->objectName().toStdString();
}

TEST_F(ModeSwitch, To8BppWithATileSetAsksAndDropsOneItCannotNumber)
{
    struct Case {
        const char *name;
        int tilesWide, tilesHigh; // 0: the top-down bitmap of 1024 tiles
        MsgAnswer answer;
        bool tooBig;
    };
    // The sets lie on both sides of what one byte can number, 0 to 255. The top-down one guards
    // the count itself: taken from the signed height it would be 32 * -32 = -1024 and pass as
    // small enough.
    const Case cases[] = {
        {"256 tiles, Yes", 16, 16, MsgAnswer::Yes, false},
        {"256 tiles, No", 16, 16, MsgAnswer::No, false},
        {"1024 tiles, Yes", 32, 32, MsgAnswer::Yes, true},
        {"1024 tiles, No", 32, 32, MsgAnswer::No, true},
        {"1024 tiles top-down, Yes", 0, 0, MsgAnswer::Yes, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        if (c.tilesWide == 0) {
            loadTileSet(writeTopDownBitmap());
            ASSERT_EQ(Control<PictureBox>(w(), "picTileSet")->size(), QSize(256, 256));
        } else {
            loadTileSet(c.tilesWide, c.tilesHigh);
        }
        dirtyEverything();
        if (c.tooBig) {
            // Moves both bars off 0, towards their negative ends, so that the 0 expected after the
            // set is dropped is a real reset.
            Control<ScrollBar>(w(), "VTSScroll")->setValue(-3);
            Control<ScrollBar>(w(), "HTSScroll")->setValue(-2);
        }
        const ByteBuffer before = w().state.mapData;
        const QString tileSetPath = w().state.tileSetPath;
        const QImage tileSet = Control<PictureBox>(w(), "picTileSet")->image();

        const std::vector<MsgRequest> asked = choose(Control<QAction>(w(), "mnu8BPP"), c.answer);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(sameBox(asked[0], c.tooBig ? Messages::TileSetTooBigFor8Bpp() : Messages::ModeSwitchClearsMap()))
            << asked[0].text.toStdString();
        // The map view is in front before the question, whatever the answer.
        EXPECT_EQ(Control<TabStrip>(w(), "tabsMaps")->selectedTab(), 1);
        EXPECT_EQ(w().state.lastAnswer, c.answer);

        // A refused switch changes nothing but the tab: map, tile set, flips and title are as
        // before.
        if (c.answer == MsgAnswer::No) {
            EXPECT_EQ(w().colourMode(), ColourMode::Bpp4);
            EXPECT_EQ(w().state.mapData, before);
            EXPECT_EQ(w().state.tileSetPath, tileSetPath);
            EXPECT_EQ(Control<PictureBox>(w(), "picTileSet")->image(), tileSet);
            EXPECT_EQ(fourBppOnlyEnabled(), std::vector<bool>(6, true));
            EXPECT_TRUE(Control<QCheckBox>(w(), "chkFlipH")->isChecked());
            EXPECT_TRUE(Control<QCheckBox>(w(), "chkFlipV")->isChecked());
            EXPECT_EQ(w().windowTitle(), QStringLiteral("ORVEL [4BPP Mode]"));
            continue;
        }

        EXPECT_EQ(w().colourMode(), ColourMode::Bpp8);
        EXPECT_EQ(w().state.mapData.size(), 600u);
        EXPECT_TRUE(allZero(w().state.mapData));
        EXPECT_EQ(fourBppOnlyEnabled(), std::vector<bool>(6, false));
        EXPECT_FALSE(Control<QCheckBox>(w(), "chkFlipH")->isChecked());
        EXPECT_FALSE(Control<QCheckBox>(w(), "chkFlipV")->isChecked());
        // The palette was 6 and the brush was on tile 5; both are back at their first entry.
        EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), 0);
        EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 000"));
        EXPECT_EQ(w().windowTitle(), QStringLiteral("ORVEL [8BPP Mode]"));
        EXPECT_EQ(w().state.baseCaption, QStringLiteral("ORVEL [8BPP Mode]"));
        EXPECT_TRUE(Control<TabStrip>(w(), "tabsMaps")->isHidden());
        EXPECT_EQ(Control<QWidget>(w(), "client")->height(), 472);

        // The tile set fits, so file and picture stay and the map alone is emptied; cell (3, 2) is
        // drawn again with tile 0 in place of tile 5.
        if (!c.tooBig) {
            EXPECT_EQ(w().state.tileSetPath, tileSetPath);
            EXPECT_EQ(Control<PictureBox>(w(), "picTileSet")->image(), tileSet);
            EXPECT_TRUE(Control<QPushButton>(w(), "cmdIncW")->isEnabled());
            EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 3, 2, 0));
            continue;
        }
        // Dropped: the no-tile-set state with an empty 128 x 128 view and no scroll bars.
        EXPECT_TRUE(w().state.tileSetPath.isEmpty());
        EXPECT_EQ(Control<PictureBox>(w(), "picTileSet")->size(), QSize(128, 128));
        EXPECT_TRUE(filledWith(Control<PictureBox>(w(), "picTileSet")->image(),
                               Control<PictureBox>(w(), "picTileSet")->backColor().rgb()));
        for (ScrollBar *bar : {Control<ScrollBar>(w(), "VTSScroll"), Control<ScrollBar>(w(), "HTSScroll")}) {
            EXPECT_TRUE(bar->isHidden());
            EXPECT_FALSE(bar->isEnabled());
            EXPECT_EQ(bar->value(), 0);
        }
        EXPECT_FALSE(Control<Panel>(w(), "frmTileSet")->isEnabled());
        EXPECT_FALSE(Control<QAction>(w(), "mnuAbout")->isEnabled());
        EXPECT_FALSE(Control<QAction>(w(), "mnuSaveTileMap")->isEnabled());
        // Opening a tile set is the way out of this state, so its entry stays usable while the two
        // above do not.
        EXPECT_TRUE(Control<QAction>(w(), "mnuOpenTileSet")->isEnabled());
        // The cleared map shows the empty tile set's blank tile.
        EXPECT_TRUE(filledWith(Control<PictureBox>(w(), "picTileMap")->image().copy(0, 0, 240, 160),
                               Control<PictureBox>(w(), "picTileSet")->backColor().rgb()));
    }
}

TEST_F(ModeSwitch, BackTo4BppWithATileSetAsksOnceAndGivesTheControlsBack)
{
    // With 256 tiles the set survives the switch to 8BPP, so a tile set is loaded in both
    // directions.
    loadTileSet(16, 16);
    ASSERT_EQ(choose(Control<QAction>(w(), "mnu8BPP")).size(), 1u);
    // In 8BPP this selects the second tab and paints one byte of the map, but touches no flip or
    // palette.
    dirtyEverything();
    const ByteBuffer before = w().state.mapData;
    ASSERT_EQ(before.size(), 600u);

    std::vector<MsgRequest> asked = choose(Control<QAction>(w(), "mnu4BPP"), MsgAnswer::No);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(sameBox(asked[0], Messages::ModeSwitchClearsMap()));
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp8);
    EXPECT_EQ(w().state.mapData, before);
    // A refusal leaves 8BPP and its six disabled controls as they were, yet the first tab has come
    // to the front.
    EXPECT_EQ(fourBppOnlyEnabled(), std::vector<bool>(6, false));
    EXPECT_EQ(Control<TabStrip>(w(), "tabsMaps")->selectedTab(), 1);

    asked = choose(Control<QAction>(w(), "mnu4BPP"), MsgAnswer::Yes);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(sameBox(asked[0], Messages::ModeSwitchClearsMap()));
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp4);
    EXPECT_EQ(w().state.mapData.size(), 1200u);
    EXPECT_TRUE(allZero(w().state.mapData));
    // Unlike the switch without a tile set, this one enables the six controls again; the flip
    // boxes come back unchecked.
    EXPECT_EQ(fourBppOnlyEnabled(), std::vector<bool>(6, true));
    EXPECT_FALSE(Control<QCheckBox>(w(), "chkFlipH")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(w(), "chkFlipV")->isChecked());
    EXPECT_FALSE(Control<TabStrip>(w(), "tabsMaps")->isHidden());
    EXPECT_EQ(Control<QWidget>(w(), "client")->height(), 491);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("ORVEL [4BPP Mode]"));
    EXPECT_EQ(w().state.baseCaption, QStringLiteral("ORVEL [4BPP Mode]"));
    // Tile 0 in the painted cell shows that the picture was redrawn, not only the bytes cleared.
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 3, 2, 0));
}

} // namespace
