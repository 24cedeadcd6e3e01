// Turning the brush's selection and settings into the entries it paints.
#include "editing/BrushEntries.h"

#include "mapdata/MapEntry.h"

#include <algorithm>

MapBlock BrushEntries(const BlockBrush &brush)
{
    MapBlock block;
    block.width = std::max(1, brush.width);
    block.height = std::max(1, brush.height);
    block.bytesPerEntry = BytesPerEntry(brush.mode);
    block.bytes.resize(std::size_t(block.width) * std::size_t(block.height) * std::size_t(block.bytesPerEntry));
    // A brush of no cells still paints its top-left tile.
    BlockBrush sized = brush;
    sized.width = block.width;
    sized.height = block.height;
    for (int j = 0; j < block.height; ++j)
        for (int i = 0; i < block.width; ++i)
            WriteEntry(block.bytes, std::size_t(j) * std::size_t(block.width) + std::size_t(i),
                       BrushEntryAt(sized, i, j), brush.mode);
    return block;
}
