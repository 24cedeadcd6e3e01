#pragma once
// Map files as the editor opens and saves them: the raw entries, or the same entries in the BIOS's
// LZ77 stream when the file's name ends in ".lz", as the disassembly projects build their maps
// (".bin.lz"). The name alone tells: a raw map may well start with the stream's 0x10.
#include "mapdata/RawMapFile.h"

#include <QString>

inline constexpr QLatin1String kCompressedMapEnding(".lz");

// Whether the map file at path holds its entries compressed: its name ends in ".lz", in any case.
bool IsCompressedMapPath(const QString &path);

// Reads a map as From RAW file does. A compressed one is decoded first, with the mode's longest
// raw map as the most it may make; the bytes it makes then meet the raw rules (the length limits,
// the size list) as a raw file's would. A header giving more than the limit is a map too long for
// the mode, as its bytes would be; every other fault of the stream refuses it as StreamRefused.
RawMapRead ReadMapFile(const QString &path, ColourMode mode);

// What a map file named path holds for the entries as they are stored (screenblock order already
// applied): their LZ77 stream for a compressed name, the entries themselves otherwise.
ByteBuffer MapFileBytes(const ByteBuffer &stored, const QString &path);
