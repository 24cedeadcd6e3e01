// A map being opened that names tiles the tile set lacks: the question comes before the map is
// replaced, No keeps the map shown exactly as it was and leaves no step, however the file came
// (the menus, Open Recent, a drop, the files given at start), and Yes opens it with those tiles
// replaced by the firs
#include "cli/CommandLine.h"
#include "app/Messages.h"
#include "support/ImageBytes.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "widgets/TabStrip.h"

#include <QComboBox>
#include <QUndoStack>
#include <QUrl>
#include <functional>
#include <ostream>

using namespace testsupport;

namespace {

// What the user sees of the map and may rely on to be kept by an open turned down.
struct ShownMap {
    ByteBuffer bytes;
    QSize size;
    QStringList sizeItems;
    int sizeIndex = -1;
    QString sizeTag;
    QString caption;
    int palette = -1;
    QPoint tileMapMarker, paletteMapMarker;
    int steps = 0, stepIndex = 0;
    bool clean = false;
    QString undoText;

    explicit ShownMap(const frmMain &w)
        : bytes(w.state.mapData), size(w.mapWidth(), w.mapHeight()), sizeTag(w.cmbTMSizeTag),
          caption(w.windowTitle())
    {
        const QComboBox *list = Control<QComboBox>(w, "cmbTMSize");
        for (int i = 0; i < list->count(); ++i)
            sizeItems << list->itemText(i);
        sizeIndex = list->currentIndex();
        palette = Control<QComboBox>(w, "cmbPal")->currentIndex();
        tileMapMarker = Control<RectMarker>(w, "shpTileMap")->pos();
        paletteMapMarker = Control<RectMarker>(w, "shpPalMap")->pos();
        const QUndoStack *history = Control<QUndoStack>(w, "mapHistory");
        steps = history->count();
        stepIndex = history->index();
        clean = history->isClean();
        undoText = Control<QAction>(w, "mnuUndo")->text();
    }
    bool operator==(const ShownMap &) const = default;
};

void PrintTo(const ShownMap &m, std::ostream *os)
{
    *os << m.bytes.size() << " bytes, " << m.size.width() << "x" << m.size.height() << ", list "
        << m.sizeItems.join(' ').toStdString() << " at " << m.sizeIndex << " tag "
        << m.sizeTag.toStdString() << ", \"" << m.caption.toStdString() << "\", palette " << m.palette
        << ", markers " << m.tileMapMarker.x() << "," << m.tileMapMarker.y() << " and "
        << m.paletteMapMarker.x() << "," << m.paletteMapMarker.y() << ", " << m.steps << " steps at "
        << m.stepIndex << (m.clean ? " clean" : " changed") << ", \"" << m.undoText.toStdString() << "\"";
}

// A Sphere map whose only layer is width x height tiles of these indices, found by its 1.0.
QByteArray SphereLayer(int width, int height, std::initializer_list<unsigned> tiles)
{
    QByteArray layer(32, '\0');
    PutLE(layer, 0, quint32(width), 2);
    PutLE(layer, 2, quint32(height), 2);
    PutLE(layer, 6, 0x3F800000u, 4);
    for (unsigned t : tiles)
        layer += Bytes({int(t & 0xFF), int(t >> 8)});
    return QByteArray(10, 'x') + layer;
}

class NewMapMissingTiles : public MapFileTest {
protected:
    // The tile set has 64 tiles; both maps name tile 200.
    static constexpr int kMissingTile = 200;

    // A map worked on: opened from map.raw (which then comes first in Open Recent), shown at
    // another size of its list, painted, a palette painted on the palette map, and a palette
    // chosen, so that every part of it differs from what an open would make.
    void workOnAMap()
    {
        loadTileSet(8, 8);
        openMap(MixedMap(600, 2), QStringLiteral("map.raw"));
        chooseSize(QStringLiteral("30x20"));
        Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 3 + 1, 1));
        Click(Control<PictureBox>(w(), "picTileMap"), QPoint(8 * 4 + 1, 8 * 2 + 1));
        Control<TabStrip>(w(), "tabsMaps")->setSelectedTab(2);
        Click(Control<PictureBox>(w(), "picPalMap"), QPoint(8 * 6 + 1, 8 * 3 + 1));
        Control<TabStrip>(w(), "tabsMaps")->setSelectedTab(1);
        Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(9);
        ASSERT_NE(Control<RectMarker>(w(), "shpTileMap")->pos(), QPoint(-1, -1));
        ASSERT_NE(Control<RectMarker>(w(), "shpPalMap")->pos(), QPoint(-1, -1));
    }

    // A raw map of another length than the one worked on, naming the missing tile once.
    ByteBuffer rawWithMissingTile() const
    {
        ByteBuffer bytes = MixedMap(1024, 2);
        const std::uint16_t e = EncodeMapEntry(kMissingTile, QStringLiteral("01"), 3);
        bytes[2 * 100] = std::uint8_t(e & 0xFF);
        bytes[2 * 100 + 1] = std::uint8_t(e >> 8);
        return bytes;
    }
    QString sphereWithMissingTile()
    {
        const QString path = dir.filePath(QStringLiteral("layer.rmp"));
        EXPECT_TRUE(WriteFile(path, SphereLayer(3, 2, {1, 2, kMissingTile, 4, 5, 6})));
        return path;
    }

    // Runs open, answering every box with answer; returns the boxes shown.
    static std::vector<MsgRequest> answering(MsgAnswer answer, const std::function<void()> &open)
    {
        std::vector<MsgRequest> shown;
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return answer;
        });
        open();
        return shown;
    }

    void chooseInDialog(const char *entry, const QString &path)
    {
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        Control<QAction>(w(), entry)->trigger();
    }

    static void expectOneQuestion(const std::vector<MsgRequest> &shown)
    {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, Messages::ReplaceMissingTiles().text);
        EXPECT_EQ(shown[0].buttons, MsgButtons::YesNo);
    }
};

