// The Sphere map import through File > Open TileMap > From Sphere RMP file: the real maps, the
// size limits and their messages, files without the format's structure, a short file, a cancelled
// dialog and the render's question about tiles the tile set lacks.
#include "app/Messages.h"
#include "mapdata/Captions.h"
#include "support/FifoRescue.h"
#include "support/ImageBytes.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"
#include "widgets/Panel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

using namespace testsupport;

namespace {

// Describes one layer to be written into a test file. The declared size and the tile bytes are
// independent: the bytes are appended as given, so a layer may claim 65535 x 4 and carry no
// entries at all. The tests of refused sizes and of short files depend on that.
struct LayerSpec {
    unsigned width, height;
    QByteArray name = "Base";
    QByteArray tiles = {}; // as stored; may be shorter than width x height entries
};

// Returns the 32 header bytes followed by the name and the tiles, not the header alone. The reader
// has to add the name length at offset 30 to find the tiles: with "Base" they begin 36 bytes after
// the start of the layer.
QByteArray LayerHeader(const LayerSpec &l, bool parallaxOne)
{
    QByteArray header(32, '\0');
    PutLE(header, 0, l.width, 2);
    PutLE(header, 2, l.height, 2);
    // Stored low byte first, the float is 00 00 80 3F at offsets 6 to 9, so the pair 0x80 0x3F
    // stands at offset 8, exactly 8 bytes after the width field. Without it these bytes stay zero
    // and the layer can be found only by walking the file's structure.
    if (parallaxOne)
        PutLE(header, 6, 0x3F800000u, 4); // the float 1.0
    PutLE(header, 30, quint32(l.name.size()), 2);
    return header + l.name + l.tiles;
}

// A map as the Sphere editor lays it out: ".rmp", version 1, one string, then the layer, whose
// parallax is 0.0 as real maps often have it.
QByteArray SphereFile(const LayerSpec &l)
{
    QByteArray file = Padded(QByteArray(".rmp"), 256);
    PutLE(file, 4, 1, 2);
    file[6] = 1;
    PutLE(file, 17, 1, 2);
    // The two length bytes must match the string that follows, as the layer is located by skipping
    // it: 256 + 2 + 7 puts the layer at offset 265.
    file += Bytes({7, 0}) + QByteArray("map.rts");
    return file + LayerHeader(l, false);
}

// Bytes without that structure: the layer is found from its 1.0 alone.
QByteArray UnstructuredFile(const LayerSpec &l)
{
    // Ten filler bytes take the place of the signature and contain no 0x80, so the first 0x80 0x3F
    // pair comes from the layer header, at 10 + 8 = 18.
    return QByteArray(10, 'x') + LayerHeader(l, true);
}

// Packs each value as two bytes, low byte first: 1030 is 0x0406 and becomes 06 04. Values have to
// fit in 16 bits.
QByteArray Entries(std::initializer_list<unsigned> values)
{
    QByteArray bytes;
    for (unsigned v : values)
        bytes += Bytes({int(v & 0xFF), int(v >> 8)});
    return bytes;
}

// Makes count varied entries. The high byte is masked to two bits, so each entry is a plain tile
// number up to 1023 without flip or palette bits; entry 52 is 04 01, tile 260. A 32 x 32 tile set
// holds all of them, so importing them raises no question about missing tiles.
QByteArray Entries(int count)
{
    QByteArray bytes;
    for (int n = 0; n < count; ++n)
        bytes += Bytes({(n * 5) & 0xFF, (n / 51) & 0x03});
    return bytes;
}

// Drives the import through the real menu action, with the file dialog and the message boxes
// answered by the test. The remembered folder belongs to the test and is not reset by
// freshWindow(), so loops over several files also check that the next window's dialog starts in
// the folder used before.
class SphereImportWindow : public WindowTest {
protected:
    frmMain &w() { return *window; }
    QString lastFolder;

