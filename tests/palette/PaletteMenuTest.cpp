// The Palette menu: where it stands and when it is usable, the tips of entries that cannot be
// used, Open Palette's dialog and folder, placing, refusing, the entries of the placed files,
// Clear Palettes and Real Colours.
#include "app/Messages.h"
#include "palette/RealColoursWindow.h"
#include "app/NumberDialog.h"
#include "support/TileDataBytes.h"

#include <QKeySequence>
#include <QMenuBar>

using namespace testsupport;

namespace {

// The drawing tests compare the map view with reference(), which follows the placed list the
// fixture keeps beside the window. place() goes through the window and keeps that list in step,
// but a test that adds or removes a palette by triggering a menu entry must change placed itself
// before it compares.
class PaletteMenu : public RealColoursWindowTest {
protected:
    QAction *entry(const char *name) { return Control<QAction>(w(), name); }
    QStringList placedLabels()
    {
        // The labels stay in the order the window reports its entries, and the tests compare whole
        // lists, so a missing, extra or misplaced entry fails as well as a wrong text.
        QStringList labels;
        for (QAction *a : w().placedPaletteEntries())
            labels << a->text();
        return labels;
    }
};

TEST_F(PaletteMenu, StandsBetweenToolsAndHelpAndWaitsForATileSet)
{
    QStringList menus;
    for (QAction *a : w().menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                                  QStringLiteral("&Tools"),
                                  QStringLiteral("&Palette"), QStringLiteral("&Help")}));
    QMenu *menu = Control<QMenu>(w(), "mnuPalette");
    EXPECT_TRUE(menu->toolTipsVisible());
    EXPECT_FALSE(menu->menuAction()->isEnabled());
    EXPECT_EQ(entry("mnuOpenPalette")->text(), QStringLiteral("Open Palette..."));
    EXPECT_EQ(entry("mnuOpenPalette")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    EXPECT_EQ(entry("mnuUseTileSetPalette")->text(), QStringLiteral("Use TileSet Palette"));
    EXPECT_EQ(entry("mnuClearPalettes")->text(), QStringLiteral("Clear Palettes"));
    EXPECT_EQ(entry("mnuRealColours")->text(), QStringLiteral("Real Colours"));
    EXPECT_EQ(entry("mnuRealColours")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_TRUE(entry("mnuRealColours")->isCheckable());

    // Ctrl+Shift+O opens nothing while the menu is off.
    bool dialogShown = false;
    // The responder records that a dialog was asked for and answers with a default answer, so a
    // shortcut that got through would show up in the flag.
    ScopedFileDialogResponder dialog([&](const FileDialogRequest &) {
        dialogShown = true;
        return FileDialogAnswer{};
    });
    // Qt matches a window's shortcuts only while that window is active. Without this wait the key
    // press could go unnoticed for that reason alone, and the check below would pass without
    // proving anything.
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    QTest::keyClick(&w(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(dialogShown);

    // A refused tile set leaves it off; one loaded turns it on, a mode that drops it off again.
    load(writeImage(Filled(12, 8), QStringLiteral("odd.png")));
    EXPECT_FALSE(menu->menuAction()->isEnabled());
    load(writeIndexedTileSet(QStringLiteral("tiles.png"), true));
    EXPECT_TRUE(menu->menuAction()->isEnabled());
    load(writeImage(TileSheet(32, 16), QStringLiteral("big.png")));
    useMode(ColourMode::Bpp8);
    EXPECT_FALSE(menu->menuAction()->isEnabled());
}

TEST_F(PaletteMenu, EntriesAreUsableWhereTheyHaveAUseAndTheirTipsSayWhy)
{
    // Each row gives the state to set up and what must follow from it. Real Colours needs both an
    // indexed tile set and a placed file, and its tip names the first of these that is lacking.
    // Once the entry is usable its tip is just its own text.
    const struct {
        const char *situation;
        bool indexed;
        bool placeFile;
        bool useTileSet, clear, realColours;
        QString realColoursTip;
    } cases[] = {
        {"a tile set of its own colours", false, false, false, false, false, Messages::TileSetNotIndexed()},
        {"an indexed tile set", true, false, true, false, false, Messages::NoPalettePlaced()},
        {"a file placed", true, true, true, true, true, QStringLiteral("Real Colours")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        // Every row starts from a new window, so a palette or tile set from the row before cannot
        // make an entry usable.
        freshWindow();
        if (c.indexed)
            load(writeIndexedTileSet(QStringLiteral("tiles.png"), true));
        else
            loadTileSet(4, 4);
        if (c.placeFile)
            place(writeJasc(QStringLiteral("bg.pal"), SeededColours(16, 1)), 13, SeededColours(16, 1));
        EXPECT_TRUE(entry("mnuOpenPalette")->isEnabled());
        EXPECT_EQ(entry("mnuUseTileSetPalette")->isEnabled(), c.useTileSet);
        EXPECT_EQ(entry("mnuUseTileSetPalette")->toolTip(),
                  c.useTileSet ? QStringLiteral("Use TileSet Palette") : Messages::TileSetNotIndexed());
        EXPECT_EQ(entry("mnuClearPalettes")->isEnabled(), c.clear);
        EXPECT_EQ(entry("mnuRealColours")->isEnabled(), c.realColours);
        EXPECT_EQ(entry("mnuRealColours")->toolTip(), c.realColoursTip);
    }
}

TEST_F(PaletteMenu, TileDataTakesPalettesButHasNoneOfItsOwnToUse)
{
    const QString path = dir.filePath(QStringLiteral("tiles.4bpp"));
    ASSERT_TRUE(PutFile(path, TileDataBytes(64, 4)));
    {
        // Loading this file asks for a number, which is answered with 16. The block ends the
        // responder right after the load, so it answers nothing later in the test.
        ScopedNumberResponder width([](const NumberRequest &) { return std::optional<int>(16); });
        load(path);
    }
    ASSERT_TRUE(window->state.tileSet.isTileData());
    EXPECT_FALSE(entry("mnuUseTileSetPalette")->isEnabled());
    EXPECT_EQ(entry("mnuUseTileSetPalette")->toolTip(), Messages::TileDataHasNoPalette());
    // A picture without a colour table gets the not-indexed tip here. Tile data gets the tip about
    // a palette still to be placed, because it can be drawn in placed colours.
    EXPECT_EQ(entry("mnuRealColours")->toolTip(), Messages::NoPalettePlaced());

    place(writeJasc(QStringLiteral("bg.pal"), SeededColours(16, 1)), 0, SeededColours(16, 1));
    EXPECT_TRUE(entry("mnuRealColours")->isEnabled());
    // Placing a file gives the tile set no table of its own, so this entry stays off while Real
    // Colours comes on.
    EXPECT_FALSE(entry("mnuUseTileSetPalette")->isEnabled());
}

TEST_F(PaletteMenu, OpenPaletteAsksWithItsOwnDialogAndFolder)
{
    load(writeIndexedTileSet(QStringLiteral("tiles.png"), true));
    // The palette lies in a folder below the tile set's. If both shared one folder, the checks on
    // the two remembered folders could not tell them apart.
    QDir(dir.path()).mkdir(QStringLiteral("pal"));
    const QString file = writeJasc(QStringLiteral("pal/bg.pal"), SeededColours(16, 1));
    std::vector<FileDialogRequest> asked;
    ScopedFileDialogResponder dialog([&](const FileDialogRequest &r) {
        asked.push_back(r);
        // The request is stored before the answer is chosen, so a size of 1 means the first call,
        // which gets the file. The second call gets no file name.
        return FileDialogAnswer{asked.size() == 1 ? file : QString(), 1};
    });
    // The bank shown is where an opened palette goes. Labels give it as a hex digit and then
    // counted from one, so bank 13 reads as Pal D [14].
    showBank(13);
    entry("mnuOpenPalette")->trigger();
    entry("mnuOpenPalette")->trigger(); // cancelled: nothing placed
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, QStringLiteral("Open a Palette..."));
    EXPECT_EQ(asked[0].filter, QStringLiteral("Palette Files (*.pal, *.gbapal, *.bin, *.png, *.bmp, *.gif)|"
                                              "*.pal;*.gbapal;*.bin;*.png;*.bmp;*.gif|All Files (*.*)|*.*"));
    EXPECT_EQ(asked[1].initialDir, dir.filePath(QStringLiteral("pal")));
    // The folder is the palettes' own: the tile set's is left where it was.
    EXPECT_EQ(w().dialogFolder(FileKind::TileSet), dir.path());
    EXPECT_EQ(placedLabels(), QStringList{QStringLiteral("Pal D [14]: bg.pal")});
    // Palette files are not recent files.
    EXPECT_EQ(w().recentFileEntries().size(), 1);
}

TEST_F(PaletteMenu, PlacingTurnsRealColoursOnAndEveryFileGetsItsEntry)
{
    load(writeIndexedTileSet(QStringLiteral("tiles.png"), true));
    ASSERT_TRUE(w().state.tileSet.isIndexed());
    place(writeJasc(QStringLiteral("box_art_mon.pal"), SeededColours(16, 1)), 13, SeededColours(16, 1));
    EXPECT_TRUE(entry("mnuRealColours")->isChecked());
    // 48 colours fill three banks of 16, so from bank 2 the file covers banks 2 to 4 and its label
    // names the first and the last.
    place(writeJasc(QStringLiteral("palette.pal"), SeededColours(48, 2)), 2, SeededColours(48, 2));
    // Qt reads a single ampersand in a menu text as a mnemonic mark, so the label expected below
    // doubles the one in the file name.
    place(writeConsole(QStringLiteral("R&D.gbapal"), {{31, 0, 0}}), 14, {FromFiveBits({31, 0, 0})});
    EXPECT_EQ(placedLabels(), (QStringList{QStringLiteral("Pal D [14]: box_art_mon.pal"),
                                           QStringLiteral("Pal 2 [03] - Pal 4 [05]: palette.pal"),
                                           QStringLiteral("Pal E [15]: R&&D.gbapal")}));
    EXPECT_EQ(mapView(), reference());

    // Choosing an entry takes its file away; the others stay in their order.
    w().placedPaletteEntries()[1]->trigger();
    // The entry was triggered directly, so the test's own list has to drop the same file before
    // reference() is used again.
    placed.removeAt(1);
    // Objects released with deleteLater are destroyed only when their event is handled. No event
    // loop runs here, so this handles such events before the entries are read again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(placedLabels(), (QStringList{QStringLiteral("Pal D [14]: box_art_mon.pal"),
                                           QStringLiteral("Pal E [15]: R&&D.gbapal")}));
    EXPECT_EQ(mapView(), reference());

    // Real Colours off: the tile set's own colours everywhere; on again: the palettes' colours.
    entry("mnuRealColours")->trigger();
    EXPECT_FALSE(w().drawsRealColours());
    EXPECT_EQ(mapView(), wholeRender(true));
    EXPECT_EQ(tileSetView(), w().state.tileSet.picture);
    // Switching off only changes the drawing. The placed files are kept, so switching on gives the
    // same picture as before.
    entry("mnuRealColours")->trigger();
    EXPECT_EQ(mapView(), reference());

    entry("mnuClearPalettes")->trigger();
    EXPECT_TRUE(placedLabels().isEmpty());
    EXPECT_FALSE(entry("mnuRealColours")->isChecked());
    EXPECT_FALSE(entry("mnuClearPalettes")->isEnabled());
    EXPECT_EQ(mapView(), wholeRender(true));
    EXPECT_EQ(tileSetView(), w().state.tileSet.picture);
}

