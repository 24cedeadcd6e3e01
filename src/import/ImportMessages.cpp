// The import's texts.
#include "import/ImportMessages.h"

#include <QDir>

namespace {

QString Shown(const QString &path)
{
    // Only the text shown gets the system's separators, such as backslashes on Windows; the paths
    // used for reading and writing are left alone.
    return QDir::toNativeSeparators(path);
}

QString Place(const TilePlace &place)
{
    return QStringLiteral("%1, %2").arg(place.x).arg(place.y);
}

QString Colours(int count)
{
    return count == 1 ? QStringLiteral("1 colour") : QStringLiteral("%1 colours").arg(count);
}

// The tiles named, apart by semicolons, then "and N more" for the others.
QString Places(const ImportRefusal &refusal, bool withColours)
{
    // Two tiles with counts and three more read "8, 0 (17 colours); 16, 0 (20 colours); and 3
    // more". The semicolon is needed because a place has a comma of its own.
    QStringList parts;
    for (const TilePlace &place : refusal.tiles)
        parts.append(withColours ? QStringLiteral("%1 (%2)").arg(Place(place), Colours(place.colours)) : Place(place));
    // NameTile raises moreTiles only once the list holds kTilesNamed places, so eleven tiles at
    // fault give eight names and "and 3 more".
    if (refusal.moreTiles > 0)
        parts.append(QStringLiteral("and %1 more").arg(refusal.moreTiles));
    return parts.join(QStringLiteral("; "));
}

QString TooManyTiles(const ImportRefusal &refusal)
{
    // True when the tiles themselves fit and only the blanks filling the last row pass the limit.
    // With a limit of 1024, a width of 30, 990 tiles loaded and 31 new, 1021 would fit, but two
    // new rows make 1050. The message must then give the filled total, or it would call 1021 more
    // than 1024.
    const bool filledRowsTell = refusal.count + refusal.loaded <= refusal.limit;
    if (refusal.loaded == 0 && !filledRowsTell)
        return QStringLiteral("It has %1 unique tiles, more than the %2 a tile set may hold.")
            .arg(refusal.count)
            .arg(refusal.limit);
    // From here on tiles are loaded or the filled row is the cause, so the number of loaded tiles
    // is given to make the sum clear.
    if (!filledRowsTell)
        return QStringLiteral("It has %1 unique tiles besides the %2 already loaded, more than the %3 a tile "
                              "set may hold.")
            .arg(refusal.count)
            .arg(refusal.loaded)
            .arg(refusal.limit);
    if (refusal.loaded == 0)
        return QStringLiteral("It has %1 unique tiles: with its last row filled the tile set would hold %2, "
                              "more than the %3 it may hold.")
            .arg(refusal.count)
            .arg(refusal.written)
            .arg(refusal.limit);
    return QStringLiteral("It has %1 unique tiles besides the %2 already loaded: with its last row filled the "
                          "tile set would hold %3, more than the %4 it may hold.")
        .arg(refusal.count)
        .arg(refusal.loaded)
        .arg(refusal.written)
        .arg(refusal.limit);
}

} // namespace

QString ImportRefusalHeading(const QString &picture)
{
    return QStringLiteral("Could not import \"%1\":").arg(Shown(picture));
}

QString PictureRefusalReason(const PictureRead &read)
{
    switch (read.verdict) {
    case PictureVerdict::Read:
        return {};
    case PictureVerdict::NotRegularFile:
        return QStringLiteral("It is not a regular file.");
    case PictureVerdict::BadSize:
        return QStringLiteral("The picture is %1 x %2 pixels: its sides must be multiples of 8 and at least %3 pixels.")
            .arg(read.size.width)
            .arg(read.size.height)
            .arg(kMinPictureSide);
    case PictureVerdict::TooManyTiles:
        // The size in pixels in the text is kMaxPictureTiles as a square, 64 x 64 tiles, and has
        // to change with that constant. A picture of 520 x 512 has 65 x 64 = 4160 tiles.
        return QStringLiteral("The picture is %1 x %2 pixels, %3 tiles: a picture may hold at most %4 tiles "
                              "(512 x 512 pixels).")
            .arg(read.size.width)
            .arg(read.size.height)
            .arg(read.size.tileCount())
            .arg(kMaxPictureTiles);
    // Unreadable leaves the switch for the general text below, which also answers a value outside
    // the enum.
    case PictureVerdict::Unreadable:
        break;
    }
    return QStringLiteral("It is not a picture that can be read.");
}

