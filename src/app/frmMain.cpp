// The main window's life: construction, start-up state, enabling the controls, About and ending.
#include "app/frmMain.h"

#include "app/Logo.h"
#include "app/frmAbout.h"
#include "mapdata/Captions.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"
#include "widgets/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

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
    connectHandlers();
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

    state.mapData.assign(1200, 0);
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
    return picTileMap->width() / 8;
}

int frmMain::mapHeight() const
{
    return picTileMap->height() / 8;
}

void frmMain::setClientHeight(ColourMode mode)
{
    // 4BPP shows the bottom strip with the tabs, palettes and opacity; 8BPP has none of them.
    const int clientHeight = mode == ColourMode::Bpp4 ? 491 : 472;
    client->setFixedSize(441, clientHeight);
    setFixedSize(441, menuBarHeight_ + clientHeight);
}

void frmMain::SetControlsEnabled(bool enabled)
{
    for (QWidget *w : std::as_const(controls_))
        if (!keptBySweep_.contains(w))
            w->setEnabled(enabled);
    for (QAction *a : std::as_const(menuEntries_))
        if (!keptBySweep_.contains(a))
            a->setEnabled(enabled);
    for (QTimer *timer : {tmrTileSet, tmrMaps}) {
        if (enabled)
            timer->start();
        else
            timer->stop();
    }

    if (enabled && colourMode() == ColourMode::Bpp4) {
        cmbPal->setEnabled(true);
        chkFlipH->setEnabled(true);
        chkFlipV->setEnabled(true);
    }
    if (enabled && colourMode() == ColourMode::Bpp8) {
        for (QWidget *w : {static_cast<QWidget *>(cmbPal), static_cast<QWidget *>(chkFlipH),
                           static_cast<QWidget *>(chkFlipV), static_cast<QWidget *>(chkFlipMulti)})
            w->setEnabled(false);
        mnuChangePals->menuAction()->setEnabled(false);
        mnuOpenTMRMP->setEnabled(false);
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
    mnuAbout_Click();
}

void frmMain::aboutClosed()
{
    setEnabled(true);
}

void frmMain::connectHandlers()
{
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(picIcon, &PictureBox::clicked, this, &frmMain::picIcon_Click);
    connect(mnuOpenTileSet, &QAction::triggered, this, &frmMain::mnuOpenTileSet_Click);

    connect(picTileSet, &PictureBox::mouseDown, this, [this](int b, int s, int x, int y) {
        picTileSet_MouseDown(b, s, x, y);
    });
    connect(picTileSet, &PictureBox::mouseMove, this, &frmMain::picTileSet_MouseMove);
    connect(picTileSet, &PictureBox::mouseUp, this, [this] { picTileSet_MouseUp(); });
    connect(picTSHold, &PictureBox::mouseMove, this, [this] { hideTileSetHover(); });
    connect(frmTileSet, &Panel::mouseMove, this, [this] { hideTileSetHover(); });
    connect(VTSScroll, &QScrollBar::valueChanged, this, [this] { VTSScroll_Change(); });
    connect(HTSScroll, &QScrollBar::valueChanged, this, [this] { HTSScroll_Change(); });
    connect(cmdIncW, &QPushButton::clicked, this, [this] { cmdIncW_Click(); });
    connect(cmdIncH, &QPushButton::clicked, this, [this] { cmdIncH_Click(); });
    connect(cmdDecW, &QPushButton::clicked, this, [this] { cmdDecW_Click(); });
    connect(cmdDecH, &QPushButton::clicked, this, [this] { cmdDecH_Click(); });
    connect(cmdResetSel, &QPushButton::clicked, this, [this] { cmdResetSel_Click(); });
    connect(chkFlipH, &QCheckBox::toggled, this, [this] { chkFlipH_Click(); });
    connect(chkFlipV, &QCheckBox::toggled, this, [this] { chkFlipV_Click(); });
    connect(chkFlipMulti, &QCheckBox::toggled, this, [this] { chkFlipMulti_Click(); });
    connect(picSelected, &PictureBox::clicked, this, [this] { picSelected_Click(); });
    connect(tmrTileSet, &QTimer::timeout, this, [this] { tmrTileSet_Timer(); });

    connect(picTileMap, &PictureBox::mouseDown, this, [this](int b, int s, int x, int y) {
        picTileMap_MouseDown(b, s, x, y);
    });
    connect(picTileMap, &PictureBox::mouseMove, this, &frmMain::picTileMap_MouseMove);
    connect(picTileMap, &PictureBox::mouseUp, this, [this] { picTileMap_MouseUp(); });
    for (int k = 0; k < 2; ++k)
        connect(picMapHold[k], &PictureBox::mouseMove, this, [this, k] { picMapHold_MouseMove(k); });
    connect(frmTileMap, &Panel::mouseMove, this, [this] { frmTileMap_MouseMove(); });
    connect(picTileMap, &PictureBox::resized, this, [this] { picTileMap_Resize(); });

    connectColourMode();
    connectShift();
    connectSphereImport();
}
