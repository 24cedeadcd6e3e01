// The Edit menu's cell entries as the window around them changes: a paste under way when the
// tile set file is saved with fewer tiles, Paste following the clipboard through tile set loads,
// reloads, mode switches and other programs' copies, and every entry through the sweep and About.
#include "app/frmAbout.h"
#include "editing/BlockClipboard.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>

#include <functional>
#include <string>

using namespace testsupport;

namespace {

class EditEntryStates : public WindowTest {
protected:
    frmMain &w() { return *window; }
    PictureBox *mapView() { return Control<PictureBox>(w(), "picTileMap"); }
    QAction *entry(const char *name) { return Control<QAction>(w(), QLatin1String(name)); }
    static QPoint cell(int c, int r) { return QPoint(8 * c + 3, 8 * r + 5); }
    QUndoStack *history() { return Control<QUndoStack>(w(), "mapHistory"); }

    // The tile set's file saved anew with another sheet, and the watch's reload once it is quiet.
    void saveTileSetFile(const QImage &sheet)
    {
        ASSERT_TRUE(sheet.save(w().state.tileSetPath));
        QTimer *reload = Control<QTimer>(w(), "tmrTileSetReload");
        ASSERT_TRUE(QTest::qWaitFor([&] { return reload->isActive(); }, 5000));
        ScopedMsgResponder none([](const MsgRequest &r) {
            ADD_FAILURE() << r.text.toStdString();
            return MsgAnswer::Ok;
        });
        Tick(reload);
    }

    // Another program's copy: the block's binary form alone.
    static void copyBinaryBlock(int width, int height, std::uint16_t entry)
    {
        MapBlock block{width, height, 2, ByteBuffer(std::size_t(2 * width * height))};
        for (int n = 0; n < width * height; ++n) {
            block.bytes[std::size_t(2 * n)] = std::uint8_t(entry & 0xFF);
            block.bytes[std::size_t(2 * n + 1)] = std::uint8_t(entry >> 8);
        }
        auto *data = new QMimeData;
        data->setData(QLatin1String(kMapBlockMimeType), WriteBlockBinary(block));
        QGuiApplication::clipboard()->setMimeData(data);
    }

    void closeAbout()
    {
        frmAbout *about = Control<frmAbout>(w(), "frmAbout");
        ASSERT_TRUE(about && about->windowHandle());
        about->windowHandle()->close();
    }
};

TEST_F(EditEntryStates, APasteUnderWayEndsWhenTheSavedTileSetLacksItsTiles)
{
    struct Case {
        const char *name;
        const char *block;
        bool stillPasting;
        const char *refusal; // what a later Paste says, if it refuses
    };
    const Case cases[] = {
        // Tile 48 is still there, in its new pixels.
        {"tiles kept", "0030 0405", true, nullptr},
        // Tile 256 is gone with the smaller sheet: nothing of the block may be placed.
        {"a tile lost", "0005 0100", false, "The block uses tile 256, but the TileSet has 64 tiles."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        loadTileSet(32, 32);
        QGuiApplication::clipboard()->setText(QLatin1String(c.block));
        entry("mnuPaste")->trigger();
        ASSERT_TRUE(w().isPasting());
        Move(mapView(), cell(4, 3));
        ASSERT_FALSE(mapView()->overlay().isNull());

        // The map holds tile 0 only, so the reload is taken; the sheet turned half round gives
        // every tile new pixels.
        const QImage smaller = TileSheet(8, 8).mirrored(true, true);
        saveTileSetFile(smaller);
        ASSERT_EQ(w().state.tileSet.tileCount, 64);
        EXPECT_EQ(w().isPasting(), c.stillPasting);
        EXPECT_EQ(mapView()->overlay().isNull(), !c.stillPasting);
        if (c.stillPasting) {
            // Drawn again from the new sheet, where it was.
            EXPECT_EQ(mapView()->overlayPosition(), QPoint(32, 24));
            const QImage tile48 = smaller.copy(8 * (48 % 8), 8 * (48 / 8), 8, 8).convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(mapView()->overlay().copy(0, 0, 8, 8).convertToFormat(QImage::Format_RGB32), tile48);
        }

        // A press places the block only while it is still being pasted.
        const ByteBuffer before = w().state.mapData;
        const int steps = history()->count();
        Click(mapView(), cell(4, 3));
        EXPECT_EQ(history()->count(), steps + (c.stillPasting ? 1 : 0));
        EXPECT_EQ(w().state.mapData == before, !c.stillPasting);

        std::vector<MsgRequest> shown;
        {
            ScopedMsgResponder boxes([&](const MsgRequest &request) {
                shown.push_back(request);
                return MsgAnswer::Ok;
            });
            entry("mnuPaste")->trigger();
        }
        if (c.refusal) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, QLatin1String(c.refusal));
            EXPECT_FALSE(w().isPasting());
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(w().isPasting());
        }
    }
}