    // Imports path through the menu; every box is recorded and answered with answer.
    std::vector<MsgRequest> import(const QString &path, MsgAnswer answer = MsgAnswer::Ok)
    {
        // Stays empty when the import shows no box, which is how the tests recognise a silent
        // success.
        std::vector<MsgRequest> asked;
        // Both responders must exist before the action is triggered and live until it returns,
        // since their lambdas refer to locals of this method.
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &request) {
            EXPECT_EQ(request.kind, FileDialogRequest::Kind::Open);
            EXPECT_EQ(request.title, QStringLiteral("Select a Sphere Map (RMP)..."));
            EXPECT_EQ(request.filter, QStringLiteral("Sphere Map Files (*.rmp)|*.rmp|All Files (*.*)|*.*"));
            EXPECT_EQ(request.flags, 6148);
            // The dialog starts where the last Sphere map was chosen, at first where the system
            // likes.
            EXPECT_EQ(request.initialDir, lastFolder);
            // A cancelled dialog returns an empty path and must not move the remembered folder.
            if (!path.isEmpty())
                lastFolder = QFileInfo(path).absolutePath();
            return FileDialogAnswer{path, 1};
        });
        ScopedMsgResponder boxes([&](const MsgRequest &request) {
            asked.push_back(request);
            return answer;
        });
        Control<QAction>(w(), "mnuOpenTMRMP")->trigger();
        return asked;
    }

    // The default name is reused, so each case of a loop overwrites the file of the one before.
    // The check is an EXPECT because the fatal ASSERT macros work only in functions returning
    // void.
    QString writeMap(const QByteArray &bytes, const QString &name = QStringLiteral("map.rmp"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }

    // A painted cell and the map marker away from the corner: what a refused import must keep.
    void paintSomething()
    {
        // Cells are 8 pixels wide and the extra pixel lands inside the cell: x = 25 picks tile 3
        // of the top row, and the next click at (33, 17) paints it at column 4, row 2.
        Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 3 + 1, 1));
        Click(Control<PictureBox>(w(), "picTileMap"), QPoint(8 * 4 + 1, 8 * 2 + 1));
        // Proves that the marker has left its corner position (-1, -1); otherwise later checks
        // that it returns there, or stays put, would prove nothing. A failure here ends only this
        // helper, not the calling test.
        ASSERT_NE(Control<RectMarker>(w(), "shpTileMap")->pos(), QPoint(-1, -1));
    }

    // Checks that the stored size, the two map pictures, the caption and the bytes agree on one
    // map. The entries are compared with their length, so a buffer that is too long fails as well.
    void expectMapIs(int width, int height, const QByteArray &entries)
    {
        EXPECT_EQ(w().mapWidth(), width);
        EXPECT_EQ(w().mapHeight(), height);
        EXPECT_EQ(Control<PictureBox>(w(), "picPalMap")->size(), Control<PictureBox>(w(), "picTileMap")->size());
        EXPECT_EQ(Control<Panel>(w(), "frmSize")->title(), MapSizeCaption(width, height));
        const QByteArray actual(reinterpret_cast<const char *>(w().state.mapData.data()),
                                qsizetype(w().state.mapData.size()));
        EXPECT_EQ(actual, entries);
    }
};

// The expected entries are cut from each file at a known offset, independently of the importer,
// then compared with what the window holds.
TEST_F(SphereImportWindow, RealMapsGiveTheirFirstLayer)
{
    const QString folder = QStringLiteral(ORVEL_FIXTURES_DIR "/sphere");
    if (!QDir(folder).exists())
        GTEST_SKIP() << "no fixtures at " << folder.toStdString();
    // Where each file's first layer starts, and its size, as the Sphere editor wrote them.
    struct Real {
        const char *file;
        int layerAt, width, height;
    };
    for (const Real &r : {Real{"smalltest.rmp", 0x11F, 8, 8}, Real{"test.rmp", 0x11A, 40, 30},
                          Real{"village.rmp", 0x121, 40, 30}, Real{"LargeTest.rmp", 0x11F, 256, 256}}) {
        SCOPED_TRACE(r.file);
        freshWindow();
        loadTileSet(32, 32);
        const QString path = QDir(folder).filePath(QLatin1String(r.file));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The casts keep bytes of 0x80 and above from being sign-extended where char is signed,
        // which would spoil the combined 16-bit length.
        const int nameLength = std::uint8_t(bytes[r.layerAt + 30]) | std::uint8_t(bytes[r.layerAt + 31]) << 8;
        // mid() silently returns less when the file ends early, hence the size check that follows.
        // A 40 x 30 layer needs 2400 bytes.
        const QByteArray entries = bytes.mid(r.layerAt + 32 + nameLength, 2 * r.width * r.height);
        ASSERT_EQ(entries.size(), 2 * r.width * r.height);

        EXPECT_TRUE(import(path).empty());
        expectMapIs(r.width, r.height, entries);
        // The size list is rebuilt for the layer's entries, with the layer's size selected.
        EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentText(), SizeListItem(r.width, r.height));
        EXPECT_EQ(Control<QComboBox>(w(), "cmbTMPresetSizes")->currentIndex(), 0);
        EXPECT_EQ(w().state.mapFilePath, path);
        EXPECT_EQ(w().windowTitle(), w().state.baseCaption);
        // Samples the first cell, column 1 of row 1, and the last cell. For a 40 x 30 map these
        // are entries 0, 41 and 1199; the middle one would show a wrong row width.
        for (int n : {0, r.width + 1, r.width * r.height - 1}) {
            const MapEntry e = DecodeMapEntry(w().state.mapData[2 * n], w().state.mapData[2 * n + 1]);
            EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), n % r.width, n / r.width,
                                  e.tileNumber, e.flip)) << n;
        }
    }
}

