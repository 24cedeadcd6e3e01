#pragma once
// A window under the editing history's tests: what one state of the map looks like to the user
// (bytes, size, both views, the size display and list), the steps on the stack, and the user's
// actions that change the map.
#include "app/EditorSettings.h"
#include "support/ImageBytes.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "palette/PaletteMapRenderer.h"
#include "widgets/Panel.h"
#include "widgets/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QUndoStack>

namespace testsupport {

// A Sphere map as the Sphere editor lays it out, its one layer holding entries as stored.
inline QByteArray SphereMapFile(int width, int height, const ByteBuffer &entries)
{
    QByteArray file = Padded(QByteArray(".rmp"), 256);
    PutLE(file, 4, 1, 2); // version 1
    file[6] = 1;          // one layer
    PutLE(file, 17, 1, 2); // one string: the tile set's name
    file += Bytes({7, 0}) + QByteArray("map.rts");
    QByteArray layer(32, '\0');
    PutLE(layer, 0, quint32(width), 2);
    PutLE(layer, 2, quint32(height), 2);
    PutLE(layer, 30, 4, 2);
    return file + layer + QByteArray("Base")
        + QByteArray(reinterpret_cast<const char *>(entries.data()), qsizetype(entries.size()));
}

// The map scroll bars' far ends, which follow the map's size at the views' zoom. The zoom is not
// the history's: ranges seen at different zooms are not compared.
struct ScrollRange {
    int zoom = 1;
    int width = 0, height = 0;

    friend bool operator==(const ScrollRange &a, const ScrollRange &b)
    {
        return a.zoom != b.zoom || (a.width == b.width && a.height == b.height);
    }
};

// What the history must give back of a map state.
struct MapState {
    ByteBuffer bytes;
    QSize size;
    size_t mapPixels = 0; // a hash of the map view's pixels
    QStringList sizeItems;
    int sizeIndex = -1;
    QString sizeTag;
    QString sizeCaption;
    QString widthBox, heightBox;
    ScrollRange scroll;

    friend bool operator==(const MapState &, const MapState &) = default;
};

inline void PrintTo(const MapState &s, std::ostream *os)
{
    *os << s.size.width() << "x" << s.size.height() << ", " << s.bytes.size() << " bytes (hash "
        << qHashBits(s.bytes.data(), s.bytes.size()) << "), pixels " << s.mapPixels << ", scroll "
        << s.scroll.width << "/" << s.scroll.height << " at " << s.scroll.zoom << "x, list "
        << s.sizeItems.join(' ').toStdString() << " at " << s.sizeIndex << ", tag " << s.sizeTag.toStdString()
        << ", " << s.sizeCaption.toStdString() << ", boxes " << s.widthBox.toStdString() << "/"
        << s.heightBox.toStdString();
}

// The user's own choices, which the history leaves alone.
struct UserChoices {
    int palette;
    bool flipH, flipV;
    int selWidth, selHeight;
    QString tileNumber;

    friend bool operator==(const UserChoices &, const UserChoices &) = default;
};

class HistoryTest : public MapFileTest {
protected:
    // The window's history of the map's steps.
    QUndoStack *history() const { return Control<QUndoStack>(*window, "mapHistory"); }

    MapState mapState()
    {
        const QImage &image = Control<PictureBox>(w(), "picTileMap")->image();
        MapState s;
        s.bytes = w().state.mapData;
        s.size = mapSize();
        s.mapPixels = qHashBits(image.constBits(), std::size_t(image.sizeInBytes()));
        s.sizeItems = sizeItems();
        s.sizeIndex = Control<QComboBox>(w(), "cmbTMSize")->currentIndex();
        s.sizeTag = w().cmbTMSizeTag;
        s.sizeCaption = Control<Panel>(w(), "frmSize")->title();
        s.widthBox = Control<QLineEdit>(w(), "txtTMW")->text();
        s.heightBox = Control<QLineEdit>(w(), "txtTMH")->text();
        s.scroll = {w().mapZoom(), Control<ScrollBar>(w(), "HMapScroll0")->minimum(),
                    Control<ScrollBar>(w(), "VMapScroll0")->minimum()};
        return s;
    }

    UserChoices userChoices()
    {
        return {Control<QComboBox>(w(), "cmbPal")->currentIndex(),
                Control<QCheckBox>(w(), "chkFlipH")->isChecked(),
                Control<QCheckBox>(w(), "chkFlipV")->isChecked(),
                w().state.selWidth, w().state.selHeight, Control<QLabel>(w(), "lblTileNr")->text()};
    }

