#pragma once
// A main window with an indexed tile set and palette files placed through the Palette menu, and
// the checks that its views show what the renderer and the reference draw in the console's
// colours.
#include "mapview/MapRenderer.h"
#include "mapview/RealColourSources.h"
#include "palette/PaletteMapRenderer.h"
#include "palette/PaletteStrip.h"
#include "support/ConsoleColours.h"
#include "support/PlainFiles.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "widgets/TabStrip.h"

#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <vector>

namespace testsupport {

class RealColoursWindowTest : public MapFileTest {
protected:
    static constexpr int kSheetColumns = 8;
    static constexpr int kSheetRows = 4;

    // Writes an indexed PNG (colour type 3) of the sheet's numbers and keeps them as the
    // reference's.
    QString writeIndexedTileSet(const QString &name, bool fourBits)
    {
        numbers = TileNumbers(kSheetColumns, kSheetRows, fourBits);
        return writeImage(numbers, name);
    }

    // Loads the tile set through Open TileSet; a second load's save offer is declined. Returns
    // the other boxes shown, answered with OK.
    std::vector<MsgRequest> load(const QString &path)
    {
        std::vector<MsgRequest> shown;
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            if (r.buttons == MsgButtons::YesNoCancel)
                return MsgAnswer::No;
            shown.push_back(r);
            return MsgAnswer::Ok;
        });
        Control<QAction>(w(), "mnuOpenTileSet")->trigger();
        return shown;
    }

    QString writeJasc(const QString &name, const QList<QRgb> &colours)
    {
        const QString path = dir.filePath(name);
        const QByteArray text = JascPalFile(colours);
        EXPECT_TRUE(PutFile(path, ByteBuffer(text.cbegin(), text.cend())));
        return path;
    }

    QString writeConsole(const QString &name, const QList<FiveBits> &colours)
    {
        const QString path = dir.filePath(name);
        const QByteArray bytes = ConsolePalFile(colours);
        EXPECT_TRUE(PutFile(path, ByteBuffer(bytes.cbegin(), bytes.cend())));
        return path;
    }

    void showBank(int bank)
    {
        if (HasPalettes(w().colourMode()))
            Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(bank);
    }

    // Open Palette with the dialog answering path, the palette list showing bank first; returns
    // the boxes shown, answered with OK.
    std::vector<MsgRequest> openPalette(const QString &path, int bank)
    {
        showBank(bank);
        std::vector<MsgRequest> shown;
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return MsgAnswer::Ok;
        });
        Control<QAction>(w(), "mnuOpenPalette")->trigger();
        return shown;
    }

    // Opens a palette that must be taken, and notes its colours for the reference.
    void place(const QString &path, int bank, const QList<QRgb> &colours)
    {
        const std::vector<MsgRequest> shown = openPalette(path, bank);
        for (const MsgRequest &r : shown)
            ADD_FAILURE() << "message box on placing: " << r.text.toStdString();
        placed.append({bank, colours});
    }

    const QImage &mapView() { return Control<PictureBox>(w(), "picTileMap")->image(); }
    const QImage &tileSetView() { return Control<PictureBox>(w(), "picTileSet")->image(); }

    // The whole map drawn afresh by the renderer, in the console's colours or (own) not.
    QImage wholeRender(bool own = false)
    {
        QImage picture(mapView().size(), QImage::Format_RGB32);
        picture.fill(Control<PictureBox>(w(), "picTileMap")->backColor());
        ByteBuffer bytes = w().state.mapData;
        RealColourSources sources;
        sources.setSource(w().state.tileSet, w().state.palettes.colours(), w().colourMode());
        RenderMapImage(picture, bytes, w().colourMode(), w().state.tileSet,
                       Control<PictureBox>(w(), "picTileMap")->backColor().rgb(), {}, own ? nullptr : &sources);
        return picture;
    }

    // The map worked out from the numbers and the colours placed, pixel by pixel.
    QImage reference()
    {
        return ConsoleMap(numbers, w().state.mapData, w().mapWidth(), w().mapHeight(), w().colourMode(), placed,
                          Control<PictureBox>(w(), "picTileMap")->backColor().rgb());
    }

    // The tile set view as the reference draws every tile as a cell of the bank.
    QImage tileSetReference(int bank)
    {
        QImage picture(numbers.size(), QImage::Format_RGB32);
        for (int y = 0; y < numbers.height(); ++y)
            for (int x = 0; x < numbers.width(); ++x)
                picture.setPixel(x, y, ConsolePixel(numbers.pixelIndex(x, y), bank, x % 8, y % 8, w().colourMode(), placed));
        return picture;
    }

    // The palette map as its tab would show it tints the map view as it is drawn.
    bool paletteMapTintsMapView()
    {
        if (!HasPalettes(w().colourMode()))
            return true;
        QImage expected(mapView().size(), QImage::Format_RGB32);
        expected.fill(0);
        RenderPaletteMapImage(expected, mapView(), w().state.mapData, w().colourMode(), PaletteStripImage(),
                              Control<QScrollBar>(w(), "HScrollOpacity")->value());
        return w().paletteMapImage() == expected;
    }

    void clickTab(int tab)
    {
        QTabBar *bar = Control<TabStrip>(w(), "tabsMaps")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    }

    QImage numbers;
    QList<BankColours> placed;
};

} // namespace testsupport