TEST_F(EditEntryStates, PasteFollowsTheClipboardThroughTileSetsModesAndOtherPrograms)
{
    const struct {
        const char *what;
        std::function<void()> act;
        bool pasteUsable;
    } steps[] = {
        {"start", [] {}, false},
        {"a block copied elsewhere, no tile set yet", [] { QGuiApplication::clipboard()->setText("0001 0002"); }, false},
        {"a tile set loaded", [&] { loadTileSet(32, 32); }, true},
        {"text that is no block", [] { QGuiApplication::clipboard()->setText("hello"); }, false},
        {"the binary form alone", [] { copyBinaryBlock(3, 2, 0x0007); }, true},
        {"the tile set saved with fewer tiles", [&] { saveTileSetFile(TileSheet(8, 8)); }, true},
        {"8BPP", [&] { useMode(ColourMode::Bpp8); }, true},
        {"the clipboard emptied", [] { QGuiApplication::clipboard()->clear(); }, false},
        {"8BPP Text", [&] { useMode(ColourMode::Bpp8Text); }, false},
        {"a text block of bytes", [] { QGuiApplication::clipboard()->setText("00 01\n02 03"); }, true},
        {"another tile set loaded", [&] { loadTileSet(8, 8); }, true},
        {"4BPP", [&] { useMode(ColourMode::Bpp4); }, true},
        {"ragged text", [] { QGuiApplication::clipboard()->setText("0001 0002\n0003"); }, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(entry("mnuPaste")->isEnabled(), step.pasteUsable);
    }
}

TEST_F(EditEntryStates, TheCellEntriesFollowTheSweepAndAboutGivesBackTheirRules)
{
    const char *names[] = {"mnuCut",       "mnuCopy",       "mnuPaste", "mnuDelete",
                           "mnuSelectAll", "mnuSelectNone", "mnuFlipH", "mnuFlipV"};
    struct Setup {
        const char *name;
        ColourMode mode;
        bool tileSet;
        bool selection;
        bool block;
        std::vector<bool> usable; // in the order of names
    };
    const Setup setups[] = {
        {"no tile set, a block copied", ColourMode::Bpp4, false, false, true,
         {false, false, false, false, false, false, false, false}},
        {"a tile set alone", ColourMode::Bpp4, true, false, false, {false, false, false, false, true, true, false, false}},
        {"cells selected and a block", ColourMode::Bpp4, true, true, true, {true, true, true, true, true, true, true, true}},
        {"8BPP, cells selected", ColourMode::Bpp8, true, true, false, {true, true, false, true, true, true, false, false}},
        {"8BPP Text, a block", ColourMode::Bpp8Text, true, false, true, {false, false, true, false, true, true, false, false}},
    };
    for (const Setup &s : setups) {
        SCOPED_TRACE(s.name);
        freshWindow();
        QGuiApplication::clipboard()->clear();
        useMode(s.mode);
        if (s.tileSet)
            loadTileSet(8, 8);
        if (s.selection)
            entry("mnuSelectAll")->trigger();
        if (s.block)
            QGuiApplication::clipboard()->setText("0001 0002");
        const auto expectUsable = [&](const std::vector<bool> &usable, const std::string &when) {
            for (std::size_t i = 0; i < std::size(names); ++i)
                EXPECT_EQ(entry(names[i])->isEnabled(), usable[i]) << names[i] << " " << when;
        };
        expectUsable(s.usable, "at first");

        if (s.tileSet) {
            w().SetControlsEnabled(false);
            expectUsable(std::vector<bool>(std::size(names), false), "swept off");
            w().SetControlsEnabled(true);
            expectUsable(s.usable, "swept on");
        }

        entry("mnuAbout")->trigger();
        ASSERT_FALSE(w().isEnabled());
        closeAbout();
        ASSERT_TRUE(w().isEnabled());
        expectUsable(s.usable, "after About");

        // The clipboard changed by another program while About was open: Paste follows it.
        entry("mnuAbout")->trigger();
        if (s.block)
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText("0003");
        closeAbout();
        std::vector<bool> afterCopy = s.usable;
        afterCopy[2] = s.tileSet && !s.block;
        expectUsable(afterCopy, "after About with the clipboard changed");
    }
}

} // namespace
