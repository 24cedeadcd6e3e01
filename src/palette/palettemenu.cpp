// The Palette menu: a palette file opened and placed at the bank the palette list shows, or the
// tile set's own table; an entry for each placed file that takes it away; Clear Palettes; and
// Real Colours, which turns the views to the placed palettes' colours.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "palette/PaletteFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>

namespace {
// One file named by two paths of it is the same file: the paths kept are absolute.
bool samePath(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// A menu text shows "&" as an access key unless doubled.
QString menuText(QString label)
{
    return label.replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

void frmMain::connectPaletteMenu()
{
    // Qt shows no tips in menus unless asked: the entries' tips say why they cannot be used.
    mnuPalette->setToolTipsVisible(true);
    connect(mnuOpenPalette, &QAction::triggered, this, &frmMain::mnuOpenPalette_Click);
    connect(mnuUseTileSetPalette, &QAction::triggered, this, &frmMain::mnuUseTileSetPalette_Click);
    connect(mnuClearPalettes, &QAction::triggered, this, &frmMain::mnuClearPalettes_Click);
    connect(mnuRealColours, &QAction::triggered, this, &frmMain::mnuRealColours_Click);
    rebuildPaletteMenu();
}

int frmMain::placingBank() const
{
    return HasPalettes(colourMode()) ? std::max(0, cmbPal->currentIndex()) : 0;
}

PaletteRead frmMain::readPlacedPalette(const QString &path, int bank) const
{
    if (state.tileSetPath.isEmpty() || !samePath(path, state.tileSetPath))
        return ReadPaletteFile(path, bank);
    // The tile set's table as it was read with its pixels, whatever its file's ending.
    PaletteRead read;
    const int count = int(state.tileSet.colourTable.size());
    if (!state.tileSet.isIndexed()) {
        read.fault = PaletteFault::NoColourTable;
    } else if (!PaletteFitsAt(count, bank)) {
        read.fault = PaletteFault::PastLastBank;
        read.count = count;
        read.bank = bank;
    } else {
        read.colours = state.tileSet.colourTable;
    }
    return read;
}

void frmMain::sayPaletteRefused(const QString &path, const PaletteRead &read)
{
    MsgBox(this, Messages::PaletteRefusal(read, path));
}

bool frmMain::placePalette(const QString &chosen)
{
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const int bank = placingBank();
    const PaletteRead read = readPlacedPalette(path, bank);
    if (!read.ok()) {
        sayPaletteRefused(path, read);
        return false;
    }
    state.palettes.place({path, bank, read.colours});
    state.realColours = true;
    palettesChanged();
    return true;
}

void frmMain::mnuOpenPalette_Click()
{
    const QString path = chooseFileToOpen(FileKind::Palette);
    if (!path.isEmpty())
        placePalette(path);
}

void frmMain::mnuUseTileSetPalette_Click()
{
    if (!state.tileSetPath.isEmpty())
        placePalette(state.tileSetPath);
}

void frmMain::removePlacedPalette(int index)
{
    if (index < 0 || index >= state.palettes.placed().size())
        return;
    state.palettes.removeAt(index);
    // With nothing placed there is nothing to draw in: the mark goes as with Clear Palettes.
    if (state.palettes.isEmpty())
        state.realColours = false;
    palettesChanged();
}

void frmMain::mnuClearPalettes_Click()
{
    state.palettes.clear();
    state.realColours = false;
    palettesChanged();
}

void frmMain::mnuRealColours_Click(bool checked)
{
    state.realColours = checked;
    palettesChanged();
}

QList<QAction *> frmMain::placedPaletteEntries() const
{
    return placedEntries_;
}

void frmMain::palettesChanged()
{
    rebuildPaletteMenu();
    followPaletteFiles();
    redrawInNewColours();
    keepPalettes();
}

void frmMain::rebuildPaletteMenu()
{
    const QList<QString> labels = state.palettes.labels();
    // An entry let go may be the one whose command is running: it goes once that is over.
    while (placedEntries_.size() > labels.size()) {
        QAction *old = placedEntries_.takeLast();
        mnuPalette->removeAction(old);
        old->deleteLater();
    }
    for (qsizetype i = placedEntries_.size(); i < labels.size(); ++i) {
        auto *entry = new QAction(mnuPalette);
        entry->setObjectName(QStringLiteral("mnuPlacedPalette%1").arg(i));
        mnuPalette->insertAction(mnuSepPlaced, entry);
        connect(entry, &QAction::triggered, this, [this, i] { removePlacedPalette(int(i)); });
        placedEntries_ << entry;
    }
    for (qsizetype i = 0; i < labels.size(); ++i) {
        placedEntries_[i]->setText(menuText(labels[i]));
        placedEntries_[i]->setToolTip(QDir::toNativeSeparators(state.palettes.placed()[i].path));
    }
    mnuSepPlaced->setVisible(!labels.isEmpty());
    enablePaletteEntries();
}

void frmMain::enablePaletteEntries()
{
    const bool indexed = !state.tileSetPath.isEmpty() && state.tileSet.isIndexed();
    const bool placed = !state.palettes.isEmpty();
    // Tile data is only colour numbers: the greys it shows without a palette are the editor's,
    // not a palette of the file's.
    const bool ownTable = indexed && !state.tileSet.isTileData();
    // An empty tip gives the entry's text back as its tip.
    mnuUseTileSetPalette->setEnabled(ownTable);
    mnuUseTileSetPalette->setToolTip(ownTable  ? QString()
                                     : indexed ? Messages::TileDataHasNoPalette()
                                               : Messages::TileSetNotIndexed());
    mnuClearPalettes->setEnabled(placed);
    mnuRealColours->setEnabled(indexed && placed);
    mnuRealColours->setToolTip(!indexed  ? Messages::TileSetNotIndexed()
                               : !placed ? Messages::NoPalettePlaced()
                                         : QString());
    mnuRealColours->setChecked(state.realColours);
}
