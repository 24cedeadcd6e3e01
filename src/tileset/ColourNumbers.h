#pragma once
// The colour numbers of an indexed picture: what the console stores for every pixel, kept beside
// the colours the editor shows.
#include <QImage>
#include <QList>
#include <QRgb>

struct ColourNumbers {
    // One byte a pixel, Format_Indexed8. Its own colour table is the picture's table filled up to
    // 256 entries with opaque black, so that every number a file may hold has a colour (black, as
    // the decoders show a number past the end of the table).
    QImage numbers;
    // The picture's table as the file gives it, 1 to 256 opaque colours.
    QList<QRgb> table;

    bool isEmpty() const { return numbers.isNull(); }
};

// A decoded picture: its colours, and its colour numbers where it has them.
struct DecodedPicture {
    QImage picture; // Format_RGB32, or Format_ARGB32 where alpha is kept; null when not decoded
    ColourNumbers numbers; // empty for a picture without a colour table
};

// Pairs a plane of numbers (Format_Indexed8) with the file's table: the table's colours are made
// opaque and the plane's own table is filled up as described above. An empty table, more than 256
// colours or a plane of another format give no numbers.
ColourNumbers WithColourTable(QImage numbers, QList<QRgb> table);

// The numbers of a picture Qt decoded with a colour table (Format_Mono, Format_MonoLSB or
// Format_Indexed8, with at least one colour); none for any other picture.
ColourNumbers ColourNumbersOf(const QImage &picture);
