#pragma once
// Reading palette files: JASC-PAL text, the console's own 15-bit colours, and the colour table of
// an indexed picture, told apart by the file's ending; and the check that a palette fits where it
// is placed.
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QRgb>
#include <QString>

enum class PaletteKind { Jasc, Console, Png, Bitmap, Gif, Unknown };

// ".pal" JASC-PAL; ".gbapal" and ".bin" console colours; ".png", ".bmp", ".gif" pictures. The
// ending is compared in lower case.
PaletteKind PaletteKindFor(const QString &path);

// Why a palette file was refused. Where a line is named it counts from 1.
enum class PaletteFault {
    None,
    CannotRead,      // missing, not a regular file, or unreadable: the system's reason is given
    UnknownEnding,   // none of the palette endings
    NotJascPal,      // line 1 is not "JASC-PAL"
    UnknownVersion,  // line 2 is not "0100"
    BadCount,        // line 3 is not a whole number from 1 to 256
    CountMismatch,   // line 3's count is not the number of colour lines that follow
    NotANumber,      // a colour line holds something that is not a whole number
    NotThreeNumbers, // a colour line holds fewer or more than three numbers
    ValueOutOfRange, // a colour line holds a number outside 0 to 255
    WrongLength,     // console colours: not an even length from 2 to 512 bytes
    NoColourTable,   // a picture that is not indexed, or not a picture of its ending's kind
    PastLastBank,    // the colours placed at the bank would run past bank 15
};

struct PaletteRead {
    PaletteFault fault = PaletteFault::None;
    int line = 0;          // the line the fault is on; 0 where it has none
    QString reason;        // CannotRead: the system's reason
    qint64 length = 0;     // WrongLength: the file's length in bytes
    int count = 0;         // CountMismatch: the count line 3 gives; PastLastBank: the colours
    bool moreLines = false; // CountMismatch: more colour lines follow than counted
    int found = 0;         // CountMismatch with fewer lines: the colour lines there are
    int bank = 0;          // PastLastBank: the bank they were placed at
    QList<QRgb> colours;   // the colours read, opaque; only when there is no fault

    bool ok() const { return fault == PaletteFault::None; }
};

// The palette's colours from the data of a file of that kind, read from the device's position to
// its end. A JASC-PAL file is read line by line and a picture's header only, so neither needs the
// whole file in memory. Unknown gives UnknownEnding.
//
// JASC-PAL: line 1 "JASC-PAL", line 2 "0100", line 3 the count N (1 to 256), then N colour lines
// of three whole numbers 0 to 255 (red, green, blue), the first at the line's start, apart by one
// or more spaces. Lines end in LF or CR LF; spaces at a line's end, empty lines after the last
// colour and a last line without its end are accepted. The first fault in line order is given,
// and a count that does not match the colour lines is given on line 3.
//
// Console colours: 2 to 512 bytes, an even number; each colour is two bytes, little-endian, red
// in bits 0 to 4, green 5 to 9, blue 10 to 14, bit 15 ignored; a 5-bit value v shows as
// v * 255 / 31 rounded down.
//
// Pictures: the colour table of a PNG of colour type 3, of a BMP of 1, 2, 4 or 8 bits a pixel (as
// many colours as its header says it uses, all 2^bits when it says 0), of a GIF (the first
// image's table, else the global one).
PaletteRead ReadPalette(QIODevice &device, PaletteKind kind);
PaletteRead ReadPalette(const QByteArray &bytes, PaletteKind kind);

// A palette of count colours placed at bank b fills colours 16b to 16b + count - 1, which must lie
// within the 256 colours (banks 0 to 15).
bool PaletteFitsAt(int count, int bank);

// Reads the file by its ending and checks that its colours fit at bank: every refusal above, and
// CannotRead for a file that cannot be opened or is no regular file (a device, a pipe or a folder
// is refused before it is opened).
PaletteRead ReadPaletteFile(const QString &path, int bank);