TEST_F(SphereImportWindow, SidesUpTo511AreTakenAndTheIndicesBecomeEntries)
{
    struct Case {
        const char *name;
        QByteArray file;
        int width, height;
    };
    // 1030 is tile 6 with the horizontal flip; 0xFFFF is tile 1023, both flips, palette F.
    const QByteArray few = Entries({1030, 0xFFFF, 7, 0});
    const Case cases[] = {
        {"511 wide", SphereFile({511, 1, "Base", Entries(511)}), 511, 1},
        {"511 high", SphereFile({1, 511, "", Entries(511)}), 1, 511},
        {"2 x 2", SphereFile({2, 2, "Base", few}), 2, 2},
        {"found by its 1.0", UnstructuredFile({2, 2, "Layer", few}), 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        loadTileSet(32, 32);
        EXPECT_TRUE(import(writeMap(c.file)).empty());
        // The tiles are the last thing in each of these files, so the expected entries are its
        // final bytes: 1022 for 511 x 1, 8 for 2 x 2.
        const QByteArray tail = c.file.right(2 * c.width * c.height);
        expectMapIs(c.width, c.height, tail);
        EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->pos(), QPoint(-1, -1));
        EXPECT_EQ(Control<RectMarker>(w(), "shpPalMap")->pos(), QPoint(-1, -1));
        EXPECT_EQ(w().windowTitle(), QStringLiteral("ORVEL [4BPP Mode]"));
        // No width and height of 8 or more hold these entries: the list is empty, the map keeps
        // the layer's shape.
        EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->count(), 0);
    }
    // The window still holds the last case of the loop, the layer found by its 1.0. Entry 1030 is
    // 0x0406: the low ten bits give tile 6 and bit 10 the flip "01".
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 0, 0, 6, QStringLiteral("01")));
    // Tile 1023 can be shown only because the 32 x 32 tile set has exactly 1024 tiles.
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 1, 0, 1023, QStringLiteral("11")));
}

TEST_F(SphereImportWindow, RefusedSizesLeaveTheMapAsItWas)
{
    struct Case {
        const char *name;
        QByteArray file;
        MsgRequest message;
    };
    // Width is judged before height, and zero counts as out of range, so 0 x 0 is reported as too
    // wide. Several cases carry no tile bytes: the size fields alone must lead to the refusal. The
    // 0x11 filler contains no marker pair.
    const Case cases[] = {
        {"512 wide", SphereFile({512, 1, "Base", Entries(512)}), Messages::SphereMapTooWide()},
        {"0 x 0", SphereFile({0, 0}), Messages::SphereMapTooWide()},
        {"65535 wide", SphereFile({0xFFFF, 4}), Messages::SphereMapTooWide()},
        {"20 x 600", SphereFile({20, 600}), Messages::SphereMapTooHigh()},
        {"512 high", SphereFile({3, 512}), Messages::SphereMapTooHigh()},
        {"no structure, no 1.0", QByteArray(300, '\x11'), Messages::SphereMapTooWide()},
        {"empty", QByteArray(), Messages::SphereMapTooWide()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        loadTileSet(8, 8);
        paintSomething();
        // Taken after painting, so the comparison covers the painted cell and not just a blank
        // map.
        const ByteBuffer before = w().state.mapData;
        const QImage view = Control<PictureBox>(w(), "picTileMap")->image();
        const QString path = writeMap(c.file);

        const std::vector<MsgRequest> asked = import(path);
        // Has to be fatal, because the lines below read the first element.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, c.message.text);
        EXPECT_EQ(asked[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(asked[0].icon, MsgIcon::Warning);
        EXPECT_EQ(asked[0].title, QStringLiteral("ORVEL"));
        EXPECT_EQ(w().state.mapData, before);
        EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->image(), view);
        EXPECT_EQ(w().mapWidth(), 30);
        EXPECT_EQ(w().windowTitle(), QStringLiteral("ORVEL [4BPP Mode]"));
        // Only the path and the marker change.
        EXPECT_EQ(w().state.mapFilePath, path);
        EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->pos(), QPoint(-1, -1));
    }
}

TEST_F(SphereImportWindow, AShortFileGivesZeroEntriesForWhatIsMissing)
{
    loadTileSet(32, 32);
    // A 4 x 3 layer of which five entries and one byte of a sixth are in the file.
    const QByteArray present = Entries({9, 1030, 3, 4, 5}) + Bytes({0x21});
    EXPECT_TRUE(import(writeMap(SphereFile({4, 3, "Base", present}))).empty());
    // The layer needs 4 x 3 x 2 = 24 bytes and 11 are present, so 13 zeros are expected. The sixth
    // entry keeps its low byte and becomes 0x0021.
    expectMapIs(4, 3, present + QByteArray(24 - present.size(), '\0'));
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 1, 0, 6, QStringLiteral("01")));
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 3, 2, 0));
}