TEST_F(NewMapMissingTiles, NoKeepsTheMapShownByEveryWayOfOpeningOne)
{
    struct Way {
        const char *name;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"From RAW file", [this] {
             chooseInDialog("mnuOpenTMRaw", writeRaw(rawWithMissingTile(), QStringLiteral("other.raw")));
         }},
        {"From Sphere RMP file", [this] {
             chooseInDialog("mnuOpenTMRMP", sphereWithMissingTile());
         }},
        {"Open Recent", [this] {
             // The map worked on has changed on disk since it was opened.
             writeRaw(rawWithMissingTile(), QStringLiteral("map.raw"));
             window->recentFileEntries().first()->trigger();
         }},
        {"a dropped raw map", [this] {
             const QString path = writeRaw(rawWithMissingTile(), QStringLiteral("dropped.tmap"));
             ASSERT_TRUE(DropUrls(Control<PictureBox>(*window, "picTileMap"), {QUrl::fromLocalFile(path)}));
             QCoreApplication::sendPostedEvents(window.get());
         }},
        {"a dropped Sphere map", [this] {
             ASSERT_TRUE(DropUrls(Control<PictureBox>(*window, "picTileMap"),
                                  {QUrl::fromLocalFile(sphereWithMissingTile())}));
             QCoreApplication::sendPostedEvents(window.get());
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        freshWindow();
        workOnAMap();
        const ShownMap before(w());
        expectOneQuestion(answering(MsgAnswer::No, [&] { way.open(); }));
        EXPECT_EQ(ShownMap(w()), before);
        EXPECT_TRUE(viewShowsBuffer());
        EXPECT_FALSE(Control<QAction>(w(), "mnuRedo")->isEnabled());
    }
}

TEST_F(NewMapMissingTiles, NoToAMapGivenAtStartLeavesTheWindowAsTheTileSetAloneWould)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.png"));
    for (const QString &map : {writeRaw(rawWithMissingTile()), sphereWithMissingTile()}) {
        SCOPED_TRACE(map.toStdString());
        freshWindow();
        CommandLine tileSetOnly;
        tileSetOnly.tileSetPath = tiles;
        answering(MsgAnswer::Ok, [&] { window->startWith(tileSetOnly); });
        const ShownMap tileSetAlone(w());

        freshWindow();
        CommandLine both = tileSetOnly;
        both.mapPath = map;
        expectOneQuestion(answering(MsgAnswer::No, [&] { window->startWith(both); }));
        EXPECT_EQ(ShownMap(w()), tileSetAlone);
        EXPECT_TRUE(viewShowsBuffer());
    }
}

TEST_F(NewMapMissingTiles, YesOpensTheMapWithThoseTilesReplacedAsOneStep)
{
    workOnAMap();
    const ByteBuffer file = rawWithMissingTile();
    expectOneQuestion(answering(MsgAnswer::Yes, [&] {
        chooseInDialog("mnuOpenTMRaw", writeRaw(file, QStringLiteral("other.raw")));
    }));
    ByteBuffer replaced = file;
    replaced[2 * 100] = replaced[2 * 100 + 1] = 0;
    EXPECT_EQ(w().state.mapData, replaced);
    EXPECT_EQ(mapSize(), QSize(8, 128));
    EXPECT_TRUE(viewShowsBuffer());
    EXPECT_EQ(Control<QAction>(w(), "mnuUndo")->text(), QStringLiteral("&Undo Open TileMap"));
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->pos(), QPoint(-1, -1));
    EXPECT_EQ(w().windowTitle(), w().state.baseCaption);

    expectOneQuestion(answering(MsgAnswer::Yes, [&] { chooseInDialog("mnuOpenTMRMP", sphereWithMissingTile()); }));
    EXPECT_EQ(w().state.mapData, (ByteBuffer{1, 0, 2, 0, 0, 0, 4, 0, 5, 0, 6, 0}));
    EXPECT_EQ(mapSize(), QSize(3, 2));
    EXPECT_TRUE(viewShowsBuffer());
}

} // namespace
