// Byte buffer insert and delete with the end rule the map resize depends on.
#include "mapdata/YetAnotherModule.h"

#include <cstring>
#include <vector>

namespace YetAnotherModule {

void InsertBytes(ByteBuffer &buffer, std::int32_t offset, std::int32_t count)
{
    if (count <= 0)
        return;
    if (offset < 0)
        throw SubscriptOutOfRange();
    const std::int64_t length = static_cast<std::int64_t>(buffer.size());
    if (std::int64_t(offset) + count >= length - 1) {
        buffer.resize(buffer.size() + static_cast<std::size_t>(count), 0);
        return;
    }
    buffer.insert(buffer.begin() + offset, static_cast<std::size_t>(count), 0);
}

void DeleteBytes(ByteBuffer &buffer, std::int32_t offset, std::int32_t count)
{
    if (count <= 0)
        return;
    const std::int64_t length = static_cast<std::int64_t>(buffer.size());
    // Removing everything would leave no map at all; refused like a bad offset.
    if (offset < 0 || count >= length)
        throw SubscriptOutOfRange();
    if (std::int64_t(offset) + count >= length - 1) {
        buffer.resize(buffer.size() - static_cast<std::size_t>(count));
        return;
    }
    buffer.erase(buffer.begin() + offset, buffer.begin() + offset + count);
}

} // namespace YetAnotherModule
