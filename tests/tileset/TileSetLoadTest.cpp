// Opening a tile set through the menu: refusals with their messages, what a load leaves behind,
// the scroll ranges, and the save offer on a second load.
#include "support/FifoRescue.h"
#include "support/ImageBytes.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"
#include "widgets/Panel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <vector>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace testsupport;

namespace {

// Drives the main window through its menu, with file dialogs and message boxes answered by scoped
// responders. The helper open() hands a path to the dialog and returns the boxes that came up, so
// a test reads an empty list as a load and one box as a refusal. What the load left behind is then
// read from window->state and from controls found by name. Tests that try several files take a new
// window for each, since a tile set already loaded brings up the save question. The test with a
// pipe and a device is compiled on Unix alone.
class TileSetLoad : public WindowTest {
protected:
    // Loads path and returns the message boxes shown.
    std::vector<MsgRequest> open(const QString &path)
    {
        std::vector<MsgRequest> shown;
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &r) {
            EXPECT_EQ(r.title, QStringLiteral("Open a TileSet Image..."));
            EXPECT_EQ(r.filter, QStringLiteral("All Supported Files (*.bmp, *.png, *.gif, *.dib)|*.bmp;*.png;*.gif;*.dib|"
                                               "Bitmap Images (*.bmp, *.dib)|*.bmp;*.dib|"
                                               "Portable Network Graphics (*.png)|*.png|"
                                               "Graphics Interchange Format Images (*.gif)|*.gif|"
                                               "Console tile data (*.4bpp, *.8bpp, *.4bpp.lz, *.8bpp.lz)|"
                                               "*.4bpp;*.8bpp;*.4bpp.lz;*.8bpp.lz"));
            EXPECT_EQ(r.flags, DialogFlags::Open);
            return FileDialogAnswer{path, 1};
        });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            // The question with Cancel is the offer to save the map, and No lets the load go on
            // without a save dialog. Other boxes are closed with OK.
            return r.buttons == MsgButtons::YesNoCancel ? MsgAnswer::No : MsgAnswer::Ok;
        });
        // The tests rely on the action's handler having run by the time trigger() returns, so that
        // shown is complete. The responders go when the function ends.
        Control<QAction>(*window, "mnuOpenTileSet")->trigger();
        return shown;
    }
};

TEST_F(TileSetLoad, RefusalsShowTheirMessageAndLeaveNoTileSet)
{
    // A valid start of a PNG for an 8 x 8 picture with no picture data behind it: its size passes
    // the checks, and the failure comes when it is decoded.
    QByteArray brokenPng = Padded(Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                         0, 0, 0, 8, 0, 0, 0, 8, 8, 2, 0, 0, 0}),
                                  60);
    struct Case {
        QString name;
        // Writes the case's file. Null means that no file is made, which gives a path that is gone
        // by the time it is opened.
        std::function<bool(const QString &)> write;
        ColourMode mode;
        QString text;
        MsgIcon icon;
        QString title;
    };
    // Returns a writer and not a picture, so the file is made inside the loop at the case's own
    // path. The sizes are captured by value because the writer outlives this call.
    auto image = [](int w, int h) {
        return [w, h](const QString &p) { return QImage(w, h, QImage::Format_RGB32).save(p, "BMP"); };
    };
    auto bytes = [](QByteArray b) { return [b](const QString &p) { return WriteFile(p, b); }; };
    const QString invalid = QStringLiteral("Invalid picture!");
    QByteArray hugeGif = GifImage(8, 8, [](int, int) { return 0; });
    PutLE(hugeGif, 6, 0xFFFF, 2);
    PutLE(hugeGif, 8, 0xFFFF, 2);
    const Case cases[] = {
        {"odd.bmp", image(100, 64), ColourMode::Bpp4,
         "Your TileSet's width and height should be a multiple of eight.\r\n[Current TileSet: Width = 100px | Height = 64px]",
         MsgIcon::Information, "INFO"},
        {"big.bmp", image(256, 264), ColourMode::Bpp4,
         "A 4BPP TileSet can't have more than 1024 tiles.\r\nYour TileSet has 1056 tiles.", MsgIcon::Information, "INFO"},
        {"big8.bmp", image(128, 136), ColourMode::Bpp8,
         "A 8BPP TileSet can't have more than 256 tiles.\r\nYour TileSet has 272 tiles.", MsgIcon::Information, "INFO"},
        {"bigtext.bmp", image(256, 264), ColourMode::Bpp8Text,
         "A 8BPP Text TileSet can't have more than 1024 tiles.\r\nYour TileSet has 1056 tiles.", MsgIcon::Information,
         "INFO"},
        {"broken.png", bytes(brokenPng), ColourMode::Bpp4, invalid, MsgIcon::Critical, "ORVEL"},
        {"empty.bmp", bytes(QByteArray()), ColourMode::Bpp4, invalid, MsgIcon::Critical, "ORVEL"},
        {"vanished.gif", nullptr, ColourMode::Bpp4, invalid, MsgIcon::Critical, "ORVEL"},
        // Read as -1 x -1, it passes both checks; the picture is then refused unread.
        {"huge.gif", bytes(hugeGif), ColourMode::Bpp4, invalid, MsgIcon::Critical, "ORVEL"},
        // Any other ending is measured by its own picture.
        {"photo.jpg", [](const QString &p) { return QImage(12, 16, QImage::Format_RGB32).save(p, "JPG"); },
         ColourMode::Bpp4,
         "Your TileSet's width and height should be a multiple of eight.\r\n[Current TileSet: Width = 12px | Height = 16px]",
         MsgIcon::Information, "INFO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        freshWindow();
        // The mode has to be set before the load, since the tile limit depends on it: 272 tiles
        // are too many for 8BPP but within the 1024 of 8BPP Text.
        useMode(c.mode);
        const QString path = dir.filePath(c.name);
        if (c.write) {
            ASSERT_TRUE(c.write(path));
        }
        const auto shown = open(path);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].icon, c.icon);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].buttons, MsgButtons::Ok);
        // A refusal must leave the window as if nothing had been opened: no path, the plain
        // caption, and the controls and the timer still off.
        EXPECT_TRUE(window->state.tileSetPath.isEmpty());
        EXPECT_EQ(window->windowTitle(), window->state.baseCaption);
        EXPECT_FALSE(Control<QAction>(*window, "mnuAbout")->isEnabled());
        EXPECT_FALSE(Control<Panel>(*window, "frmTileSet")->isEnabled());
        EXPECT_FALSE(PulseTimer(*window, "tmrTileSet")->isActive());
    }
}

