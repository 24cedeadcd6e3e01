#pragma once
// What the editing commands tell the user. The window shows them in its message boxes.
#include <QString>
#include <QtGlobal>

// A block refused at Paste for naming a tile the tile set lacks, both numbers in decimal. Shown
// with the title "WARNING", the exclamation icon and an OK button.
QString BlockTileRefusalText(int tile, qint64 tileCount);
