// The record of the map and the tile set against what the window shows of it: after every kind of
// change (an open, a resize, a shift, a mode switch, undo and redo, the screenblock option, a tile
// set reload) the views, the size display, the Mode marks and the option show the record.
#include "mapdata/Captions.h"
#include "mapview/MapRenderer.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "widgets/Panel.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>

using namespace testsupport;

namespace {

// Drives one window through a chain of edits and, after each, compares the window's state with
// what its widgets hold. The helper takes its expected sizes, images, texts and check marks from
// that state, so it finds a widget that lags behind but not a state that is itself wrong; the test
// adds the expected map size for that. The steps share one window and one tile set file, so each
// starts from what the earlier ones left and their order matters.
class EditorRecord : public MapFileTest {
protected:
    // Every place the window shows the record, held against it.
    void expectWidgetsShowTheRecord()
    {
        const EditorState &s = w().state;
        const QSize pixels(8 * s.mapSize.width, 8 * s.mapSize.height);
        EXPECT_EQ(w().mapSize(), s.mapSize);
        // The cast comes first so that the product is taken in size_t. At 63 by 17 cells of two
        // bytes in 4BPP this is 2142 bytes.
        EXPECT_EQ(s.mapData.size(),
                  std::size_t(s.mapSize.width) * s.mapSize.height * BytesPerEntry(s.colourMode));
        EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->size(), pixels);
        EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->image().size(), pixels);
        EXPECT_EQ(Control<PictureBox>(w(), "picPalMap")->size(), pixels);
        // The boxes take two digits; a side past 64 shows as 64.
        EXPECT_EQ(Control<QLineEdit>(w(), "txtTMW")->text(), QString::number(std::min(s.mapSize.width, 64)));
        EXPECT_EQ(Control<QLineEdit>(w(), "txtTMH")->text(), QString::number(std::min(s.mapSize.height, 64)));
        // The caption is given the sides uncapped: a map of 8 by 256 has 64 in the height box but
        // 256 here.
        EXPECT_EQ(Control<Panel>(w(), "frmSize")->title(), MapSizeCaption(s.mapSize.width, s.mapSize.height));
        // The map view is the map drawn from the record's tile set.
        QImage drawn(pixels, QImage::Format_RGB32);
        // The record is const here, so the renderer works on a copy of the entries.
        ByteBuffer entries = s.mapData;
        RenderMapImage(drawn, entries, s.colourMode, s.tileSet,
                       Control<PictureBox>(w(), "picTileMap")->backColor().rgb(), {});
        // QImage equality compares the format too, hence the conversion.
        EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->image().convertToFormat(QImage::Format_RGB32), drawn);

        EXPECT_EQ(Control<QAction>(w(), "mnu4BPP")->isChecked(), s.colourMode == ColourMode::Bpp4);
        EXPECT_EQ(Control<QAction>(w(), "mnu8BPP")->isChecked(), s.colourMode == ColourMode::Bpp8);
        EXPECT_EQ(Control<QAction>(w(), "mnu8BPPText")->isChecked(), s.colourMode == ColourMode::Bpp8Text);
        EXPECT_EQ(w().windowTitle(), WindowCaption(s.colourMode));
        EXPECT_EQ(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked(), s.screenblockOrder);

        EXPECT_EQ(Control<PictureBox>(w(), "picTileSet")->image(), s.tileSet.picture);
        // Only whole 8 by 8 tiles count: a sheet of 128 by 64 pixels gives 16 * 8 = 128.
        EXPECT_EQ(s.tileSet.tileCount,
                  qint64(s.tileSet.picture.width() / 8) * (s.tileSet.picture.height() / 8));
    }

    // Path of the sheet on disk, kept so that the reload step can overwrite the file the window
    // has loaded.
    QString tiles;
};

TEST_F(EditorRecord, EveryWriterKeepsTheWidgetsInStep)
{
    tiles = writeImage(TileSheet(16, 8), QStringLiteral("tiles.png"));
    loadTileSet(tiles);
    expectWidgetsShowTheRecord();

    struct Step {
        const char *name;
        std::function<void()> run;
        MapSize expected;
    };
    // The first undo takes back the shift, which leaves 63 by 17, and the second the added row; a
    // step put between them could change what they undo.
    const Step steps[] = {
        {"raw map opened", [&] { openMap(MixedMap(32 * 32, 2, 128)); }, {8, 128}},
        {"size chosen in the list", [&] { chooseSize(QStringLiteral("64x16")); }, {64, 16}},
        {"one column less", [&] { ClickButton(Control<QPushButton>(w(), "cmdWLess")); }, {63, 16}},
        {"one row more", [&] { ClickButton(Control<QPushButton>(w(), "cmdHMore")); }, {63, 17}},
        {"shifted down", [&] { ClickButton(Control<QPushButton>(w(), "cmdShiftTM1")); }, {63, 17}},
        {"undone", [&] { Control<QAction>(w(), "mnuUndo")->trigger(); }, {63, 17}},
        {"undone again: the row goes", [&] { Control<QAction>(w(), "mnuUndo")->trigger(); }, {63, 16}},
        {"redone: the row is back", [&] { Control<QAction>(w(), "mnuRedo")->trigger(); }, {63, 17}},
        {"screenblock order ticked", [&] { Control<QAction>(w(), "mnuScreenblockOrder")->trigger(); }, {63, 17}},
        {"tile set reloaded with other pixels",
         [&] {
             // Turned half round, the sheet keeps its size and tile count, so only the pixels can
             // show that the reload happened.
             ASSERT_TRUE(TileSheet(16, 8).mirrored(true, true).save(tiles));
             Control<QAction>(w(), "mnuReloadTileSet")->trigger();
         },
         {63, 17}},
        {"8BPP", [&] { TriggerAnswering(Control<QAction>(w(), "mnu8BPP"), MsgAnswer::Yes); }, {63, 17}},
        {"8BPP map opened", [&] { openMap(MixedMap(64 * 32, 1, 128)); }, {8, 256}},
        {"screenblock order cleared", [&] { Control<QAction>(w(), "mnuScreenblockOrder")->trigger(); }, {8, 256}},
        {"8BPP Text", [&] { TriggerAnswering(Control<QAction>(w(), "mnu8BPPText"), MsgAnswer::Yes); }, {8, 256}},
        {"4BPP", [&] { TriggerAnswering(Control<QAction>(w(), "mnu4BPP"), MsgAnswer::Yes); }, {8, 256}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        // Checked against the table, since the record and the widgets could agree on a wrong size.
        EXPECT_EQ(w().mapSize(), step.expected);
        expectWidgetsShowTheRecord();
    }
    // The reloaded pixels must outlast the later mode switches and the second map.
    EXPECT_EQ(w().state.tileSet.picture, TileSheet(16, 8).mirrored(true, true));
    EXPECT_EQ(w().colourMode(), ColourMode::Bpp4);
}

} // namespace
