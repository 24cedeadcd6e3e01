#pragma once
// The map buffer type: the raw bytes of a background map exactly as the console reads them.
#include <cstdint>
#include <vector>

using ByteBuffer = std::vector<std::uint8_t>;
