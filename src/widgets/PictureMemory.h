#pragma once
// The memory of a view's picture. A 511 x 511 map is a 4088 x 4088 picture of 64 MiB, and the
// palette map beside it another: asked for in ordinary 4 KiB pages, their first touch costs
// tens of thousands of page faults, several times what drawing the map itself costs. Large
// pictures are therefore placed in transparent huge pages where the system offers them.
#include <QImage>

#include <memory>

// A Format_RGB32 picture of width x height pixels, its contents undefined. Null for an empty size
// or when the memory cannot be had.
QImage AllocatePicture(int width, int height);

// The memory behind one view's picture, taken again when the view changes its size and the
// picture is drawn over in full straight after: a step of the map's width then costs neither an
// allocation nor the first touch of fresh pages.
class PictureStore {
public:
    // Makes picture a Format_RGB32 picture of width x height pixels whose contents are left as
    // the memory holds them (what was drawn before, or zero in fresh memory). It stays in its
    // memory when that came from here, holds the new size without wasting most of it, and no
    // copy of the picture still sees it; otherwise it moves to new memory, with room to grow a
    // little. Null for an empty size or when the memory cannot be had.
    void reshape(QImage &picture, int width, int height);

private:
    struct Block;
    // Not owned: the pictures made on a block own it, so memory no picture uses is freed.
    std::weak_ptr<Block> block_;
};
