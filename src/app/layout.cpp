// Builds the main window's panels and controls at their fixed places, in their start-up states.
#include "app/Logo.h"
#include "app/WindowFonts.h"
#include "app/frmMain.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"
#include "widgets/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace {
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);

QWidget *innerArea(QWidget *parent, const char *name)
{
    auto *area = new QWidget(parent);
    area->setObjectName(QLatin1String(name));
    return area;
}
} // namespace

template <class T> T *frmMain::control(T *widget, int x, int y, int w, int h)
{
    widget->setGeometry(x, y, w, h);
    controls_ << widget;
    return widget;
}

void frmMain::buildControls()
{
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight4bpp);
    setCentralWidget(client);
    client->setFont(SmallFont());

    auto panel = [this](QWidget *parent, const char *name, const QString &caption, int x, int y,
                        int w, int h) {
        auto *p = control(new Panel(caption, parent), x, y, w, h);
        p->setObjectName(QLatin1String(name));
        p->setFont(CaptionFont());
        return p;
    };
    auto label = [this](QWidget *parent, const char *name, const QString &text, int x, int y, int w,
                        int h, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *l = control(new QLabel(text, parent), x, y, w, h);
        l->setObjectName(QLatin1String(name));
        l->setFont(SmallFont());
        l->setAlignment(align);
        return l;
    };
    auto button = [this](QWidget *parent, const char *name, const QString &text, const QString &tip,
                         int x, int y, int w, int h) {
        auto *b = control(new QPushButton(text, parent), x, y, w, h);
        b->setObjectName(QLatin1String(name));
        b->setFont(SmallFont());
        b->setToolTip(tip);
        if (!tip.isEmpty())
            b->setAccessibleName(tip);
        return b;
    };
    auto check = [this](QWidget *parent, const char *name, const QString &text, const QString &tip,
                        int x, int y, int w, int h) {
        auto *c = control(new QCheckBox(text, parent), x, y, w, h);
        c->setObjectName(QLatin1String(name));
        c->setFont(SmallFont());
        c->setToolTip(tip);
        return c;
    };
    auto picture = [this](QWidget *parent, const char *name, const QString &accessible, int x, int y,
                          int w, int h, bool hasImage = true) {
        auto *p = control(new PictureBox(parent, hasImage), x, y, w, h);
        p->setObjectName(QLatin1String(name));
        p->setAccessibleName(accessible);
        p->setPictureSize(w, h); // the picture exists from the start, shown or not
        return p;
    };
    auto marker = [](QWidget *parent, const char *name, QColor colour, int x, int y, int w, int h,
                     bool dotted = false) {
        auto *m = new RectMarker(parent, colour, 1, dotted);
        m->setObjectName(QLatin1String(name));
        m->setGeometry(x, y, w, h);
        return m;
    };
    auto scroll = [this](QWidget *parent, const char *name, Qt::Orientation o, int x, int y, int w,
                         int h) {
        auto *s = control(new ScrollBar(o, parent), x, y, w, h);
        s->setObjectName(QLatin1String(name));
        return s;
    };
    auto list = [this](QWidget *parent, const char *name, const QStringList &items, int x, int y,
                       int w, int h) {
        auto *c = control(new QComboBox(parent), x, y, w, h);
        c->setObjectName(QLatin1String(name));
        c->setFont(SmallFont());
        const QSignalBlocker blocker(c);
        c->addItems(items);
        c->setCurrentIndex(-1);
        return c;
    };

    // Tile set panel.
    frmTileSet = panel(client, "frmTileSet", QStringLiteral("TileSet (00,00)"), 8, 8, 153, 225);
    picTSHold = picture(frmTileSet, "picTSHold", QStringLiteral("Tile set view area"), 16, 24, 104,
                        169, false);
    picTileSet = picture(picTSHold, "picTileSet", QStringLiteral("Tile set"), 0, 0, 32, 32);
    shpTileSet = marker(picTileSet, "shpTileSet", kRed, -1, -1, 10, 10);
    shpTileSetHover = marker(picTileSet, "shpTileSetHover", kYellow, 64, 64, 10, 10);
    VTSScroll = scroll(frmTileSet, "VTSScroll", Qt::Vertical, 120, 24, 17, 169);
    HTSScroll = scroll(frmTileSet, "HTSScroll", Qt::Horizontal, 16, 192, 104, 17);

    // Block settings panel; its controls sit in an inner area at (8, 16).
    frmBlockSettings = panel(client, "frmBlockSettings", QStringLiteral("Block Settings"), 176, 8,
                             121, 225);
    frpicBlockInfo = control(innerArea(frmBlockSettings, "frpicBlockInfo"), 8, 16, 105, 201);
    lblSelectedTile = label(frpicBlockInfo, "lblSelectedTile", QStringLiteral("Selected Tile:"), 0,
                            8, 81, 17, Qt::AlignCenter);
    picBig = picture(frpicBlockInfo, "picBig", QStringLiteral("Selected tile, enlarged"), 29, 24, 50,
                     50);
    lblTileNr = label(frpicBlockInfo, "lblTileNr", QStringLiteral("No. 000"), 29, 75, 50, 17,
                      Qt::AlignCenter);
    Label1 = label(frpicBlockInfo, "Label1", QStringLiteral("Flip Tile(s):"), 8, 104, 89, 17);
    chkFlipH = check(frpicBlockInfo, "chkFlipH", QStringLiteral("Horizontal"),
                     QStringLiteral("Flips the tile horizontal"), 16, 120, 73, 17);
    chkFlipV = check(frpicBlockInfo, "chkFlipV", QStringLiteral("Vertical"),
                     QStringLiteral("Flips the tile vertical"), 16, 136, 65, 17);
    lblPalette = label(frpicBlockInfo, "lblPalette", QStringLiteral("Palette:"), 8, 160, 97, 17);
    QStringList palettes;
    for (int i = 0; i < 16; ++i)
        palettes << QStringLiteral("Pal %1 [%2]")
                        .arg(QString::number(i, 16).toUpper())
                        .arg(i + 1, 2, 10, QLatin1Char('0'));
    cmbPal = list(frpicBlockInfo, "cmbPal", palettes, 16, 176, 80, 20);
    cmbPal->setAccessibleName(QStringLiteral("Palette"));

    // Logo, name and version.
    frmInfo = panel(client, "frmInfo", QString(), 312, 8, 121, 81);
    picIcon = picture(frmInfo, "picIcon", QStringLiteral("About ORVEL"), 16, 24, 42, 42);
    picIcon->setPicture(DrawOrvelLogo(42));
    picIcon->setCursor(Qt::PointingHandCursor);
    lblORVEL = label(frmInfo, "lblORVEL", QStringLiteral("ORVEL"), 64, 25, 73, 25);
    lblORVEL->setFont(VerdanaFont(12));
    lblVersion = label(frmInfo, "lblVersion", QStringLiteral("v1.x"), 66, 51, 73, 17);

    // Selection size.
    frmTileSelection = panel(client, "frmTileSelection", QStringLiteral("Tile Selection"), 312, 104,
                             121, 129);
    picChangeSelSize = control(innerArea(frmTileSelection, "picChangeSelSize"), 16, 16, 97, 105);
    lblWidth[2] = label(picChangeSelSize, "lblWidth2", QStringLiteral("Width"), 0, 8, 45, 17);
    lblHeight[2] = label(picChangeSelSize, "lblHeight2", QStringLiteral("Height"), 0, 30, 45, 17);
    cmdDecW = button(picChangeSelSize, "cmdDecW", QStringLiteral("-"),
                     QStringLiteral("Decrease width"), 48, 3, 20, 20);
    cmdIncW = button(picChangeSelSize, "cmdIncW", QStringLiteral("+"),
                     QStringLiteral("Increase width"), 72, 3, 20, 20);
    cmdDecH = button(picChangeSelSize, "cmdDecH", QStringLiteral("-"),
                     QStringLiteral("Decrease height"), 48, 27, 20, 20);
    cmdIncH = button(picChangeSelSize, "cmdIncH", QStringLiteral("+"),
                     QStringLiteral("Increase height"), 72, 27, 20, 20);
    cmdResetSel = button(picChangeSelSize, "cmdResetSel", QStringLiteral("Default"), QString(), 0,
                         51, 92, 20);
    chkFlipMulti = check(picChangeSelSize, "chkFlipMulti", QStringLiteral("Flip tiles only"),
                         QString(), 0, 80, 89, 17);

    // Map view and palette map view, in the same place; the tab strip brings one to the front.
    for (int k = 0; k < 2; ++k) {
        Panel *frame = panel(client, k == 0 ? "frmTileMap" : "frmPalMap",
                             k == 0 ? QStringLiteral("TileMap (00,00)")
                                    : QStringLiteral("PaletteMap (00,00)"),
                             8, 248, 289, 217);
        picMapHold[k] = picture(frame, k == 0 ? "picMapHold0" : "picMapHold1",
                                k == 0 ? QStringLiteral("Tile map view area")
                                       : QStringLiteral("Palette map view area"),
                                16, 24, 240, 160, false);
        PictureBox *view = picture(picMapHold[k], k == 0 ? "picTileMap" : "picPalMap",
                                   k == 0 ? QStringLiteral("Tile map") : QStringLiteral("Palette map"),
                                   0, 0, 240, 160);
        shpGBAScreen[k] = marker(view, k == 0 ? "shpGBAScreen0" : "shpGBAScreen1", Qt::black, -1,
                                 -1, 242, 162, true);
        RectMarker *selection = marker(view, k == 0 ? "shpTileMap" : "shpPalMap", kRed, -1, -1, 10,
                                       10);
        RectMarker *hover = marker(view, k == 0 ? "shpTileMapHover" : "shpPalMapHover", kYellow, 64,
                                   64, 10, 10);
        VMapScroll[k] = scroll(frame, k == 0 ? "VMapScroll0" : "VMapScroll1", Qt::Vertical, 256, 23,
                               17, 161);
        HMapScroll[k] = scroll(frame, k == 0 ? "HMapScroll0" : "HMapScroll1", Qt::Horizontal, 16,
                               184, 241, 17);
        selection->hide();
        hover->hide();
        view->hide();
        if (k == 0) {
            frmTileMap = frame;
            picTileMap = view;
            shpTileMap = selection;
            shpTileMapHover = hover;
        } else {
            frmPalMap = frame;
            picPalMap = view;
            shpPalMap = selection;
            shpPalMapHover = hover;
            frame->hide();
        }
    }

    // Map size panel.
    frmSize = panel(client, "frmSize", QStringLiteral("TileMap (30x20)"), 312, 248, 121, 217);
    frpicSize = control(innerArea(frmSize, "frpicSize"), 8, 16, 105, 193);
    picChangeSize = control(innerArea(frpicSize, "picChangeSize"), 8, 0, 97, 57);
    lblWidth[1] = label(picChangeSize, "lblWidth1", QStringLiteral("Width"), 0, 12, 45, 17);
    lblHeight[1] = label(picChangeSize, "lblHeight1", QStringLiteral("Height"), 0, 34, 45, 17);
    cmdWLess = button(picChangeSize, "cmdWLess", QStringLiteral("-"),
                      QStringLiteral("Decrease width"), 48, 8, 20, 20);
    cmdWMore = button(picChangeSize, "cmdWMore", QStringLiteral("+"),
                      QStringLiteral("Increase width"), 72, 8, 20, 20);
    cmdHLess = button(picChangeSize, "cmdHLess", QStringLiteral("-"),
                      QStringLiteral("Decrease height"), 48, 30, 20, 20);
    cmdHMore = button(picChangeSize, "cmdHMore", QStringLiteral("+"),
                      QStringLiteral("Increase height"), 72, 30, 20, 20);
    picEnterSize = control(innerArea(frpicSize, "picEnterSize"), 8, 0, 97, 57);
    picEnterSize->hide();
    lblWidth[0] = label(picEnterSize, "lblWidth0", QStringLiteral("Width"), 0, 12, 45, 17);
    lblHeight[0] = label(picEnterSize, "lblHeight0", QStringLiteral("Height"), 0, 34, 45, 17);
    auto sizeBox = [this](const char *name, const QString &text, const QString &tip, int y) {
        auto *t = control(new QLineEdit(text, picEnterSize), 48, y, 33, 19);
        t->setObjectName(QLatin1String(name));
        t->setFont(SmallFont());
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(2);
        t->setToolTip(tip);
        t->setAccessibleName(tip);
        return t;
    };
    txtTMW = sizeBox("txtTMW", QStringLiteral("30"), QStringLiteral("Width in blocks"), 8);
    txtTMH = sizeBox("txtTMH", QStringLiteral("20"), QStringLiteral("Height in blocks"), 32);
    lblShift = label(frpicSize, "lblShift", QStringLiteral("Shift"), 8, 76, 33, 17);
    const char *shiftNames[4] = {"cmdShiftTM0", "cmdShiftTM1", "cmdShiftTM2", "cmdShiftTM3"};
    const char *shiftCaptions[4] = {"U", "D", "R", "L"};
    const char *shiftTips[4] = {"Shift up", "Shift down", "Shift right", "Shift left"};
    const QPoint shiftAt[4] = {{65, 58}, {65, 78}, {85, 72}, {45, 72}};
    for (int i = 0; i < 4; ++i) {
        cmdShiftTM[i] = button(frpicSize, shiftNames[i], QLatin1String(shiftCaptions[i]), QString(),
                               shiftAt[i].x(), shiftAt[i].y(), 20, 20);
        cmdShiftTM[i]->setAccessibleName(QLatin1String(shiftTips[i]));
    }
    lblTMSize = label(frpicSize, "lblTMSize", QStringLiteral("Size (Keep Ratio):"), 8, 106, 97, 17);
    cmbTMSize = list(frpicSize, "cmbTMSize", {QStringLiteral("30x20")}, 16, 124, 80, 20);
    cmbTMSize->setAccessibleName(QStringLiteral("Size (Keep Ratio)"));
    Label2 = label(frpicSize, "Label2", QStringLiteral("Preset Sizes:"), 8, 150, 97, 17);
    cmbTMPresetSizes = list(frpicSize, "cmbTMPresetSizes",
                            {QStringLiteral("Custom"), QStringLiteral("FR/LG WM"),
                             QStringLiteral("FR/LG TS"), QStringLiteral("R/S WM"),
                             QStringLiteral("R/S TS"), QStringLiteral("E WM"), QStringLiteral("E TS")},
                            16, 168, 80, 20);
    cmbTMPresetSizes->setAccessibleName(QStringLiteral("Preset Sizes"));

    // The bottom strip: tabs, palette strip and opacity (4BPP only).
    tabsMaps = new TabStrip(client, {QStringLiteral("TileMap"), QStringLiteral("PaletteMap")});
    tabsMaps->setObjectName(QStringLiteral("tabsMaps"));
    tabsMaps->setGeometry(14, 458, 137, 28);
    tabsMaps->setFont(SmallFont());
    picPalHold = picture(client, "picPalHold", QStringLiteral("Palettes"), 160, 472, 128, 41, false);
    picPalette = picture(picPalHold, "picPalette", QStringLiteral("Palette strip"), 0, 2, 128, 8);
    shpPal = new RectMarker(picPalHold, Qt::black, 2);
    shpPal->setObjectName(QStringLiteral("shpPal"));
    shpPal->setGeometry(1, 1, 7, 11);
    lblSelectedPal = label(picPalHold, "lblSelectedPal", QStringLiteral("Selected Pal: 0 [01]"), 0,
                           16, 129, 14, Qt::AlignCenter);
    lblSelectedPal->hide();
    HScrollOpacity = control(new QScrollBar(Qt::Horizontal, client), 314, 472, 117, 13);
    HScrollOpacity->setObjectName(QStringLiteral("HScrollOpacity"));
    HScrollOpacity->setAccessibleName(QStringLiteral("Opacity"));
    HScrollOpacity->setRange(75, 205);
    HScrollOpacity->setSingleStep(10);
    HScrollOpacity->setPageStep(10);
    HScrollOpacity->setValue(95);
    HScrollOpacity->hide();

    // The selection buffer lies outside the client area: it is never seen.
    picSelected = picture(client, "picSelected", QStringLiteral("Selection buffer"), 448, 16, 8, 8);

    tmrTileSet = new QTimer(this);
    tmrTileSet->setInterval(kMarkerPulseMs);
    tmrMaps = new QTimer(this);
    tmrMaps->setInterval(kMarkerPulseMs);

    // Start-up states: everything inside the panels is off until a tile set loads; the logo,
    // name and version work from the start.
    for (QWidget *w : std::as_const(controls_)) {
        if (w != frmInfo && w != picIcon && w != lblORVEL && w != lblVersion && w != picTSHold
            && w != picMapHold[0] && w != picMapHold[1] && w != picPalette)
            w->setEnabled(false);
    }
    for (QWidget *w : {static_cast<QWidget *>(picTileSet), static_cast<QWidget *>(shpTileSet),
                       static_cast<QWidget *>(shpTileSetHover), static_cast<QWidget *>(VTSScroll),
                       static_cast<QWidget *>(HTSScroll)})
        w->hide();
}
