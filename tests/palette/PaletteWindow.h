#pragma once
// A main window with a 1024-tile set and a drawn map whose entries mix tiles, mirrors and every
// palette, and the check that a palette map cell shows a palette over the map view's pixels.
#include "mapdata/Captions.h"
#include "mapdata/YetAnotherModule.h"
#include "palette/PaletteMapRenderer.h"
#include "palette/PaletteStrip.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"
#include "widgets/TabStrip.h"

#include <QTabBar>
#include <cstdint>

namespace testsupport {

class PaletteWindowTest : public WindowTest {
protected:
    frmMain &w() { return *window; }

    // Entry n: tile (37n) mod 1024, mirrors n mod 4, palette (5n + 3) mod 16.
    static std::uint16_t mixedEntry(int n)
    {
        static const FlipCode flips[] = {QStringLiteral("00"), QStringLiteral("01"),
                                         QStringLiteral("10"), QStringLiteral("11")};
        return EncodeMapEntry((37 * n) % 1024, flips[n % 4], (5 * n + 3) % 16);
    }

    // Loads the tile set and draws the 30 x 20 map of mixed entries as a raw map load does.
    void drawMixedMap()
    {
        loadTileSet(32, 32);
        for (int n = 0; n < 30 * 20; ++n) {
            w().state.mapData[2 * n] = std::uint8_t(mixedEntry(n) & 0xFF);
            w().state.mapData[2 * n + 1] = std::uint8_t(mixedEntry(n) >> 8);
        }
        w().RenderTileMap(ColourMode::Bpp4);
    }

    // A left click on a tab of the strip, as the mouse gives it.
    void clickTab(int tab)
    {
        QTabBar *bar = Control<TabStrip>(w(), "tabsMaps")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    }

    // Cell (c, r) of the palette map, as its tab would show it, is the swatch of palette weighted
    // by weight over the map view's cell.
    bool cellBlends(int c, int r, int palette, int weight)
    {
        static const QImage strip = PaletteStripImage();
        const QImage &map = Control<PictureBox>(w(), "picTileMap")->image();
        const QImage &palMap = w().paletteMapImage();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const QRgb expected = YetAnotherModule::BlendColour(
                    strip.pixel(8 * palette + x, y), map.pixel(8 * c + x, 8 * r + y), weight);
                if (palMap.pixel(8 * c + x, 8 * r + y) != expected)
                    return false;
            }
        return true;
    }

    // Every cell shows its entry's palette.
    bool wholeMapBlends(int weight)
    {
        for (int r = 0; r < w().mapHeight(); ++r)
            for (int c = 0; c < w().mapWidth(); ++c) {
                const int n = r * w().mapWidth() + c;
                if (!cellBlends(c, r, w().state.mapData[2 * n + 1] >> 4, weight))
                    return false;
            }
        return true;
    }
};

} // namespace testsupport
