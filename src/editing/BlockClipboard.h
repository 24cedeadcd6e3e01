#pragma once
// The two forms a block of map takes on the clipboard, written by Copy and read back by Paste.
// Binary, under kMapBlockMimeType: u16 width, u16 height, u8 bytes per entry (1 or 2), then the
// entries row by row, all little-endian. Text: a line per row, each entry in hex digits (4 for a
// 16-bit entry, 2 for an 8BPP one), the entries between spaces. Whatever another program left on
// the clipboard is read with every check done before anything is kept.
#include "editing/MapBlock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

inline constexpr char kMapBlockMimeType[] = "application/x-orvel-map-block";
// Width, height and bytes per entry.
constexpr int kMapBlockHeaderBytes = 5;

enum class BlockRefusal {
    None,
    Short,          // binary: fewer bytes than the header
    MissingEntries, // binary: the header claims more entries than the bytes hold
    ExtraBytes,     // binary: bytes left over after the entries the header claims
    EntrySize,      // binary: bytes per entry neither 1 nor 2; text: an entry neither 2 nor 4
                    // digits long, or entries of both lengths
    Side,           // a width or height of 0 (an empty text, a row without entries) or larger
                    // than the largest map's side
    TooManyCells,   // more cells than the largest map has
    Ragged,         // text: rows of different lengths
    NotHex,         // text: an entry with a character that is no hex digit
};

struct BlockRead {
    MapBlock block; // empty unless accepted
    BlockRefusal refusal = BlockRefusal::None;

    bool ok() const { return refusal == BlockRefusal::None; }
};

QByteArray WriteBlockBinary(const MapBlock &block);
BlockRead ReadBlockBinary(QByteArrayView data);

// Upper-case digits; the rows are joined by line feeds, with none after the last.
QString WriteBlockText(const MapBlock &block);
// Lines end in a line feed or a carriage return and line feed; line breaks at the end of the text
// are no rows. Entries are parted by spaces or tabs, as many as there are, and may be written in
// either case.
BlockRead ReadBlockText(QStringView text);
