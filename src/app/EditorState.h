#pragma once
// The main window's state record: what the editor carries from one event to the next. It is the
// record of the map and the tile set: the views show it, and nothing reads them back. The map's
// size, mode and order change only where the window applies a new map (applyMap and the
// procedures built on it), switches the mode and takes the screenblock option; its bytes change in
// place only through the core's painting, fills, palettes and shifts.
#include "app/MessageBox.h"
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"
#include "mapdata/MapEntry.h"
#include "mapdata/MapSize.h"
#include "palette/PaletteSet.h"
#include "tileset/TileSet.h"

#include <QString>
#include <cstddef>
#include <cstdint>

// Every start begins with a blank map of this size, in 4BPP mode.
constexpr int kStartMapWidth = 30;
constexpr int kStartMapHeight = 20;
constexpr std::size_t kStartMapBytes =
    std::size_t(kStartMapWidth) * kStartMapHeight * BytesPerEntry(ColourMode::Bpp4); // 1200

struct EditorState {
    // The map: its entries row by row, its size in cells, the entry form, and whether raw files
    // of the sizes the console keeps in screenblocks are read and written in that order.
    ByteBuffer mapData = ByteBuffer(kStartMapBytes, 0); // blank: tile 0 everywhere
    MapSize mapSize{kStartMapWidth, kStartMapHeight};
    ColourMode colourMode = ColourMode::Bpp4;
    bool screenblockOrder = false;

    // The tile set as read from its file: what the map is drawn from. The tile set view shows a
    // drawing of it. With none loaded it holds the empty picture the view shows then, whose
    // blank tiles are all a map cleared without a tile set can show.
    TileSet tileSet;
    QString tileSetPath;                      // empty: no tile set loaded
    // The tile set's size as its file header gives it: an unsigned 32-bit PNG field and a
    // signed 16-bit bitmap field both fit.
    qint64 tileSetWidth = 0;
    qint64 tileSetHeight = 0;
    // The palette files placed for the tile set, and whether the views draw in their colours.
    // The map's bytes never depend on them.
    PaletteSet palettes;
    bool realColours = false;
    QString mapFilePath;
    QString baseCaption;
    bool mapWasSaved = false;
    std::int16_t selWidth = 1;
    std::int16_t selHeight = 1;
    FlipCode flipCode;                        // empty counts as "00"
    bool flipTilesOnly = false;
    bool clearOnPreset = false;
    std::int16_t tileSetPulsePhase = 0;
    std::int16_t mapPulsePhase = 0;

    // Working values of single operations.
    MsgAnswer lastAnswer = MsgAnswer::Ok;
    std::int32_t pickedCellIndex = 0;
    QString paletteBits; // the current palette as four binary digits, set with the palette list
};