QString ImportRefusalReason(const ImportRefusal &refusal)
{
    // There is no default label, so a compiler that warns about unhandled enum values points out a
    // new fault that has no text yet.
    switch (refusal.fault) {
    case ImportFault::None:
        return {};
    case ImportFault::TileSetWidth:
        return QStringLiteral("A tile set is written 1, 2, 4, 8, 16, 32 or 64 tiles wide.");
    case ImportFault::NotIndexed:
        return QStringLiteral("Its colour numbers cannot be kept: it is not an indexed picture.");
    case ImportFault::LoadedNotIndexed:
        return QStringLiteral("The loaded tile set has no colour numbers to add to.");
    case ImportFault::KeepNumbersWhenAdding:
        return QStringLiteral("Its colour numbers cannot be kept while adding to the loaded tile set, "
                              "whose palette numbers its colours.");
    case ImportFault::TileColours:
        // This is the one fault whose places carry a colour count, as TilePlace::colours is filled
        // for it alone; the other lists pass false.
        return QStringLiteral("These tiles have more than 15 colours besides colour 0: %1.").arg(Places(refusal, true));
    case ImportFault::Banks:
        return QStringLiteral("Its colours need more than 16 palette banks; the colours of these tiles are left "
                              "over: %1.")
            .arg(Places(refusal, false));
    case ImportFault::Colours: {
        // value(0) gives a default TilePlace, shown as "0, 0", if the list is empty, where
        // indexing would be out of range.
        const TilePlace place = refusal.tiles.value(0);
        return QStringLiteral("It has %1 colours with colour 0, more than the 256 of a palette: the 257th appears "
                              "in the tile at %2.")
            .arg(refusal.count)
            .arg(Place(place));
    }
    case ImportFault::TwoBanks:
        // The singular needs both tests: one tile named and none counted beyond it.
        if (refusal.tiles.size() == 1 && refusal.moreTiles == 0)
            return QStringLiteral("The tile at %1 has colours of two palette banks.").arg(Place(refusal.tiles[0]));
        return QStringLiteral("These tiles have colours of two palette banks: %1.").arg(Places(refusal, false));
    case ImportFault::Tiles:
        return TooManyTiles(refusal);
    }
    return {};
}

QString TileSetNotEncodedReason()
{
    return QStringLiteral("The tile set could not be encoded as a PNG.");
}

QString PathRefusalReason(const PathCheck &check)
{
    switch (check.fault) {
    case PathFault::None:
        return {};
    case PathFault::TileSetNotPng:
        return QStringLiteral("The tile set \"%1\" must be a PNG file, its name ending in .png.").arg(Shown(check.path));
    case PathFault::NoPalette:
        return QStringLiteral("No palette file is named.");
    case PathFault::PaletteEnding:
        return QStringLiteral("The palette \"%1\" can be written only as .pal (JASC-PAL), .gbapal or .bin.")
            .arg(Shown(check.path));
    case PathFault::IsThePicture:
        return QStringLiteral("\"%1\" is the picture being imported: it cannot be written over.").arg(Shown(check.path));
    case PathFault::NamedTwice:
        return QStringLiteral("\"%1\" is named for two of the files written.").arg(Shown(check.path));
    }
    return {};
}

QStringList WriteFailureLines(const WriteOutcome &outcome)
{
    switch (outcome.stage) {
    case WriteStage::Written:
        return {};
    case WriteStage::Refused:
        // A refusal found by WriteAllOrNothing itself carries the same PathCheck as one from
        // CheckImportPaths, so both read alike.
        return {PathRefusalReason(outcome.refusal)};
    case WriteStage::Writing:
        // No target has changed at this stage: WriteAllOrNothing creates every new file under a
        // name beside its target before it renames the first one.
        return {QStringLiteral("Could not write \"%1\": %2. No file was changed.")
                    .arg(Shown(outcome.failedPath), outcome.reason)};
    // Replacing is the only stage that needs more than one line, so it goes on below the switch.
    case WriteStage::Replacing:
        break;
    }
    // The three values go into one arg call, which fills the markers in a single pass. In chained
    // calls, a file name containing "%2" would be taken for a marker by the next call.
    QStringList lines{QStringLiteral("Could not replace \"%1\": %2. %3")
                          .arg(Shown(outcome.failedPath), outcome.reason,
                               outcome.notPutBack.isEmpty()
                                   ? QStringLiteral("The files already replaced were put back.")
                                   : QStringLiteral("The files already replaced were put back, but for these:"))};
    for (const NotPutBack &file : outcome.notPutBack) {
        QString line = QStringLiteral("\"%1\" could not be put back as it was: %2.").arg(Shown(file.path), file.reason);
        // keptIn is empty when the target had no earlier contents: the new file could not be
        // removed, and there is no old copy to point to.
        if (!file.keptIn.isEmpty())
            line += QStringLiteral(" Its old contents are in \"%1\".").arg(Shown(file.keptIn));
        lines.append(line);
    }
    return lines;
}

QString ImportSummary(const ImportResult &result)
{
    // Modes without palette banks leave the bank count out of the summary.
    if (!HasPalettes(result.mode))
        return QStringLiteral("%1 tiles, %2 colours").arg(result.newTiles).arg(result.colourCount);
    return QStringLiteral("%1 tiles, %2 banks, %3 colours").arg(result.newTiles).arg(result.bankCount).arg(result.colourCount);
}

QString MergedColoursNote(int merged)
{
    // Zero gives an empty string, which lets the caller tell that there is nothing to report.
    if (merged <= 0)
        return {};
    if (merged == 1)
        return QStringLiteral("1 colour that differs from another only below 5 bits a channel was merged into it.");
    return QStringLiteral("%1 colours that differ from others only below 5 bits a channel were merged into them.")
        .arg(merged);
}
