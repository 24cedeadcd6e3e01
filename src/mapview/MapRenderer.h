#pragma once
// Drawing a whole background map from its entries and the tile set.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"
#include "tileset/TileSet.h"

#include <QImage>
#include <QRgb>
#include <cstddef>
#include <functional>
#include <vector>

class RealColourSources;

// The map view's background, the colour its cells show where no tile is drawn: the window colour
// of Qt's own palette. The command line draws with it, having no desktop palette to ask.
constexpr QRgb kMapViewBackground = 0xFFEFEFEF;

struct MapRenderResult {
    // The user refused to replace out-of-range tiles: the caller clears the map and draws again.
    bool cancelled = false;
    // 16-bit entries: palette bits of the last entry drawn (0 if that entry was replaced); -1 when
    // no entry was drawn, and always -1 in 8BPP.
    int lastPalette = -1;
    // How many entries were set to 0 because their tile number was out of range.
    int replacedEntries = 0;
};

// Draws every cell of target, a map view of W x H cells (W = width / 8, H = height / 8, only
// whole cells count), from mapData and tileSet. The target is not cleared first.
//
// The tile set holds P = width / 8 tiles per row; tile t has its top-left at
// ((t mod P) * 8, (t div P) * 8). Its tile count T is the one it was read with.
//
// 16-bit entries (4BPP, 8BPP Text): all mapData.size() / 2 entries are taken in buffer order, filling a row of cells from
// left to right before the next row. An entry whose tile number is greater than T is out of
// range: at the first such entry askReplace is called (once per render). On false the render
// stops at once and returns cancelled; on true that entry and every later out-of-range one has
// both its bytes set to 0 and is drawn as tile 0 without mirroring, palette 0. Other entries are
// drawn mirrored by their flip bits.
// 8BPP: at most W x H entries, one byte each holding the tile number; no mirroring, never asked.
//
// A tile number without a tile picture in the tile set (t == T with 16-bit entries, t >= T in 8BPP, or any
// tile of a tile set too small for it) is drawn as a cell filled with emptyColour. Entries beyond
// the last cell of the view are still checked and replaced but not drawn. Nothing is read or
// written outside either image. An empty askReplace replaces without asking; askReplace must not
// change mapData.
//
// Both images are expected in Format_RGB32. A tile set of another format is converted for the
// render; a target that is not a 32-bit image is converted to Format_RGB32 in place.
//
// With realColours (set up for the same tile set and mode, and usable) every cell is drawn in the
// console's colours instead: its tile from the tile set's picture recoloured for the entry's
// palette bank (RealColourTiles), with the marker's checks of its mirroring; the tile set's own
// picture gives only the tile count and which tiles have a picture.
MapRenderResult RenderMapImage(QImage &target, ByteBuffer &mapData, ColourMode mode,
                               const TileSet &tileSet, QRgb emptyColour,
                               const std::function<bool()> &askReplace,
                               RealColourSources *realColours = nullptr);

// A run of entries of a map, by entry number.
struct EntrySpan {
    std::size_t first = 0;
    std::size_t count = 0;
};

// Draws the cells of the entries in spans alone, each as RenderMapImage draws it, and nothing
// else: a few changed cells are redrawn without a pass over the whole map. Tile numbers are not
// checked: a number the tile set has no picture for is drawn as an empty cell. Entries past the
// last cell of the view or the end of mapData are skipped.
void RenderMapEntries(QImage &target, const ByteBuffer &mapData, ColourMode mode, const TileSet &tileSet,
                      QRgb emptyColour, const std::vector<EntrySpan> &spans,
                      RealColourSources *realColours = nullptr);
