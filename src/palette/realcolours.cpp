// The views in the console's colours: the tile set view in the bank the palette list shows, the
// selection taken from it, both map views drawn again when the colours change, and the map's tip
// over cells whose bank no placed file gives colours of.
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapview/MapRenderer.h"
#include "mapview/RealColourSources.h"
#include "mapview/TileDrawing.h"
#include "widgets/PictureBox.h"

#include <QPoint>
#include <algorithm>

bool frmMain::drawsRealColours() const
{
    return state.realColours && !state.tileSetPath.isEmpty() && state.tileSet.isIndexed()
        && !state.palettes.isEmpty();
}

RealColourSources *frmMain::realColourSources()
{
    if (!drawsRealColours())
        return nullptr;
    // Made again only where the tile set, the colours or the mode are new.
    realColours_->setSource(state.tileSet, state.palettes.colours(), colourMode());
    return realColours_.get();
}

const QImage &frmMain::tileSetPictureFor(int bank, bool swapped)
{
    RealColourSources *sources = realColourSources();
    return sources ? sources->tiles().picture(bank, swapped) : state.tileSet.picture;
}

void frmMain::showTileSetInListBank()
{
    picTileSet->setPicture(tileSetPictureFor(placingBank()));
    if (state.tileSet.tilesPerRow() < 1 || state.tileSet.tileRows() < 1)
        return;
    const QPoint cell = selectedBlockCell();
    takeSelectionPixels(cell.x(), cell.y());
}

void frmMain::redrawInNewColours()
{
    // A tip about the colours drawn before is taken down; the next move over the map says anew.
    showMapCellTip(-1, -1);
    if (state.tileSetPath.isEmpty())
        return; // the views show the empty tile set, in no palette's colours
    showTileSetInListBank();
    redrawMapViews();
}

void frmMain::showMapCellTip(int column, int row)
{
    QString tip;
    if (RealColourSources *sources = realColourSources();
        sources && column >= 0 && row >= 0 && column < mapWidth() && row < mapHeight()) {
        const ColourMode mode = colourMode();
        const unsigned value = ReadEntry(state.mapData, std::size_t(row) * std::size_t(mapWidth()) + std::size_t(column), mode);
        const int tile = int(HasSixteenBitEntries(mode) ? value & kTileMask : value);
        const TileSet &tiles = state.tileSet;
        const PaletteColours colours = state.palettes.colours();
        QList<int> banks;
        // A tile without a picture is an empty cell, which shows no colour at all.
        if (tiles.tilesPerRow() > 0 && tile < tiles.tilesPerRow() * tiles.tileRows()) {
            if (mode == ColourMode::Bpp4) {
                const int bank = int((value & kPaletteMask) >> kPaletteShift);
                if (!colours.bankGiven(bank))
                    banks << bank;
            } else {
                // 256-colour tiles number their colours across all banks.
                const int x0 = kTileSize * (tile % tiles.tilesPerRow());
                const int y0 = kTileSize * (tile / tiles.tilesPerRow());
                for (int y = 0; y < kTileSize; ++y) {
                    const uchar *numbers = tiles.colourNumbers.constScanLine(y0 + y) + x0;
                    for (int x = 0; x < kTileSize; ++x) {
                        const int bank = numbers[x] / kBankColours;
                        if (!colours.bankGiven(bank) && !banks.contains(bank))
                            banks << bank;
                    }
                }
                std::sort(banks.begin(), banks.end());
            }
        }
        if (!banks.isEmpty())
            tip = Messages::BanksWithoutColours(banks);
    }
    if (picTileMap->toolTip() != tip)
        picTileMap->setToolTip(tip);
}
