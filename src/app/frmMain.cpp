// The main window's life: construction, start-up state, enabling the controls, About and ending.
#include "app/frmMain.h"

#include "app/Logo.h"
#include "app/frmAbout.h"
#include "mapdata/Captions.h"
#include "mapdata/SphereMap.h"
#include "mapview/RealColourSources.h"
#include "widgets/Panel.h"
#include "mapview/TileDrawing.h"
#include "widgets/PictureBox.h"
#include "widgets/ScrollBar.h"
#include "widgets/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QUndoStack>
#include <utility>

namespace {
QIcon windowIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(QPixmap::fromImage(DrawOrvelLogo(size)));
    return icon;
}
} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                              | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(::windowIcon());
    realColours_ = std::make_unique<RealColourSources>();
    // The limit can only be set while the stack is empty; the oldest steps go first.
    mapHistory = new QUndoStack(this);
    mapHistory->setObjectName(QStringLiteral("mapHistory"));
    mapHistory->setUndoLimit(kHistorySteps);
    buildControls();
    buildMenus();
    connectShell();
    connectTileSetLoading();
    connectPictureImport();
    connectTileDataWidth();
    connectTileSetView();
    connectMapView();
    connectColourMode();
    connectShift();
    connectSphereImport();
    connectPalettePicker();
    connectPaletteMap();
    connectDimensions();
    connectRawMapFiles();
    connectScreenblockOrder();
    connectSizeControls();
    connectScrolling();
    connectRecentFiles();
    connectTileSetWatch();
    connectPaletteMenu();
    connectPaletteWatch();
    setAcceptDrops(true);
    // However the editor ends, Exit or closing the window, it ends through here.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &frmMain::rememberWindowPosition);
    connectHistory();
    connectTools();
    connectSelection();
    connectBlockCommands();
    connectMapZoom();
    connectTileSetZoom();
    connectViewWheel();
    connectGridLines();
    connectWorkspace();
    connectStatusLine();
    setClientHeight(ColourMode::Bpp4);
    Form_Load();
}

frmMain::~frmMain()
{
    // The history announces its steps going as Qt destroys it with the window's children, when
    // the window is already half gone: it has no one left to tell.
    mapHistory->disconnect(this);
}

void frmMain::Form_Load()
{
    setWindowTitle(WindowCaption(ColourMode::Bpp4));
    lblVersion->setText(VersionLabelText());
    state.baseCaption = windowTitle();
    state.flipTilesOnly = false;
    state.selWidth = 1;
    state.selHeight = 1;

    // The tab strip comes second in the keyboard order, right after the first control.
    QList<QWidget *> order;
    for (QWidget *w : std::as_const(controls_))
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    order.insert(std::min<qsizetype>(1, order.size()), tabsMaps->tabBar());
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    state.mapData.assign(kStartMapBytes, 0);
    state.mapSize = {kStartMapWidth, kStartMapHeight};
    clearTileSet(picTileSet->image().size());
    cmbTMSize->setCurrentIndex(0);
    cmbTMPresetSizes->setCurrentIndex(0);
}

