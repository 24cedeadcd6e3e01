// Reading a block of map from whatever another program left on the clipboard, in both forms: the
// input's bytes as the binary form and, read as UTF-8, as the text form. A block accepted is
// whole and of a shape some map has; written again it gives the same binary bytes, and either form
// read back gives the same block. A refusal keeps nothing. The binary reader never allocates more
// than the entries the input holds, whatever its header claims.
#include "FuzzSupport.h"

#include "editing/BlockClipboard.h"
#include "mapdata/MapLimits.h"

#include <cstdint>

namespace {

void CheckRead(const BlockRead &read)
{
    if (!read.ok()) {
        FUZZ_REQUIRE(read.block.bytes.empty());
        return;
    }
    const MapBlock &block = read.block;
    FUZZ_REQUIRE(block.isValid());
    FUZZ_REQUIRE(block.width <= kLargestMapSide && block.height <= kLargestMapSide);
    FUZZ_REQUIRE(qint64(block.width) * block.height <= kLargestMapCells);
    const BlockRead binary = ReadBlockBinary(WriteBlockBinary(block));
    FUZZ_REQUIRE(binary.ok() && binary.block == block);
    const BlockRead text = ReadBlockText(WriteBlockText(block));
    FUZZ_REQUIRE(text.ok() && text.block == block);
}

QByteArray Binary(int width, int height, int bytesPerEntry, const QByteArray &entries)
{
    QByteArray bytes;
    bytes.append(char(width & 0xFF)).append(char(width >> 8)).append(char(height & 0xFF)).append(char(height >> 8));
    bytes.append(char(bytesPerEntry));
    return bytes + entries;
}

} // namespace

void WriteSeeds(SeedWriter &seeds)
{
    seeds.add("binary-16", Binary(3, 2, 2, QByteArray::fromHex("3412CDAB00000FF0010CFF03")));
    seeds.add("binary-8", Binary(2, 2, 1, QByteArray::fromHex("05C800FF")));
    seeds.add("binary-short", Binary(2, 2, 2, QByteArray::fromHex("0102")));
    seeds.add("binary-wide", Binary(65535, 1, 1, {}));
    seeds.add("text-16", "1234 ABCD 0000\nF00F 0C01 03FF");
    seeds.add("text-8", "05 c8\r\n00 FF\r\n");
    seeds.add("text-ragged", "01 02\n03\n");
    seeds.add("text-spaced", "  0001\t0002 \n0003   0004\n\n");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    BlockRead binary;
    size_t largest = 0;
    {
        const LargestAllocation watch;
        binary = ReadBlockBinary(bytes);
        largest = watch.bytes();
    }
    FUZZ_REQUIRE(largest <= size);
    CheckRead(binary);
    if (binary.ok())
        FUZZ_REQUIRE(WriteBlockBinary(binary.block) == bytes.toByteArray());

    CheckRead(ReadBlockText(QString::fromUtf8(bytes)));
    return 0;
}
