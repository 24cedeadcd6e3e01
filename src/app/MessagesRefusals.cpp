// What the tile set, raw map and Sphere map readers' verdicts mean: the window's box for each
// refusal, and the reason the command line prints for it.
#include "app/Messages.h"
#include "app/MessageText.h"

#include "mapdata/Captions.h"
#include "mapdata/Lz77.h"
#include "mapdata/RawMapFile.h"
#include "mapdata/SphereMap.h"
#include "tileset/TileSetFile.h"

#include <QStringList>

namespace Messages {
using messagetext::lines;

// Each reader's verdict becomes text twice: the Refusal functions build the window's box, and the
// RefusalReason functions give the bare text for the command line. A success verdict yields an
// empty request or string. The tile set and Sphere map reasons borrow the box's text where it says
// enough, while the raw map ones are worded on their own. In each switch the last case breaks to
// the return below it, and none has a default label, so a compiler can warn about an enumerator
// left out.
MsgRequest TileSetRefusal(const TileSetRead &read, const QString &path, ColourMode mode)
{
    switch (read.verdict) {
    case TileSetVerdict::Loaded:
        return {};
    case TileSetVerdict::NotRegularFile:
        return NotRegularFile(path);
    case TileSetVerdict::BadSize:
        return TileSetNotMultipleOfEight(read.size.width, read.size.height);
    case TileSetVerdict::TooManyTiles:
        return TileSetTooManyTiles(mode, read.size.tileCount());
    case TileSetVerdict::InvalidPicture:
        break;
    }
    return InvalidPicture();
}

MsgRequest RawMapRefusal(const RawMapRead &read, const QString &path, qint64 length, ColourMode mode,
                         const QString &baseCaption)
{
    switch (read.verdict) {
    case RawMapVerdict::Accepted:
        return {};
    case RawMapVerdict::OutsideLengthLimits:
        return RawMapWrongLength(baseCaption);
    case RawMapVerdict::NoSizeFits:
        return RawMapHasNoSize(baseCaption, path, length, mode);
    case RawMapVerdict::StreamRefused:
        return Lz77StreamRefused(read.stream, path);
    case RawMapVerdict::Unreadable:
        break;
    }
    // One verdict covers two faults: a path that names something other than a regular file gets
    // its own box, and any other fault is shown with the reason the file read gave.
    return read.file.fault == FileFault::NotARegularFile ? NotRegularFile(path)
                                                         : FileUnreadable(path, read.file.reason);
}

MsgRequest SphereMapRefusal(const SphereImport &import, const QString &path)
{
    switch (import.error) {
    case SphereImportError::None:
        return {};
    case SphereImportError::TooHigh:
        return SphereMapTooHigh();
    case SphereImportError::Unreadable:
        return FileUnreadable(path, import.reason);
    case SphereImportError::TooWide:
        break;
    }
    return SphereMapTooWide();
}

QString TileSetRefusalReason(const TileSetRead &read, const QString &path, ColourMode mode)
{
    const QString box = TileSetRefusal(read, path, mode).text;
    if (read.verdict != TileSetVerdict::InvalidPicture)
        return box;
    return lines({box, QStringLiteral("It cannot be decoded, or its size is not the one its header gives.")});
}

// The length is worded as the decompressed count when read.compressed is set, so the caller must
// then pass that count and not the file's size.
QString RawMapRefusalReason(const RawMapRead &read, qint64 length, ColourMode mode)
{
    switch (read.verdict) {
    case RawMapVerdict::Accepted:
        return {};
    case RawMapVerdict::Unreadable:
        return read.file.reason;
    case RawMapVerdict::StreamRefused:
        return Lz77RefusalReason(read.stream);
    case RawMapVerdict::OutsideLengthLimits: {
        const RawMapLengthLimits limits = RawMapLengthLimitsFor(mode);
        return QStringLiteral("A %1 map is %2 to %3 bytes long; this file %4 %5.")
            .arg(ModeName(mode))
            .arg(limits.shortest)
            .arg(limits.longest)
            .arg(read.compressed ? QStringLiteral("decompresses to") : QStringLiteral("has"))
            .arg(length);
    }
    case RawMapVerdict::NoSizeFits:
        break;
    }
    // A compressed map's bytes are the ones its stream makes, which the file's length does not tell.
    const QString made = read.compressed ? QStringLiteral(" decompressed") : QString();
    // Tested first so that the divisions below are exact. With 2-byte entries, 4097 bytes leave a
    // remainder of 1 and stop here, while 4098 bytes go on as 2049 entries.
    if (length % BytesPerEntry(mode) != 0)
        return QStringLiteral("Its %1 bytes%2 are not a whole number of %3-byte %4 entries.")
            .arg(length)
            .arg(made)
            .arg(BytesPerEntry(mode))
            .arg(ModeName(mode));
    if (read.compressed)
        return QStringLiteral("Its %1 entries (%2 bytes decompressed) fit no width x height of at least 8 x 8 tiles.")
            .arg(length / BytesPerEntry(mode))
            .arg(length);
    return QStringLiteral("Its %1 entries fit no width x height of at least 8 x 8 tiles.")
        .arg(length / BytesPerEntry(mode));
}

QString SphereMapRefusalReason(const SphereImport &import, const QString &path)
{
    // The reader's reason is given without the box built around it. The path matters only to that
    // box, so it has no effect on the call below.
    if (import.error == SphereImportError::Unreadable)
        return import.reason;
    return SphereMapRefusal(import, path).text;
}

} // namespace Messages
