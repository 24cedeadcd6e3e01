// The palette files placed for a tile set, their banks and the Real Colours mark, kept across runs
// for the tile sets used last and placed again when one of them is loaded.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/RegularFile.h"
#include "palette/PaletteFile.h"
#include "palette/PaletteMessages.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The tile set's key in the settings: the same file however it was named when loaded.
QString keptTileSetPath(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}
} // namespace

void frmMain::keepPalettes()
{
    if (state.tileSetPath.isEmpty())
        return;
    KeptPalettes kept;
    for (const PlacedPalette &placed : state.palettes.placed())
        kept.files << KeptPaletteFile{placed.path, placed.bank};
    kept.realColours = state.realColours;
    settings_.setPalettesOf(keptTileSetPath(state.tileSetPath), kept);
}

void frmMain::restoreKeptPalettes()
{
    const KeptPalettes kept = settings_.palettesOf(keptTileSetPath(state.tileSetPath));
    if (kept.files.isEmpty()) {
        // Nothing to place, but the entries follow the new tile set's colour numbers.
        rebuildPaletteMenu();
        followPaletteFiles();
        return;
    }
    QList<Messages::PaletteLeftOut> leftOut;
    for (const KeptPaletteFile &file : kept.files) {
        if (KindOfPath(file.path) == PathKind::Missing) {
            // The system's own words for it.
            QFile gone(file.path);
            leftOut << Messages::PaletteLeftOut{file.path, gone.open(QIODevice::ReadOnly) ? QString() : gone.errorString()};
            continue;
        }
        const PaletteRead read = readPlacedPalette(file.path, file.bank);
        if (read.ok())
            state.palettes.place({file.path, file.bank, read.colours});
        else
            leftOut << Messages::PaletteLeftOut{file.path, PaletteRefusalReason(read)};
    }
    state.realColours = kept.realColours && !state.palettes.isEmpty();
    // Kept again, without the files left out and as the tile set used last.
    palettesChanged();
    if (!leftOut.isEmpty())
        MsgBox(this, Messages::PalettesLeftOut(state.tileSetPath, leftOut));
}
