#pragma once
// The memory of a view's picture. A 511 x 511 map is a 4088 x 4088 picture of 64 MiB, and the
// palette map beside it another: asked for in ordinary 4 KiB pages, their first touch costs
// tens of thousands of page faults, several times what drawing the map itself costs. Large
// pictures are therefore placed in transparent huge pages where the system offers them.
#include <QImage>

// A Format_RGB32 picture of width x height pixels, its contents undefined. Null for an empty size
// or when the memory cannot be had.
QImage AllocatePicture(int width, int height);