TEST_F(TileSetLoad, TopDownBitmapsAreCheckedAsTheirBottomUpTwins)
{
    const auto sizeText = [](int w, int h) {
        return QStringLiteral("Your TileSet's width and height should be a multiple of eight.\r\n"
                              "[Current TileSet: Width = %1px | Height = %2px]")
            .arg(w)
            .arg(h);
    };
    struct Case {
        int width, height;
        ColourMode mode;
        QString text; // empty: it loads
    };
    // A top-down bitmap stores its height as a negative number, so 3841 rows are written as -3841.
    // The message must still quote 3841, and 256 rows must count as 32 rows of tiles whichever way
    // up they are stored.
    const Case cases[] = {
        {256, 256, ColourMode::Bpp8,
         "A 8BPP TileSet can't have more than 256 tiles.\r\nYour TileSet has 1024 tiles."},
        {256, 256, ColourMode::Bpp4, {}},
        {16, 3841, ColourMode::Bpp4, sizeText(16, 3841)},
        {8, 9, ColourMode::Bpp4, sizeText(8, 9)},
        {8, 1, ColourMode::Bpp4, sizeText(8, 1)},
    };
    const auto colour = [](int x, int y) { return qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF); };
    for (const Case &c : cases) {
        for (const bool topDown : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2 %3").arg(c.width).arg(c.height).arg(topDown ? "top-down" : "bottom-up").toStdString());
            window = std::make_unique<frmMain>();
            useMode(c.mode);
            const QString path = dir.filePath(QStringLiteral("twin.bmp"));
            ASSERT_TRUE(WriteFile(path, Bitmap24(c.width, c.height, topDown, colour)));
            const auto shown = open(path);
            // The height is kept in the state even when the load is refused, so it is checked
            // before the two outcomes part.
            EXPECT_EQ(window->state.tileSetHeight, c.height);
            if (!c.text.isEmpty()) {
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_EQ(shown[0].text, c.text);
                EXPECT_TRUE(window->state.tileSetPath.isEmpty());
                continue;
            }
            EXPECT_TRUE(shown.empty());
            const QImage &loaded = Control<PictureBox>(*window, "picTileSet")->image();
            ASSERT_EQ(loaded.size(), QSize(c.width, c.height));
            EXPECT_EQ(loaded.pixel(0, 0), colour(0, 0));
            // The far corner shows both a flip and a wrong row length. For 256 x 256 it is (255,
            // 255, 0), while a flipped picture would have (255, 0, 255) there.
            EXPECT_EQ(loaded.pixel(c.width - 1, c.height - 1), colour(c.width - 1, c.height - 1));
        }
    }
}

