// The main window's life: construction, start-up state, enabling the controls, About and ending.
#include "app/frmMain.h"

#include "app/Logo.h"
#include "app/frmAbout.h"
#include "mapdata/Captions.h"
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
                              | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(::windowIcon());
    buildControls();
    buildMenus();
    connectShell();
    connectTileSetLoading();
    connectTileSetView();
    connectMapView();
    connectColourMode();
    connectShift();
    connectSphereImport();
    connectPalettePicker();
    connectPaletteMap();
    connectDimensions();
    connectRawMapFiles();
    connectSizeControls();
    connectScrolling();
    setClientHeight(ColourMode::Bpp4);
    Form_Load();
}

frmMain::~frmMain() = default;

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
    cmbTMSize->setCurrentIndex(0);
    cmbTMPresetSizes->setCurrentIndex(0);
}

void frmMain::showCentred()
{
    show();
    if (QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

ColourMode frmMain::colourMode() const
{
    return mnu8BPP->isChecked() ? ColourMode::Bpp8 : ColourMode::Bpp4;
}

int frmMain::mapWidth() const
{
    return picTileMap->width() / kTileSize;
}

int frmMain::mapHeight() const
{
    return picTileMap->height() / kTileSize;
}

void frmMain::setClientHeight(ColourMode mode)
{
    // 4BPP shows the bottom strip with the tabs, palettes and opacity; 8BPP has none of them.
    const int clientHeight = mode == ColourMode::Bpp4 ? kClientHeight4bpp : kClientHeight8bpp;
    client->setFixedSize(kClientWidth, clientHeight);
    setFixedSize(kClientWidth, menuBarHeight_ + clientHeight);
}

frmMain::Enabling frmMain::enablingOf(const QObject *item) const
{
    // Everything else that buildControls and buildMenus register is swept on and off.
    const std::pair<const QObject *, Enabling> rules[] = {
        // Open TileSet, Exit and the modes work before any tile set, and after a refused one.
        {mnuFile->menuAction(), Enabling::LeftAlone},
        {mnuOpenTileSet, Enabling::LeftAlone},
        {mnuExit, Enabling::LeftAlone},
        {mnuEdit->menuAction(), Enabling::LeftAlone},
        {mnuChangeMode->menuAction(), Enabling::LeftAlone},
        {mnu4BPP, Enabling::LeftAlone},
        {mnu8BPP, Enabling::LeftAlone},
        // The map scroll bars follow the map's size (UpdateMapSizeDisplay).
        {HMapScroll[0], Enabling::LeftAlone},
        {VMapScroll[0], Enabling::LeftAlone},
        {HMapScroll[1], Enabling::LeftAlone},
        {VMapScroll[1], Enabling::LeftAlone},
        // 8BPP entries have neither mirror bits nor a palette.
        {cmbPal, Enabling::Bpp4Only},
        {chkFlipH, Enabling::Bpp4Only},
        {chkFlipV, Enabling::Bpp4Only},
        {chkFlipMulti, Enabling::SweptBpp4Only},
        {mnuChangePals->menuAction(), Enabling::SweptBpp4Only},
        // Sphere maps are imported as 4BPP maps.
        {mnuOpenTMRMP, Enabling::SweptBpp4Only},
    };
    for (const auto &[object, rule] : rules)
        if (object == item)
            return rule;
    return Enabling::Swept;
}

void frmMain::SetControlsEnabled(bool enabled)
{
    const bool bpp4 = colourMode() == ColourMode::Bpp4;
    const auto apply = [&](auto *item) {
        switch (enablingOf(item)) {
        case Enabling::Swept:
            item->setEnabled(enabled);
            break;
        case Enabling::LeftAlone:
            break;
        case Enabling::Bpp4Only:
            if (enabled)
                item->setEnabled(bpp4);
            break;
        case Enabling::SweptBpp4Only:
            item->setEnabled(enabled && bpp4);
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
    // Ends at once: no question, nothing saved.
    QApplication::exit(0);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // While About is open the whole window is disabled and cannot be closed.
    if (!isEnabled()) {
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
}

void frmMain::connectShell()
{
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(picIcon, &PictureBox::clicked, this, &frmMain::picIcon_Click);
}