void frmMain::showCentred()
{
    restoreWindowSize();
    show();
    if (restoreWindowPosition())
        return;
    if (QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

frmMain::EnablingRule frmMain::enablingOf(const QObject *item) const
{
    // Everything else that buildControls and buildMenus register is swept on and off.
    constexpr EnablingRule leftAlone{Enabling::LeftAlone};
    const std::pair<const QObject *, EnablingRule> rules[] = {
        // Open TileSet, Exit and the modes work before any tile set, and after a refused one.
        {mnuFile->menuAction(), leftAlone},
        {mnuOpenTileSet, leftAlone},
        // Import Picture ends in a tile set loaded, as Open TileSet does.
        {mnuImportPicture, leftAlone},
        // Open Recent is usable whenever Open TileSet is; its map entries follow the commands
        // they run (enableRecentEntries), so the menu's own entries are not swept either.
        {mnuOpenRecent->menuAction(), leftAlone},
        {mnuSepRecent, leftAlone},
        {mnuClearRecent, leftAlone},
        {mnuExit, leftAlone},
        {mnuEdit->menuAction(), leftAlone},
        {mnuChangeMode->menuAction(), leftAlone},
        {mnu4BPP, leftAlone},
        {mnu8BPP, leftAlone},
        {mnu8BPPText, leftAlone},
        // A setting for the next open and save, which can be chosen before any tile set.
        {mnuScreenblockOrder, leftAlone},
        // The map scroll bars follow the map's size (UpdateMapSizeDisplay).
        {HMapScroll[0], leftAlone},
        {VMapScroll[0], leftAlone},
        {HMapScroll[1], leftAlone},
        {VMapScroll[1], leftAlone},
        // 8BPP entries have neither mirror bits nor a palette; 8BPP Text entries have mirror
        // bits, and palette bits that its 256-colour tiles ignore.
        {cmbPal, {Enabling::ModeOnly, HasPalettes}},
        {chkFlipH, {Enabling::ModeOnly, HasFlips}},
        {chkFlipV, {Enabling::ModeOnly, HasFlips}},
        {chkFlipMulti, {Enabling::SweptModeOnly, HasFlips}},
        {mnuChangePals->menuAction(), {Enabling::SweptModeOnly, HasPalettes}},
        {mnuOpenTMRMP, {Enabling::SweptModeOnly, ImportsSphereMaps}},
        {mnuUndo, {Enabling::SweptUndo}},
        // Within the Palette menu, which is swept, each entry follows the tile set and the
        // placed files (enablePaletteEntries).
        {mnuOpenPalette, leftAlone},
        {mnuUseTileSetPalette, leftAlone},
        {mnuClearPalettes, leftAlone},
        {mnuRealColours, leftAlone},
        {mnuTileSetWidth, {Enabling::SweptTileData}},
        // The tools can be chosen at any time; with controls off the map takes no press.
        {mnuTools->menuAction(), leftAlone},
        {mnuToolPaint, leftAlone},
        {mnuToolSelect, leftAlone},
        {mnuToolFloodFill, leftAlone},
        {mnuToolRectangleFill, leftAlone},
        // The View menu only changes how the views are shown: usable at any time, the zoom
        // entries off at their ends by themselves (enableZoomEntries).
        {mnuView->menuAction(), leftAlone},
        {mnuZoomIn, leftAlone},
        {mnuZoomOut, leftAlone},
        {mnuZoomActual, leftAlone},
        {mnuSepZoom, leftAlone},
        {mnuTileSetZoomIn, leftAlone},
        {mnuTileSetZoomOut, leftAlone},
        {mnuTileSetZoomActual, leftAlone},
        {mnuSepTileSetZoom, leftAlone},
        {mnuTileGrid, leftAlone},
        {mnuScreenblockLines, leftAlone},
        {mnuScreenOutline, leftAlone},
        {mnuSepStatusLine, leftAlone},
        {mnuStatusLine, leftAlone},
        {mnuRedo, {Enabling::SweptRedo}},
        // Edits of the selected cells, and Paste of the clipboard's block; 8BPP entries have
        // no flip bits.
        {mnuCut, {Enabling::SweptSelection}},
        {mnuCopy, {Enabling::SweptSelection}},
        {mnuPaste, {Enabling::SweptPaste}},
        {mnuDelete, {Enabling::SweptSelection}},
        {mnuFlipH, {Enabling::SweptSelection, HasFlips}},
        {mnuFlipV, {Enabling::SweptSelection, HasFlips}},
    };
    for (const auto &[object, rule] : rules)
        if (object == item)
            return rule;
    return {};
}

void frmMain::SetControlsEnabled(bool enabled)
{
    controlsEnabled_ = enabled;
    const ColourMode mode = colourMode();
    const auto apply = [&](auto *item) {
        const EnablingRule rule = enablingOf(item);
        switch (rule.kind) {
        case Enabling::Swept:
            item->setEnabled(enabled);
            break;
        case Enabling::LeftAlone:
            break;
        case Enabling::ModeOnly:
            if (enabled)
                item->setEnabled(rule.usableIn(mode));
            break;
        case Enabling::SweptModeOnly:
            item->setEnabled(enabled && rule.usableIn(mode));
            break;
        case Enabling::SweptUndo:
            item->setEnabled(enabled && mapHistory->canUndo());
            break;
        case Enabling::SweptRedo:
            item->setEnabled(enabled && mapHistory->canRedo());
            break;
        case Enabling::SweptTileData:
            item->setEnabled(enabled && state.tileSet.isTileData());
            break;
        case Enabling::SweptSelection:
        case Enabling::SweptPaste:
            item->setEnabled(enabled && editEntryUsable(rule));
            break;
        }
    };
    for (QWidget *w : std::as_const(controls_))
        apply(w);
    for (QAction *a : std::as_const(menuEntries_))
        apply(a);
    for (QTimer *timer : {tmrTileSet, tmrMaps}) {
        if (enabled)
            timer->start();
        else
            timer->stop();
    }
}

void frmMain::mnuExit_Click()
{
    // Ends at once unless the map has unsaved changes and the user keeps the window.
    if (mayClose())
        QApplication::exit(0);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // While About is open the whole window is disabled and cannot be closed.
    if (!isEnabled() || !mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    QApplication::exit(0);
}

void frmMain::mnuAbout_Click()
{
    showAbout();
}

void frmMain::showAbout()
{
    if (aboutWindow && aboutWindow->isVisible())
        return;
    delete aboutWindow; // a closed one from before
    enabledBeforeAbout_.emplace(*this);
    setEnabled(false);
    aboutWindow = new frmAbout(this);
    // A window of its own stays usable while its owner is disabled.
    aboutWindow->setEnabled(true);
    connect(aboutWindow, &frmAbout::closedByUser, this, &frmMain::aboutClosed);
    aboutWindow->show();
    // Centred once shown, when its frame is known.
    QRect frame = aboutWindow->frameGeometry();
    frame.moveCenter(frameGeometry().center());
    aboutWindow->move(frame.topLeft());
}

void frmMain::picIcon_Click()
{
    showAbout();
}

void frmMain::aboutClosed()
{
    setEnabled(true);
    if (enabledBeforeAbout_) {
        enabledBeforeAbout_->restore();
        enabledBeforeAbout_.reset();
    }
    // The clipboard may have changed while About was open: Paste follows it, not the state taken.
    updateEditEntries();
}

void frmMain::connectShell()
{
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(picIcon, &PictureBox::clicked, this, &frmMain::picIcon_Click);
}