#if defined(Q_OS_UNIX)
TEST_F(TileSetLoad, AnythingButARegularFileIsRefusedUnread)
{
    const QString zero = dir.filePath(QStringLiteral("zero.png"));
    // Reading /dev/zero has no end, so a load that did not look at the kind of file first would
    // not come back.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    // Opening a pipe for reading normally waits until something opens it for writing, so a plain
    // open would hang the test. Mode 0600 gives the owner alone read and write access.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.bmp"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const FifoRescue rescue(pipe);

    for (const QString &path : {zero, pipe, folder}) {
        SCOPED_TRACE(path.toStdString());
        window = std::make_unique<frmMain>();
        const auto shown = open(path);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Could not read \"%1\":\r\nIt is not a regular file (a device, a pipe or a folder).").arg(path));
        EXPECT_EQ(shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(shown[0].title, QStringLiteral("ERROR"));
        EXPECT_TRUE(window->state.tileSetPath.isEmpty());
        EXPECT_FALSE(Control<Panel>(*window, "frmTileSet")->isEnabled());
    }

    // A link to a regular file is that file.
    const QString link = dir.filePath(QStringLiteral("link.bmp"));
    ASSERT_TRUE(QFile::link(writeImage(TileSheet(2, 1), QStringLiteral("real.bmp")), link));
    window = std::make_unique<frmMain>();
    EXPECT_TRUE(open(link).empty());
    EXPECT_EQ(Control<PictureBox>(*window, "picTileSet")->image(), TileSheet(2, 1));
}
#endif

TEST_F(TileSetLoad, EveryKindLoadsIntoTheViewAndClearsTheMap)
{
    const QImage tiles = TileSheet(4, 2);
    const QString bmp = writeImage(tiles, QStringLiteral("t.bmp"));
    const QString dib = dir.filePath(QStringLiteral("t.dib"));
    ASSERT_TRUE(QFile::copy(bmp, dib));
    const QString png = writeImage(tiles, QStringLiteral("t.png"));
    const QString gif = dir.filePath(QStringLiteral("t.gif"));
    // Fills each 8 x 8 tile with its own number, 0 to 7, so one pixel is enough to tell which tile
    // is shown.
    ASSERT_TRUE(WriteFile(gif, GifImage(32, 16, [](int x, int y) { return (x / 8) + 4 * (y / 8); })));

    for (const QString &path : {bmp, dib, png, gif}) {
        SCOPED_TRACE(path.toStdString());
        freshWindow();
        // A filling that is not zero shows that the load really clears the map; a map of zeros
        // would look the same before and after.
        window->state.mapData.assign(1200, 0x55);
        ASSERT_TRUE(open(path).empty());
        frmMain &w = *window;
        EXPECT_EQ(w.state.tileSetPath, path);
        EXPECT_EQ(Control<PictureBox>(w, "picTileSet")->size(), QSize(32, 16));
        EXPECT_TRUE(Control<PictureBox>(w, "picTileSet")->isVisible());
        EXPECT_TRUE(Control<RectMarker>(w, "shpTileSet")->isVisible());
        EXPECT_TRUE(Control<PictureBox>(w, "picTileMap")->isVisible());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("ORVEL [4BPP Mode]"));
        EXPECT_TRUE(Control<QAction>(w, "mnuSaveTileMap")->isEnabled());
        EXPECT_TRUE(Control<QMenu>(w, "mnuOpenTileMap")->menuAction()->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(w, "cmdIncW")->isEnabled());
        EXPECT_TRUE(PulseTimer(w, "tmrTileSet")->isActive());
        EXPECT_EQ(Control<QLabel>(w, "lblTileNr")->text(), QStringLiteral("No. 000"));
        EXPECT_EQ(Control<QComboBox>(w, "cmbPal")->currentIndex(), 0);
        EXPECT_EQ(w.state.mapData, ByteBuffer(1200, 0));
        const QRgb tile0 = Control<PictureBox>(w, "picTileSet")->image().pixel(3, 4);
        // With the map cleared to 0, its last cell shows tile 0 as well. Pixel (3, 4) of cell (29,
        // 19) lies at (235, 156) and must match the same pixel of the tile set.
        EXPECT_EQ(Control<PictureBox>(w, "picTileMap")->image().pixel(8 * 29 + 3, 8 * 19 + 4), tile0);
        // The GIF has its own colours and not those of TileSheet, so it is checked by number: the
        // tile at column 3, row 1 is 3 + 4 = 7.
        if (path != gif) {
            EXPECT_EQ(Control<PictureBox>(w, "picTileSet")->image(), tiles);
            EXPECT_TRUE(CellShows(Control<PictureBox>(w, "picTileMap")->image(), 29, 19, 0));
        } else {
            EXPECT_EQ(Control<PictureBox>(w, "picTileSet")->image().pixel(8 * 3, 8), GifColour(7));
        }
    }
}

