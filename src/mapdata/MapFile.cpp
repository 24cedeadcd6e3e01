// Map files told raw or compressed by their names, read through the raw map rules either way.
#include "mapdata/MapFile.h"

bool IsCompressedMapPath(const QString &path)
{
    return path.endsWith(kCompressedMapEnding, Qt::CaseInsensitive);
}

RawMapRead ReadMapFile(const QString &path, ColourMode mode)
{
    if (!IsCompressedMapPath(path))
        return ReadRawMapFile(path, mode);

    RawMapRead result;
    result.compressed = true;
    Lz77Decoded decoded = ReadLz77File(path, RawMapLengthLimitsFor(mode).longest);
    switch (decoded.fault) {
    case Lz77Fault::None:
        break;
    case Lz77Fault::OverLimit:
        // Nothing is made of it, but its length is known: the map would be too long for the mode.
        result.verdict = RawMapVerdict::OutsideLengthLimits;
        result.length = decoded.headerLength;
        return result;
    case Lz77Fault::Unreadable:
        result.verdict = RawMapVerdict::Unreadable;
        result.file = decoded.file;
        return result;
    case Lz77Fault::TooLong:
    case Lz77Fault::TooShort:
    case Lz77Fault::NotLz77:
    case Lz77Fault::StreamEnds:
    case Lz77Fault::BeforeStart:
        result.verdict = RawMapVerdict::StreamRefused;
        result.stream = std::move(decoded);
        return result;
    }

    result.length = qint64(decoded.bytes.size());
    const RawMapCheck check = CheckRawMapLength(result.length, mode);
    result.verdict = check.verdict;
    result.firstSize = check.firstSize;
    if (check.verdict == RawMapVerdict::Accepted)
        result.bytes.swap(decoded.bytes);
    return result;
}

ByteBuffer MapFileBytes(const ByteBuffer &stored, const QString &path)
{
    return IsCompressedMapPath(path) ? CompressLz77(stored) : stored;
}
