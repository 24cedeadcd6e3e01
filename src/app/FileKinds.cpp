// The table of file kinds and the look-up by ending.
#include "app/FileKinds.h"

std::span<const FileKindRow> FileKindRows()
{
    static const FileKindRow rows[] = {
        {
            .kind = FileKind::TileSet,
            .endings = {QStringLiteral(".bmp"), QStringLiteral(".dib"), QStringLiteral(".gif"),
                        QStringLiteral(".png")},
            .isMap = false,
            .openTitle = QStringLiteral("Open a TileSet Image..."),
            .openFilter = QStringLiteral(
                "All Supported Files (*.bmp, *.png, *.gif, *.dib)|*.bmp;*.png;*.gif;*.dib|"
                "Bitmap Images (*.bmp, *.dib)|*.bmp;*.dib|Portable Network Graphics (*.png)|*.png|"
                "Graphics Interchange Format Images (*.gif)|*.gif|"
                "Console tile data (*.4bpp, *.8bpp, *.4bpp.lz, *.8bpp.lz)|*.4bpp;*.8bpp;*.4bpp.lz;*.8bpp.lz"),
            .saveTitle = {},
            .saveFilter = {},
            .saveFilterEndings = {},
            .settingsName = QStringLiteral("tileset"),
        },
        {
            .kind = FileKind::RawMap,
            // The console's own: ".bin" as the disassembly projects name a raw map, ".lz" (their
            // ".bin.lz") for one in the BIOS's LZ77 stream, which the map reader tells by the name.
            .endings = {QStringLiteral(".raw"), QStringLiteral(".tmap"), QStringLiteral(".bin"),
                        QStringLiteral(".lz")},
            .isMap = true,
            .openTitle = QStringLiteral("Select a tilemap (RAW)..."),
            .openFilter = QStringLiteral(
                "RAW & TileMap Files (*.raw, *.tmap)|*.raw;*.tmap|All Files (*.*)|*.*|"
                "Console maps (*.bin, *.lz)|*.bin;*.lz"),
            .saveTitle = QStringLiteral("Save TileMap File As..."),
            .saveFilter = QStringLiteral("RAW Tilemap File (*.raw)|*.raw|TileMap File (*.tmap)|*.tmap|"
                                         "All Files (*.*)|*.*|LZ77-compressed map (*.lz)|*.lz"),
            .saveFilterEndings = {QString(), QString(), QString(), QStringLiteral(".lz")},
            .settingsName = QStringLiteral("raw"),
        },
        {
            .kind = FileKind::SphereMap,
            .endings = {QStringLiteral(".rmp")},
            .isMap = true,
            .openTitle = QStringLiteral("Select a Sphere Map (RMP)..."),
            .openFilter = QStringLiteral("Sphere Map Files (*.rmp)|*.rmp|All Files (*.*)|*.*"),
            .saveTitle = {},
            .saveFilter = {},
            .saveFilterEndings = {},
            .settingsName = QStringLiteral("sphere"),
        },
        // Opened through Open TileSet's dialog, whose folder it shares; longer than any map
        // ending it ends in (".lz"), so it is told first.
        {
            .kind = FileKind::TileData,
            .endings = {QStringLiteral(".4bpp"), QStringLiteral(".8bpp"), QStringLiteral(".4bpp.lz"),
                        QStringLiteral(".8bpp.lz")},
            .isMap = false,
            .openTitle = {},
            .openFilter = {},
            .saveTitle = {},
            .saveFilter = {},
            .saveFilterEndings = {},
            .settingsName = QStringLiteral("tiledata"),
        },
        {
            // Told apart by the palette reader; found by no ending here, so never opened but by
            // Open Palette.
            .kind = FileKind::Palette,
            .endings = {},
            .isMap = false,
            .openTitle = QStringLiteral("Open a Palette..."),
            .openFilter = QStringLiteral(
                "Palette Files (*.pal, *.gbapal, *.bin, *.png, *.bmp, *.gif)|"
                "*.pal;*.gbapal;*.bin;*.png;*.bmp;*.gif|All Files (*.*)|*.*"),
            .saveTitle = {},
            .saveFilter = {},
            .saveFilterEndings = {},
            .settingsName = QStringLiteral("palette"),
        },
        {
            // The picture kinds a tile set is read from, imported by their own command alone.
            .kind = FileKind::Picture,
            .endings = {},
            .isMap = false,
            .openTitle = QStringLiteral("Import a Picture..."),
            .openFilter = QStringLiteral(
                "All Supported Pictures (*.bmp, *.png, *.gif, *.dib)|*.bmp;*.png;*.gif;*.dib|"
                "Bitmap Images (*.bmp, *.dib)|*.bmp;*.dib|Portable Network Graphics (*.png)|*.png|"
                "Graphics Interchange Format Images (*.gif)|*.gif"),
            .saveTitle = {},
            .saveFilter = {},
            .saveFilterEndings = {},
            .settingsName = QStringLiteral("picture"),
        },
    };
    return rows;
}

const FileKindRow &FileKindRowOf(FileKind kind)
{
    const std::span<const FileKindRow> rows = FileKindRows();
    for (const FileKindRow &row : rows)
        if (row.kind == kind)
            return row;
    // Every kind has its row; this is never reached.
    return rows.front();
}

const FileKindRow *FileKindRowByEnding(std::span<const FileKindRow> rows, const QString &path)
{
    const FileKindRow *found = nullptr;
    qsizetype foundLength = 0;
    for (const FileKindRow &row : rows)
        for (const QString &ending : row.endings)
            if (ending.size() > foundLength && path.endsWith(ending, Qt::CaseInsensitive)) {
                found = &row;
                foundLength = ending.size();
            }
    return found;
}

std::optional<FileKind> FileKindByEnding(const QString &path)
{
    if (const FileKindRow *row = FileKindRowByEnding(FileKindRows(), path))
        return row->kind;
    return std::nullopt;
}

bool OpensAsTileSet(const QString &path)
{
    const FileKindRow *row = FileKindRowByEnding(FileKindRows(), path);
    return row && !row->isMap;
}

FileKind MapKindByEnding(const QString &path)
{
    const FileKindRow *row = FileKindRowByEnding(FileKindRows(), path);
    return row && row->isMap ? row->kind : FileKind::RawMap;
}