// The path is never created, so reading fails. Only the path is looked for in the message, in the
// platform's own separators.
TEST_F(SphereImportWindow, UnreadableFileIsNamedAndChangesNothing)
{
    loadTileSet(8, 8);
    const ByteBuffer before = w().state.mapData;
    const QString path = dir.filePath(QStringLiteral("gone.rmp"));
    const std::vector<MsgRequest> asked = import(path);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].text.contains(QDir::toNativeSeparators(path))) << asked[0].text.toStdString();
    EXPECT_EQ(w().state.mapData, before);
    EXPECT_EQ(w().windowTitle(), w().state.baseCaption);
}

#if defined(Q_OS_UNIX)
// Reading /dev/zero would never reach an end, and opening a pipe for reading would wait for a
// writer, so the refusal has to come before either is tried. One window serves all three paths,
// which shows that no refusal alters the map for the next.
TEST_F(SphereImportWindow, AnythingButARegularFileIsRefusedUnread)
{
    loadTileSet(8, 8);
    paintSomething();
    const ByteBuffer before = w().state.mapData;
    const QString zero = dir.filePath(QStringLiteral("zero.rmp"));
    // Reached through a link, so the kind of file must be judged by the link's target and not by
    // the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString pipe = dir.filePath(QStringLiteral("pipe.rmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const FifoRescue rescue(pipe);
    const QString folder = dir.filePath(QStringLiteral("folder.rmp"));
    ASSERT_TRUE(QDir().mkdir(folder));

    for (const QString &path : {zero, pipe, folder}) {
        SCOPED_TRACE(path.toStdString());
        const std::vector<MsgRequest> asked = import(path);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, Messages::NotRegularFile(path).text);
        EXPECT_EQ(w().state.mapData, before);
        EXPECT_EQ(w().windowTitle(), w().state.baseCaption);
    }
}
#endif

TEST_F(SphereImportWindow, CancelledDialogChangesNothingButThePath)
{
    loadTileSet(8, 8);
    paintSomething();
    const ByteBuffer before = w().state.mapData;
    const QPoint marker = Control<RectMarker>(w(), "shpTileMap")->pos();
    // A path set beforehand makes it visible that cancelling replaces it with an empty one.
    w().state.mapFilePath = QStringLiteral("earlier.raw");
    EXPECT_TRUE(import(QString()).empty());
    EXPECT_EQ(w().state.mapData, before);
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->pos(), marker);
    EXPECT_TRUE(w().state.mapFilePath.isEmpty());
}

// With 64 tiles the valid numbers are 0 to 63, so entry 100 alone raises the question. Answering
// No must drop the whole import, not just that entry.
TEST_F(SphereImportWindow, TilesTheTileSetLacksCanBeRefusedKeepingTheMapAsItWas)
{
    loadTileSet(8, 8); // 64 tiles
    paintSomething();
    const QByteArray before(reinterpret_cast<const char *>(w().state.mapData.data()),
                            qsizetype(w().state.mapData.size()));
    const QPoint marker = Control<RectMarker>(w(), "shpTileMap")->pos();
    const std::vector<MsgRequest> asked = import(writeMap(SphereFile({3, 2, "Base", Entries({1, 2, 100, 4, 5, 6})})),
                                                 MsgAnswer::No);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, Messages::ReplaceMissingTiles().text);
    expectMapIs(30, 20, before);
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->pos(), marker);
    // The cell painted by paintSomething() still shows tile 3, so the picture was kept along with
    // the bytes.
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 4, 2, 3));
    EXPECT_EQ(w().windowTitle(), w().state.baseCaption);
}

} // namespace
