// Raw map length checks and the checked read of a whole raw map file.
#include "mapdata/RawMapFile.h"
#include "mapdata/KeepRatioSizes.h"

#include <QFileInfo>

RawMapLengthLimits RawMapLengthLimitsFor(ColourMode mode)
{
    return HasSixteenBitEntries(mode) ? RawMapLengthLimits{128, 8192} : RawMapLengthLimits{64, 4096};
}

RawMapCheck CheckRawMapLength(qint64 length, ColourMode mode)
{
    const RawMapLengthLimits limits = RawMapLengthLimitsFor(mode);
    if (length < limits.shortest || length > limits.longest)
        return {RawMapVerdict::OutsideLengthLimits, {}};
    const std::vector<MapSize> sizes = KeepRatioSizesForBytes(length, BytesPerEntry(mode));
    if (sizes.empty())
        return {RawMapVerdict::NoSizeFits, {}};
    return {RawMapVerdict::Accepted, sizes.front()};
}

bool RawMapOpensAgain(qint64 length, ColourMode mode)
{
    return CheckRawMapLength(length, mode).verdict == RawMapVerdict::Accepted;
}

RawMapRead ReadRawMapFile(const QString &path, ColourMode mode)
{
    RawMapRead result;
    // A missing file or one that is not a plain file has no length worth checking: the read
    // below refuses it with the reason.
    const QFileInfo info(path);
    if (info.isFile()) {
        const RawMapCheck check = CheckRawMapLength(info.size(), mode);
        if (check.verdict != RawMapVerdict::Accepted) {
            result.verdict = check.verdict;
            result.length = info.size();
            return result;
        }
    }
    ByteBuffer bytes;
    result.file = YetAnotherModule::ReadFileBytes(path, bytes);
    if (!result.file.ok()) {
        result.verdict = RawMapVerdict::Unreadable;
        return result;
    }
    result.length = qint64(bytes.size());
    const RawMapCheck check = CheckRawMapLength(result.length, mode);
    result.verdict = check.verdict;
    result.firstSize = check.firstSize;
    if (check.verdict == RawMapVerdict::Accepted)
        result.bytes.swap(bytes);
    return result;
}
