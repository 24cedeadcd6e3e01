// The placed palettes are kept with their tile set: they come back with it, in this run and the
// next, a file gone or refused by then named in one message and left out; and they follow their
// files: a change on disk is drawn once the file is quiet, a broken file changes nothing and says
// why once, and Reload TileSet reads them all again.
#include "app/Messages.h"
#include "palette/RealColoursWindow.h"

#include <QFile>

using namespace testsupport;

namespace {

class PaletteKeeping : public RealColoursWindowTest {
protected:
    void SetUp() override
    {
        RealColoursWindowTest::SetUp();
        tiles = writeIndexedTileSet(QStringLiteral("tiles.png"), true);
        load(tiles);
        bg = writeJasc(QStringLiteral("bg.pal"), SeededColours(16, 1));
        mon = writeJasc(QStringLiteral("mon.pal"), SeededColours(5, 2));
        place(bg, 13, SeededColours(16, 1));
        place(mon, 14, SeededColours(5, 2));
    }

    QList<PlacedPalette> placedNow() const { return window->state.palettes.placed(); }

    void write(const QString &path, const QByteArray &bytes)
    {
        ASSERT_TRUE(PutFile(path, ByteBuffer(bytes.cbegin(), bytes.cend())));
    }

    bool changeNoticed()
    {
        return QTest::qWaitFor([this] { return Control<QTimer>(w(), "tmrPaletteReload")->isActive(); }, 5000);
    }

    std::vector<MsgRequest> quietPeriodEnds()
    {
        std::vector<MsgRequest> shown;
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return MsgAnswer::Ok;
        });
        Tick(Control<QTimer>(w(), "tmrPaletteReload"));
        return shown;
    }

    QString tiles, bg, mon;
};

TEST_F(PaletteKeeping, PalettesComeBackWithTheirTileSet)
{
    const QList<PlacedPalette> before = placedNow();
    const QString other = writeIndexedTileSet(QStringLiteral("other.png"), false);
    EXPECT_TRUE(load(other).empty());
    EXPECT_TRUE(placedNow().isEmpty());
    EXPECT_TRUE(w().placedPaletteEntries().isEmpty());
    EXPECT_FALSE(Control<QAction>(w(), "mnuRealColours")->isChecked());

    writeIndexedTileSet(QStringLiteral("tiles.png"), true);
    EXPECT_TRUE(load(tiles).empty());
    EXPECT_EQ(placedNow(), before);
    EXPECT_TRUE(Control<QAction>(w(), "mnuRealColours")->isChecked());
    EXPECT_EQ(mapView(), reference());

    // The next run, with the mark off this time.
    Control<QAction>(w(), "mnuRealColours")->trigger();
    freshWindow();
    EXPECT_TRUE(load(tiles).empty());
    EXPECT_EQ(placedNow(), before);
    EXPECT_FALSE(Control<QAction>(w(), "mnuRealColours")->isChecked());
    EXPECT_FALSE(w().drawsRealColours());
    EXPECT_EQ(mapView(), wholeRender(true));
}

TEST_F(PaletteKeeping, FilesGoneOrRefusedByThenAreNamedInOneMessageAndLeftOut)
{
    const QString kept = writeJasc(QStringLiteral("kept.pal"), SeededColours(16, 3));
    place(kept, 2, SeededColours(16, 3));
    freshWindow();
    ASSERT_TRUE(QFile::remove(bg));
    write(mon, "JASC-PAL\n0100\n2\n1 2 3\n");

    const std::vector<MsgRequest> shown = load(tiles);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("WARNING"));
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(bg))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(mon) + QStringLiteral("\": Line 3 gives 2 colours")))
        << shown[0].text.toStdString();
    ASSERT_EQ(placedNow().size(), 1);
    EXPECT_EQ(placedNow()[0].path, kept);
    EXPECT_EQ(placedNow()[0].bank, 2);
    EXPECT_TRUE(w().drawsRealColours());

    // Left out for good: the next load says nothing.
    write(mon, JascPalFile(SeededColours(5, 2)));
    EXPECT_TRUE(load(tiles).empty());
    EXPECT_EQ(placedNow().size(), 1);
}

TEST_F(PaletteKeeping, AChangedFileIsDrawnOnceQuietAndABrokenOneChangesNothing)
{
    write(bg, JascPalFile(SeededColours(16, 7)));
    ASSERT_TRUE(changeNoticed());
    EXPECT_TRUE(quietPeriodEnds().empty());
    placed[0].colours = SeededColours(16, 7);
    EXPECT_EQ(placedNow()[0].colours, SeededColours(16, 7));
    EXPECT_EQ(mapView(), reference());
    EXPECT_EQ(tileSetView(), tileSetReference(Control<QComboBox>(w(), "cmbPal")->currentIndex()));

    const QImage before = mapView().copy();
    write(bg, "JASC-PAL\n0100\n16\n");
    ASSERT_TRUE(changeNoticed());
    const std::vector<MsgRequest> said = quietPeriodEnds();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, Messages::PaletteNotReloaded(bg, QStringLiteral("Line 3 gives 16 colours, but no colour line follows it.")).text);
    EXPECT_EQ(placedNow()[0].colours, SeededColours(16, 7));
    EXPECT_EQ(mapView(), before);

    // Saved again as broken as before: said once only.
    write(bg, "JASC-PAL\n0100\n16\n");
    ASSERT_TRUE(changeNoticed());
    EXPECT_TRUE(quietPeriodEnds().empty());
    EXPECT_EQ(mapView(), before);
}

TEST_F(PaletteKeeping, ReloadTileSetReadsThemAgain)
{
    write(mon, JascPalFile(SeededColours(5, 9)));
    const std::vector<MsgRequest> said = TriggerAnswering(Control<QAction>(w(), "mnuReloadTileSet"), MsgAnswer::Ok);
    EXPECT_TRUE(said.empty());
    placed[1].colours = SeededColours(5, 9);
    EXPECT_EQ(mapView(), reference());

    // A broken file is said by hand every time, and keeps its colours.
    write(mon, "JASC-PAL\n0101\n");
    for (int time = 0; time < 2; ++time) {
        const std::vector<MsgRequest> again = TriggerAnswering(Control<QAction>(w(), "mnuReloadTileSet"), MsgAnswer::Ok);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_TRUE(again[0].text.contains(QStringLiteral("Line 2 is not \"0100\""))) << again[0].text.toStdString();
        EXPECT_EQ(placedNow()[1].colours, SeededColours(5, 9));
    }
    EXPECT_EQ(mapView(), reference());
}

} // namespace
