// The picture import of the command line.
#include "cli/ImportCommand.h"

#include "app/Messages.h"
#include "cli/CommandFiles.h"
#include "import/PreparedImport.h"

#include <optional>

namespace {

// The tile set added to, read as Open TileSet reads it in the import's mode, with its palettes.
std::optional<LoadedTileSet> LoadAddedTo(const CommandLine &request, QTextStream &err)
{
    // The mode is that of the import options, so the tile set added to is decoded in the same mode
    // as the picture. It loads before the palettes because LoadPalettes needs it. Both loaders are
    // handed err, so the caller returns its exit status without a message of its own.
    const std::optional<TileSet> tileSet = LoadTileSet(request.addToPath, request.importOptions.mode, err);
    if (!tileSet)
        return std::nullopt;
    const std::optional<PaletteSet> palettes = LoadPalettes(request.palettes, *tileSet, request.addToPath, err);
    if (!palettes)
        return std::nullopt;
    return LoadedTileSet::From(*tileSet, *palettes);
}

} // namespace

int ImportPicture(const CommandLine &request, QTextStream &out, QTextStream &err)
{
    // Declared out here because import.addTo points into it: it has to stay alive until the import
    // is prepared and written.
    std::optional<LoadedTileSet> addTo;
    if (!request.addToPath.isEmpty()) {
        addTo = LoadAddedTo(request, err);
        if (!addTo)
            return kExitFileRefused;
    }
    ImportRequest import;
    import.picture = request.importPaths.picture;
    import.options = request.importOptions;
    import.paths = request.importPaths;
    import.addTo = addTo ? &*addTo : nullptr;
    const PreparedImport prepared = PrepareImport(import);
    if (!prepared.ok()) {
        err << Messages::ImportFailureLines(prepared.refusal);
        return kExitFileRefused;
    }
    // An empty list means that everything was written; otherwise it holds the lines to print, and
    // no summary follows.
    if (const QStringList failure = WritePreparedImport(prepared); !failure.isEmpty()) {
        err << Messages::ImportFailureLines(failure);
        return kExitFileRefused;
    }
    out << Messages::ImportSummaryLines(prepared.summary);
    return kExitSuccess;
}