TEST_F(TileSetLoad, ScrollBarsCoverWhatTheHolderCannotShow)
{
    struct Case {
        int tilesWide, tilesHigh, hFarEnd, vFarEnd;
        bool hShown, vShown;
    };
    // The far ends are negative and equal the overhang in whole tiles plus one: 256 - 104 = 152
    // pixels is 19 tiles, so -20, and 256 - 169 = 87 is 10, so -11. At 22 tiles high, 7 pixels
    // over still give one step.
    const Case cases[] = {
        {4, 4, 0, 0, false, false},
        {14, 22, -2, -1, true, true}, // 112 x 176 pixels in a 104 x 169 holder
        {32, 32, -20, -11, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tilesWide);
        freshWindow();
        loadTileSet(c.tilesWide, c.tilesHigh);
        EXPECT_EQ(Control<ScrollBar>(*window, "HTSScroll")->farEnd(), c.hFarEnd);
        EXPECT_EQ(Control<ScrollBar>(*window, "VTSScroll")->farEnd(), c.vFarEnd);
        EXPECT_EQ(Control<ScrollBar>(*window, "HTSScroll")->isVisible(), c.hShown);
        EXPECT_EQ(Control<ScrollBar>(*window, "VTSScroll")->isVisible(), c.vShown);
    }

    // One step moves the view by one tile.
    Control<ScrollBar>(*window, "HTSScroll")->setValue(-3);
    Control<ScrollBar>(*window, "VTSScroll")->setValue(-1);
    // The last case's 32 x 32 set is still loaded, so both values lie in range; -3 and -1 steps of
    // 8 pixels give (-24, -8).
    EXPECT_EQ(Control<PictureBox>(*window, "picTileSet")->pos(), QPoint(-24, -8));
}

TEST_F(TileSetLoad, SecondLoadOffersToSaveFirst)
{
    // This set is 32 pixels wide and the second one 16, so the width of the view tells which is
    // loaded in the checks that follow.
    loadTileSet(4, 4);
    const QString path = writeImage(TileSheet(2, 2), QStringLiteral("second.bmp"));

    // Cancel keeps the tile set that is loaded.
    {
        ScopedMsgResponder boxes([](const MsgRequest &r) {
            EXPECT_EQ(r.text, QStringLiteral("Loading a (new) TileSet will clear the TileMap.\r\n"
                                             "Do you want to save the TileMap before loading a new TileSet?"));
            EXPECT_EQ(r.title, QStringLiteral("INFO"));
            EXPECT_EQ(r.buttons, MsgButtons::YesNoCancel);
            // Cancel must stop the load before a file is asked for, which is why no file dialog
            // responder is set up in this block.
            return MsgAnswer::Cancel;
        });
        Control<QAction>(*window, "mnuOpenTileSet")->trigger();
    }
    EXPECT_EQ(Control<PictureBox>(*window, "picTileSet")->width(), 32);

    // Yes with no save done (the save dialog cancelled) asks whether to go on; No stops.
    {
        std::vector<MsgRequest> shown;
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            // The box is counted before it is answered, so the first one gets Yes and the one
            // after it No.
            return shown.size() == 1 ? MsgAnswer::Yes : MsgAnswer::No;
        });
        QStringList dialogs;
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &r) {
            dialogs << r.title;
            return FileDialogAnswer{};
        });
        Control<QAction>(*window, "mnuOpenTileSet")->trigger();
        // One title in the list shows that the save dialog came up and that the load stopped
        // before the dialog for opening.
        EXPECT_EQ(dialogs, QStringList{QStringLiteral("Save TileMap File As...")});
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].text, QStringLiteral("You said you wanted to save your TileMap, but you didn't!\r\n"
                                                "Do you still want to continue loading the TileSet?"));
        EXPECT_EQ(shown[1].icon, MsgIcon::Warning);
        EXPECT_EQ(shown[1].title, QStringLiteral("WARNING"));
    }
    EXPECT_EQ(Control<PictureBox>(*window, "picTileSet")->width(), 32);

    // A cancelled file dialog keeps it too.
    {
        // No skips the save and goes on to the open dialog, which is then cancelled; the set
        // already loaded must survive that.
        ScopedMsgResponder boxes([](const MsgRequest &) { return MsgAnswer::No; });
        ScopedFileDialogResponder dialog([](const FileDialogRequest &) { return FileDialogAnswer{}; });
        Control<QAction>(*window, "mnuOpenTileSet")->trigger();
    }
    EXPECT_FALSE(window->state.tileSetPath.isEmpty());
    EXPECT_EQ(Control<PictureBox>(*window, "picTileSet")->width(), 32);

    loadTileSet(path);
    EXPECT_EQ(Control<PictureBox>(*window, "picTileSet")->width(), 16);
}

} // namespace
