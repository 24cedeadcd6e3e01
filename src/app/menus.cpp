// Builds the menu bar: entries, access keys, shortcuts, check marks and start-up states.
#include "app/frmMain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto menu = [this](QMenu *parent, const QString &caption, const char *name) {
        QMenu *m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        menuEntries_ << m->menuAction();
        return m;
    };
    auto entry = [this](QMenu *parent, const QString &caption, const char *name) {
        QAction *a = parent->addAction(caption);
        a->setObjectName(QLatin1String(name));
        menuEntries_ << a;
        return a;
    };
    auto separator = [this](QMenu *parent, const char *name) {
        QAction *a = parent->addSeparator();
        a->setObjectName(QLatin1String(name));
        menuEntries_ << a;
        return a;
    };

    mnuFile = menu(nullptr, QStringLiteral("&File"), "mnuFile");
    mnuOpenTileMap = menu(mnuFile, QStringLiteral("&Open TileMap"), "mnuOpenTileMap");
    mnuOpenTMRaw = entry(mnuOpenTileMap, QStringLiteral("From RAW file"), "mnuOpenTMRaw");
    mnuOpenTMRaw->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuOpenTMRMP = entry(mnuOpenTileMap, QStringLiteral("From Sphere RMP file"), "mnuOpenTMRMP");
    mnuSaveTileMap = entry(mnuFile, QStringLiteral("&Save TileMap"), "mnuSaveTileMap");
    mnuSaveTileMap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSep1 = separator(mnuFile, "mnuSep1");
    mnuOpenTileSet = entry(mnuFile, QStringLiteral("Open Tile&Set"), "mnuOpenTileSet");
    mnuSep2 = separator(mnuFile, "mnuSep2");
    mnuExit = entry(mnuFile, QStringLiteral("Exit"), "mnuExit");
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuEdit = menu(nullptr, QStringLiteral("&Edit"), "mnuEdit");
    mnuChangeMode = menu(mnuEdit, QStringLiteral("&Mode"), "mnuChangeMode");
    mnu4BPP = entry(mnuChangeMode, QStringLiteral("4BPP"), "mnu4BPP");
    mnu8BPP = entry(mnuChangeMode, QStringLiteral("8BPP"), "mnu8BPP");
    mnuChangeSize = menu(mnuEdit, QStringLiteral("TileMap &Size"), "mnuChangeSize");
    mnuHMore = entry(mnuChangeSize, QStringLiteral("Increase Height"), "mnuHMore");
    mnuHLess = entry(mnuChangeSize, QStringLiteral("Decrease Height"), "mnuHLess");
    mnuSep3 = separator(mnuChangeSize, "mnuSep3");
    mnuWMore = entry(mnuChangeSize, QStringLiteral("Increase Width"), "mnuWMore");
    mnuWLess = entry(mnuChangeSize, QStringLiteral("Decrease Width"), "mnuWLess");
    mnuSep4 = separator(mnuChangeSize, "mnuSep4");
    mnuEnterSize = entry(mnuChangeSize, QStringLiteral("&Enter Size"), "mnuEnterSize");
    mnuPresetSizes = menu(mnuChangeSize, QStringLiteral("&Preset Sizes"), "mnuPresetSizes");
    const QString presets[6] = {QStringLiteral("FR/LG World Map"),  QStringLiteral("FR/LG Title Screen"),
                                QStringLiteral("R/S World Map"),    QStringLiteral("R/S Title Screen"),
                                QStringLiteral("Emerald World Map"), QStringLiteral("Emerald Title Screen")};
    for (int i = 0; i < 6; ++i)
        mnuPreset[i] = entry(mnuPresetSizes, presets[i], qPrintable(QStringLiteral("mnuPreset%1").arg(i)));
    mnuSepPreset = separator(mnuPresetSizes, "mnuSepPreset");
    mnuPresetClear = entry(mnuPresetSizes, QStringLiteral("Clear TileMap"), "mnuPresetClear");
    mnuShiftOptions = menu(mnuEdit, QStringLiteral("&Shift TileMap"), "mnuShiftOptions");
    const QString shifts[4] = {QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Right"),
                               QStringLiteral("Left")};
    for (int i = 0; i < 4; ++i)
        mnuShift[i] = entry(mnuShiftOptions, shifts[i], qPrintable(QStringLiteral("mnuShift%1").arg(i)));
    mnuExtraTools = menu(mnuEdit, QStringLiteral("E&xtra"), "mnuExtraTools");
    mnuChangePals = menu(mnuExtraTools, QStringLiteral("Change All Palettes"), "mnuChangePals");
    for (int i = 0; i < 16; ++i)
        mnuChangePal[i] = entry(mnuChangePals,
                                QStringLiteral("Palette &%1 [%2]")
                                    .arg(QString::number(i, 16).toUpper())
                                    .arg(i + 1, 2, 10, QLatin1Char('0')),
                                qPrintable(QStringLiteral("mnuChangePal%1").arg(i)));

    mnuHelp = menu(nullptr, QStringLiteral("&Help"), "mnuHelp");
    mnuAbout = entry(mnuHelp, QStringLiteral("About"), "mnuAbout");

    // Check marks that their handlers decide on: a click must not flip them by itself.
    for (QAction *a : {mnu4BPP, mnu8BPP, mnuEnterSize, mnuPresetClear}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [a](bool checked) { a->setChecked(!checked); });
    }
    mnu4BPP->setChecked(true);

    for (QMenu *m : {mnuOpenTileMap, mnuChangeSize, mnuShiftOptions, mnuExtraTools})
        m->menuAction()->setEnabled(false);
    mnuSaveTileMap->setEnabled(false);
    menuBarHeight_ = bar->sizeHint().height();
}
