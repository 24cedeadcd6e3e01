// The import's output names and bytes.
#include "import/ImportFiles.h"

#include "import/IndexedPng.h"
#include "import/PaletteBytes.h"
#include "mapdata/MapFile.h"
#include "mapdata/ScreenblockOrder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString RealPath(const QString &path)
{
    // An existing file resolves to its canonical path, so a link and the file it points to come
    // out the same.
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // canonicalFilePath gives an empty string for a file that does not exist, so two different new
    // outputs would compare equal. Resolving the folder and adding the name keeps them apart; the
    // cleaned absolute path serves when the folder is missing too.
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

ImportPaths DefaultImportPaths(const QString &picture)
{
    const QFileInfo info(picture);
    // completeBaseName drops only the last suffix: "town.v2.png" gives "town.v2_tiles.png",
    // "town.v2.raw" and "town.v2.pal".
    const QString stem = info.dir().filePath(info.completeBaseName());
    return {picture, stem + QStringLiteral("_tiles.png"), stem + QStringLiteral(".raw"),
            {stem + QStringLiteral(".pal")}};
}

bool SameFileOnDisk(const QString &a, const QString &b)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    return RealPath(a).compare(RealPath(b), kCase) == 0;
}

PathCheck CheckImportPaths(const ImportPaths &paths)
{
    if (!paths.tileSet.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return {PathFault::TileSetNotPng, paths.tileSet};
    if (paths.palettes.isEmpty())
        return {PathFault::NoPalette, {}};
    for (const QString &palette : paths.palettes)
        if (!IsWritablePaletteName(palette))
            return {PathFault::PaletteEnding, palette};
    const QStringList outputs = QStringList{paths.tileSet, paths.map} + paths.palettes;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        if (SameFileOnDisk(outputs[i], paths.picture))
            return {PathFault::IsThePicture, outputs[i]};
        // Looking only at earlier outputs tests each pair once and names the later one: a palette
        // with the map's name is reported, not the map.
        for (qsizetype j = 0; j < i; ++j)
            if (SameFileOnDisk(outputs[i], outputs[j]))
                return {PathFault::NamedTwice, outputs[i]};
    }
    return {};
}

QByteArray ImportMapBytes(const ImportResult &result, const QString &path, bool screenblocks)
{
    const bool inBlocks = StoresInScreenblocks(screenblocks, result.mapSize, BytesPerEntry(result.mode));
    // The entries are put in their stored order first; MapFileBytes then works on that order, with
    // the path deciding the form.
    const ByteBuffer stored = MapFileBytes(StoredMapBytes(result.map, result.mapSize, inBlocks), path);
    return QByteArray(reinterpret_cast<const char *>(stored.data()), qsizetype(stored.size()));
}

QList<OutputFile> EncodeImportFiles(const ImportResult &result, const ImportPaths &paths, bool screenblocks)
{
    const QByteArray tileSet = EncodeIndexedPng(result.tileSet, result.table);
    // Returning before the map and palettes are made means the caller gets either the whole list
    // or an empty one, never part of it.
    if (tileSet.isEmpty())
        return {};
    QList<OutputFile> files{{paths.tileSet, tileSet}, {paths.map, ImportMapBytes(result, paths.map, screenblocks)}};
    for (const QString &palette : paths.palettes)
        files.append({palette, PaletteFileBytes(result.table, palette)});
    return files;
}
