#pragma once
// Importing the first layer of a Sphere RPG engine map (.rmp) as a 4BPP tile map: its width, its
// height and its 16-bit tile indices, which are taken as map entries unchanged.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"

#include <QByteArrayView>
#include <QString>

// The import makes a 4BPP map and draws it as one, so it is offered in 4BPP mode alone.
constexpr bool ImportsSphereMaps(ColourMode mode) { return mode == ColourMode::Bpp4; }

// The largest layer side the editor takes, in tiles.
constexpr int kSphereMaxSide = 511;

enum class SphereImportError {
    None,
    TooWide,    // no layer found, or a width of 0 or more than kSphereMaxSide
    TooHigh,    // an acceptable width, but a height of 0 or more than kSphereMaxSide
    Unreadable, // the file could not be read at all (ReadSphereMapFile only)
};

struct SphereImport {
    SphereImportError error = SphereImportError::None;
    int width = 0;      // tiles, 1..kSphereMaxSide when accepted
    int height = 0;     // tiles, 1..kSphereMaxSide when accepted
    ByteBuffer mapData; // width x height 4BPP entries, 2 bytes each, little-endian
    QString reason;     // Unreadable only: what the system said

    bool ok() const { return error == SphereImportError::None; }
};

// Reads the first layer out of a whole file's bytes. The layer is found by walking the file's
// header and string table; a file that does not start with ".rmp", or ends before the first
// layer's name, has its layer found instead from the first bytes 0x80 0x3F in it: the upper half
// of the float 1.0 that a layer header usually holds at its byte 6, so the layer starts 8 bytes
// before them. Width and height are unsigned 16-bit. Entries
// the file does not reach are 0. Never reads outside `file`, and allocates the map only once its
// size has passed the limits.
SphereImport ReadSphereMap(QByteArrayView file);

// The same for a file on disk; the file is mapped, not copied, where the system allows it.
SphereImport ReadSphereMapFile(const QString &path);

// What a refusal means to the user is said by Messages::SphereMapRefusal.
