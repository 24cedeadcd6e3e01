#pragma once
// Writing a tile set as an 8-bit indexed PNG (colour type 3) with libpng: the console's numbers
// stored as they are, the colour table as its palette.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

// The PNG of a Format_Indexed8 picture and a table of 1 to 256 colours (opaque; alpha is not
// written). Empty for another format, an empty or longer table, or a number past the table's end.
QByteArray EncodeIndexedPng(const QImage &numbers, const QList<QRgb> &table);