TEST_F(PaletteMenu, ARefusedFileIsNamedWithWhyAndChangesNothing)
{
    load(writeIndexedTileSet(QStringLiteral("tiles.png"), true));
    place(writeJasc(QStringLiteral("bg.pal"), SeededColours(16, 1)), 13, SeededColours(16, 1));
    // A copy owns its pixels, so later drawing in the view cannot change what the cases are
    // compared with.
    const QImage before = mapView().copy();
    const struct {
        const char *name;
        QByteArray bytes;
        int bank;
        const char *reason;
    } cases[] = {
        {"count.pal", "JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n", 0, "Line 3 gives 3 colours, but only 2 colour lines follow it."},
        {"value.pal", "JASC-PAL\n0100\n1\n1 256 3\n", 0, "Line 4 holds a number outside 0 to 255"},
        {"odd.bin", "abc", 0, "It holds 3 bytes"},
        {"far.pal", JascPalFile(SeededColours(48, 3)), 14, "past the last bank"},
        {"notes.txt", "JASC-PAL\n0100\n1\n1 2 3\n", 0, "Palette files end in"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(PutFile(path, ByteBuffer(c.bytes.cbegin(), c.bytes.cend())));
        const std::vector<MsgRequest> shown = openPalette(path, c.bank);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Could not use \"%1\" as a palette:\r\n")
                                                 .arg(QDir::toNativeSeparators(path))))
            << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.contains(QLatin1String(c.reason))) << shown[0].text.toStdString();
        // The rows share one window, so anything a refused file left behind would also show in the
        // rows after it.
        EXPECT_EQ(placedLabels(), QStringList{QStringLiteral("Pal D [14]: bg.pal")});
        EXPECT_EQ(mapView(), before);
    }
}

TEST_F(PaletteMenu, UseTileSetPalettePlacesTheTileSetsOwnTable)
{
    const QString tiles = writeIndexedTileSet(QStringLiteral("tiles.png"), false);
    load(tiles);
    // 256 colours fill all sixteen banks from bank 0; from any other bank they would run past 15.
    showBank(3);
    const std::vector<MsgRequest> refused = TriggerAnswering(entry("mnuUseTileSetPalette"), MsgAnswer::Ok);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(refused[0].text.contains(QStringLiteral("tiles.png"))) << refused[0].text.toStdString();
    EXPECT_TRUE(placedLabels().isEmpty());

    showBank(0);
    entry("mnuUseTileSetPalette")->trigger();
    // The menu entry placed this palette without place(), so the test records it itself: the tile
    // set's own table, starting at bank 0.
    placed.append({0, OwnTable()});
    EXPECT_EQ(placedLabels(), QStringList{QStringLiteral("Pal 0 [01] - Pal F [16]: tiles.png")});
    EXPECT_TRUE(w().drawsRealColours());
    EXPECT_EQ(mapView(), reference());
}

} // namespace