    // The palette map, when shown, is the map view tinted by the entries' palettes.
    bool paletteMapIsCurrent()
    {
        if (!Control<Panel>(w(), "frmPalMap")->isVisible())
            return true;
        QImage expected = w().paletteMapImage().copy();
        RenderPaletteMapImage(expected, Control<PictureBox>(w(), "picTileMap")->image(), w().state.mapData,
                              w().colourMode(),
                              Control<PictureBox>(w(), "picPalette")->image(),
                              Control<QScrollBar>(w(), "HScrollOpacity")->value());
        return expected == w().paletteMapImage();
    }

    std::vector<const QUndoCommand *> steps() const
    {
        std::vector<const QUndoCommand *> commands;
        for (int i = 0; i < history()->count(); ++i)
            commands.push_back(history()->command(i));
        return commands;
    }

    void clickTab(int tab)
    {
        QTabBar *bar = Control<TabStrip>(w(), "tabsMaps")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    }

    static QPoint cell(int c, int r) { return QPoint(8 * c + 3, 8 * r + 4); }
    // The same place of cell (c, r) in the screen pixels of a view that may be zoomed.
    static QPoint cellIn(QWidget *view, int c, int r)
    {
        const auto *picture = qobject_cast<PictureBox *>(view);
        return cell(c, r) * (picture ? picture->zoom() : 1);
    }

    // A left press on cell from, a drag through the cells to, and the release.
    void stroke(QWidget *view, const std::vector<QPoint> &cells)
    {
        Press(view, cellIn(view, cells[0].x(), cells[0].y()));
        for (std::size_t i = 1; i < cells.size(); ++i)
            Move(view, cellIn(view, cells[i].x(), cells[i].y()), Qt::LeftButton);
        Release(view, cellIn(view, cells.back().x(), cells.back().y()));
    }

    // The middle button on tile (c, r) of the tile set, dragged on to the tiles after it.
    void fillWithTiles(const std::vector<QPoint> &tiles)
    {
        PictureBox *view = Control<PictureBox>(w(), "picTileSet");
        Press(view, cellIn(view, tiles[0].x(), tiles[0].y()), Qt::MiddleButton);
        for (std::size_t i = 1; i < tiles.size(); ++i)
            Move(view, cellIn(view, tiles[i].x(), tiles[i].y()), Qt::MiddleButton);
        Release(view, cellIn(view, tiles.back().x(), tiles.back().y()), Qt::MiddleButton);
    }

    // Change All Palettes from the menu, with its message answered.
    void changeAllPalettes(int palette)
    {
        ScopedMsgResponder ok([](const MsgRequest &) { return MsgAnswer::Ok; });
        Control<QAction>(w(), QStringLiteral("mnuChangePal%1").arg(palette))->trigger();
    }

    // A size typed into the width and height boxes, applied with Enter in the width box.
    void typeSize(int width, int height)
    {
        if (!Control<QAction>(w(), "mnuEnterSize")->isChecked())
            Control<QAction>(w(), "mnuEnterSize")->trigger();
        Control<QLineEdit>(w(), "txtTMW")->setText(QString::number(width));
        Control<QLineEdit>(w(), "txtTMH")->setText(QString::number(height));
        w().txtTMW_KeyPress(13);
    }

    // From Sphere RMP file, the layer written as a file first; no box may be shown.
    void importSphere(int width, int height, const ByteBuffer &entries)
    {
        const QString path = dir.filePath(QStringLiteral("map.rmp"));
        ASSERT_TRUE(WriteFile(path, SphereMapFile(width, height, entries)));
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        Control<QAction>(w(), "mnuOpenTMRMP")->trigger();
    }

    // The Mode menu's entry, every question answered Yes.
    void switchMode(QAction *entry)
    {
        ScopedMsgResponder yes([](const MsgRequest &) { return MsgAnswer::Yes; });
        entry->trigger();
    }

    // File > Screenblock Order, its question about reading the map again answered.
    void toggleScreenblockOrder(MsgAnswer answer)
    {
        ScopedMsgResponder boxes([&](const MsgRequest &) { return answer; });
        Control<QAction>(w(), "mnuScreenblockOrder")->trigger();
    }

    void TearDown() override { EditorSettings().clear(); }

    void undo() { Control<QAction>(w(), "mnuUndo")->trigger(); }
    void redo() { Control<QAction>(w(), "mnuRedo")->trigger(); }
};

} // namespace testsupport
