// Builds the main window's panels and controls at their fixed places, in their start-up states,
// from one table: a row for each control, in creation order (which is also the keyboard order).
#include "app/Logo.h"
#include "app/WindowFonts.h"
#include "app/WindowRows.h"
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/MapEntry.h"
#include "palette/PaletteMapRenderer.h"
#include "palette/PaletteStrip.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"
#include "widgets/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <tuple>
#include <vector>

namespace {
using windowrows::Member;

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);

// A stepper's "-" and "+" buttons: square, side by side.
constexpr int kStepButtonSize = 20;
constexpr int kStepButtonPitch = 24;

enum Kind {
    Frame,         // panel with a caption in the bold caption font
    Area,          // borderless inner area that only groups controls
    Holder,        // viewport that clips a picture view; no picture of its own
    Picture,       // picture view whose picture has the view's size from the start
    Label,         // text, left-aligned
    CentredLabel,
    NameLabel,     // the program's name, 12 point
    Button,
    Check,
    List,          // drop-down list; the text holds its items separated by "|"
    SizeBox,       // a map size text box: two digits, centred
    VBar,          // the editor's scroll bars, running from 0 to a negative far end
    HBar,
    PlainBar,      // a scroll bar with an ordinary range (the opacity)
    Tabs,          // the tab strip; the text holds its tab captions separated by "|"
    RedMarker,     // the pulsing selection markers
    YellowMarker,  // the hover markers
    ScreenMarker,  // the dotted outline of the GBA screen area
    PaletteMarker, // the palette strip's black frame
    Stepper,       // a size label with its "-" and "+" buttons: three controls in one row
};

enum Start {
    On,        // usable from the start
    Off,       // disabled until a tile set loads
    OffHidden, // disabled and hidden
    Hidden,    // hidden (markers, which have no enabled state)
};

struct ControlRow {
    Member target;
    Kind kind;
    const char *parent; // object name of the parent: "client" or an earlier row
    int x, y, w, h;
    Start start;
    QString text = {};
    QString tip = {};
    QString accessible = {};
    // Stepper: where its "-" button sits; the "+" button follows to the right.
    Member less = {};
    Member more = {};
    int buttonX = 0, buttonY = 0;
};

QString joinedPaletteItems()
{
    QStringList items;
    for (int palette = 0; palette < kPaletteCount; ++palette)
        items << PaletteListItem(palette);
    return items.join(QLatin1Char('|'));
}

} // namespace

// The table names the window's members, which are private: it is a friend of frmMain.
struct windowrows::LayoutTable {
    static std::vector<ControlRow> controlRows();
};

// x, y, width, height relative to the parent; start; text; tip; name for screen readers.
std::vector<ControlRow> windowrows::LayoutTable::controlRows()
{
    return {
        // Tile set panel.
        {MEMBER(frmTileSet), Frame, "client", 8, 8, 153, 225, Off, TileSetCaption(0, 0)},
        {MEMBER(picTSHold), Holder, "frmTileSet", 16, 24, 104, 169, On, "", "", "Tile set view area"},
        {MEMBER(picTileSet), Picture, "picTSHold", 0, 0, 32, 32, OffHidden, "", "", "Tile set"},
        {MEMBER(shpTileSet), RedMarker, "picTileSet", -1, -1, 10, 10, Hidden},
        {MEMBER(shpTileSetHover), YellowMarker, "picTileSet", 64, 64, 10, 10, Hidden},
        {MEMBER(VTSScroll), VBar, "frmTileSet", 120, 24, 17, 169, OffHidden},
        {MEMBER(HTSScroll), HBar, "frmTileSet", 16, 192, 104, 17, OffHidden},

        // Block settings panel; its controls sit in an inner area.
        {MEMBER(frmBlockSettings), Frame, "client", 176, 8, 121, 225, Off, "Block Settings"},
        {MEMBER(frpicBlockInfo), Area, "frmBlockSettings", 8, 16, 105, 201, Off},
        {MEMBER(lblSelectedTile), CentredLabel, "frpicBlockInfo", 0, 8, 81, 17, Off, "Selected Tile:"},
        {MEMBER(picBig), Picture, "frpicBlockInfo", 29, 24, 50, 50, Off, "", "", "Selected tile, enlarged"},
        {MEMBER(lblTileNr), CentredLabel, "frpicBlockInfo", 29, 75, 50, 17, Off, TileNumberLabel(0)},
        {MEMBER(Label1), Label, "frpicBlockInfo", 8, 104, 89, 17, Off, "Flip Tile(s):"},
        {MEMBER(chkFlipH), Check, "frpicBlockInfo", 16, 120, 73, 17, Off, "Horizontal", "Flips the tile horizontal"},
        {MEMBER(chkFlipV), Check, "frpicBlockInfo", 16, 136, 65, 17, Off, "Vertical", "Flips the tile vertical"},
        {MEMBER(lblPalette), Label, "frpicBlockInfo", 8, 160, 97, 17, Off, "Palette:"},
        {MEMBER(cmbPal), List, "frpicBlockInfo", 16, 176, 80, 20, Off, joinedPaletteItems(), "", "Palette"},

        // Logo, name and version: usable from the start.
        {MEMBER(frmInfo), Frame, "client", 312, 8, 121, 81, On, ""},
        {MEMBER(picIcon), Picture, "frmInfo", 16, 24, 42, 42, On, "", "", "About ORVEL"},
        {MEMBER(lblORVEL), NameLabel, "frmInfo", 64, 25, 73, 25, On, "ORVEL"},
        {MEMBER(lblVersion), Label, "frmInfo", 66, 51, 73, 17, On, "v1.x"},

        // Selection size.
        {MEMBER(frmTileSelection), Frame, "client", 312, 104, 121, 129, Off, "Tile Selection"},
        {MEMBER(picChangeSelSize), Area, "frmTileSelection", 16, 16, 97, 105, Off},
        {MEMBER_AT(lblWidth, 2), Stepper, "picChangeSelSize", 0, 8, 45, 17, Off, "Width", "", "",
         MEMBER(cmdDecW), MEMBER(cmdIncW), 48, 3},
        {MEMBER_AT(lblHeight, 2), Stepper, "picChangeSelSize", 0, 30, 45, 17, Off, "Height", "", "",
         MEMBER(cmdDecH), MEMBER(cmdIncH), 48, 27},
        {MEMBER(cmdResetSel), Button, "picChangeSelSize", 0, 51, 92, 20, Off, "Default"},
        {MEMBER(chkFlipMulti), Check, "picChangeSelSize", 0, 80, 89, 17, Off, "Flip tiles only"},

        // Map view and palette map view, in the same place; the tab strip brings one to the front.
        {MEMBER(frmTileMap), Frame, "client", 8, 248, 289, 217, Off, TileMapCellCaption(0, 0)},
        {MEMBER_AT(picMapHold, 0), Holder, "frmTileMap", 16, 24, 240, 160, On, "", "", "Tile map view area"},
        {MEMBER(picTileMap), Picture, "picMapHold0", 0, 0, 240, 160, OffHidden, "", "", "Tile map"},
        {MEMBER_AT(shpGBAScreen, 0), ScreenMarker, "picTileMap", -1, -1, 242, 162, On},
        {MEMBER(shpTileMap), RedMarker, "picTileMap", -1, -1, 10, 10, Hidden},
        {MEMBER(shpTileMapHover), YellowMarker, "picTileMap", 64, 64, 10, 10, Hidden},
        {MEMBER_AT(VMapScroll, 0), VBar, "frmTileMap", 256, 23, 17, 161, Off},
        {MEMBER_AT(HMapScroll, 0), HBar, "frmTileMap", 16, 184, 241, 17, Off},

        {MEMBER(frmPalMap), Frame, "client", 8, 248, 289, 217, OffHidden, PaletteMapCellCaption(0, 0)},
        {MEMBER_AT(picMapHold, 1), Holder, "frmPalMap", 16, 24, 240, 160, On, "", "", "Palette map view area"},
        {MEMBER(picPalMap), Picture, "picMapHold1", 0, 0, 240, 160, OffHidden, "", "", "Palette map"},
        {MEMBER_AT(shpGBAScreen, 1), ScreenMarker, "picPalMap", -1, -1, 242, 162, On},
        {MEMBER(shpPalMap), RedMarker, "picPalMap", -1, -1, 10, 10, Hidden},
        {MEMBER(shpPalMapHover), YellowMarker, "picPalMap", 64, 64, 10, 10, Hidden},
        {MEMBER_AT(VMapScroll, 1), VBar, "frmPalMap", 256, 23, 17, 161, Off},
        {MEMBER_AT(HMapScroll, 1), HBar, "frmPalMap", 16, 184, 241, 17, Off},

        // Map size panel: the "+" and "-" steps, or the typed size over them, shifting and lists.
        {MEMBER(frmSize), Frame, "client", 312, 248, 121, 217, Off, MapSizeCaption(30, 20)},
        {MEMBER(frpicSize), Area, "frmSize", 8, 16, 105, 193, Off},
        {MEMBER(picChangeSize), Area, "frpicSize", 8, 0, 97, 57, Off},
        {MEMBER_AT(lblWidth, 1), Stepper, "picChangeSize", 0, 12, 45, 17, Off, "Width", "", "",
         MEMBER(cmdWLess), MEMBER(cmdWMore), 48, 8},
        {MEMBER_AT(lblHeight, 1), Stepper, "picChangeSize", 0, 34, 45, 17, Off, "Height", "", "",
         MEMBER(cmdHLess), MEMBER(cmdHMore), 48, 30},
        {MEMBER(picEnterSize), Area, "frpicSize", 8, 0, 97, 57, OffHidden},
        {MEMBER_AT(lblWidth, 0), Label, "picEnterSize", 0, 12, 45, 17, Off, "Width"},
        {MEMBER_AT(lblHeight, 0), Label, "picEnterSize", 0, 34, 45, 17, Off, "Height"},
        {MEMBER(txtTMW), SizeBox, "picEnterSize", 48, 8, 33, 19, Off, "30", "Width in blocks"},
        {MEMBER(txtTMH), SizeBox, "picEnterSize", 48, 32, 33, 19, Off, "20", "Height in blocks"},
        {MEMBER(lblShift), Label, "frpicSize", 8, 76, 33, 17, Off, "Shift"},
        {MEMBER_AT(cmdShiftTM, 0), Button, "frpicSize", 65, 58, 20, 20, Off, "U", "", "Shift up"},
        {MEMBER_AT(cmdShiftTM, 1), Button, "frpicSize", 65, 78, 20, 20, Off, "D", "", "Shift down"},
        {MEMBER_AT(cmdShiftTM, 2), Button, "frpicSize", 85, 72, 20, 20, Off, "R", "", "Shift right"},
        {MEMBER_AT(cmdShiftTM, 3), Button, "frpicSize", 45, 72, 20, 20, Off, "L", "", "Shift left"},
        {MEMBER(lblTMSize), Label, "frpicSize", 8, 106, 97, 17, Off, "Size (Keep Ratio):"},
        {MEMBER(cmbTMSize), List, "frpicSize", 16, 124, 80, 20, Off, SizeListItem(30, 20), "", "Size (Keep Ratio)"},
        {MEMBER(Label2), Label, "frpicSize", 8, 150, 97, 17, Off, "Preset Sizes:"},
        {MEMBER(cmbTMPresetSizes), List, "frpicSize", 16, 168, 80, 20, Off,
         "Custom|FR/LG WM|FR/LG TS|R/S WM|R/S TS|E WM|E TS", "", "Preset Sizes"},

        // The bottom strip: tabs, palette strip and opacity (4BPP only).
        {MEMBER(tabsMaps), Tabs, "client", 14, 458, 137, 28, On, "TileMap|PaletteMap"},
        {MEMBER(picPalHold), Holder, "client", 160, 472, 128, 41, Off, "", "", "Palettes"},
        {MEMBER(picPalette), Picture, "picPalHold", 0, 2, 128, 8, On, "", "", "Palette strip"},
        {MEMBER(shpPal), PaletteMarker, "picPalHold", 1, 1, 7, 11, On},
        {MEMBER(lblSelectedPal), CentredLabel, "picPalHold", 0, 16, 129, 14, OffHidden, SelectedPaletteLabel(0)},
        {MEMBER(HScrollOpacity), PlainBar, "client", 314, 472, 117, 13, OffHidden, "", "", "Opacity"},

        // The selection buffer lies outside the client area: it is never seen.
        {MEMBER(picSelected), Picture, "client", 448, 16, 8, 8, Off, "", "", "Selection buffer"},
    };
}

namespace {
// A stepper row becomes its label and its two buttons, each tipped with what it does.
std::vector<ControlRow> singleControls(const ControlRow &row)
{
    if (row.kind != Stepper)
        return {row};
    const QString dimension = row.text.toLower();
    ControlRow label = row;
    label.kind = Label;
    const int size = kStepButtonSize;
    return {label,
            {row.less, Button, row.parent, row.buttonX, row.buttonY, size, size, row.start, "-",
             QStringLiteral("Decrease ") + dimension},
            {row.more, Button, row.parent, row.buttonX + kStepButtonPitch, row.buttonY, size, size,
             row.start, "+", QStringLiteral("Increase ") + dimension}};
}

QWidget *createControl(const ControlRow &row, QWidget *parent)
{
    switch (row.kind) {
    case Frame: {
        auto *panel = new Panel(row.text, parent);
        panel->setFont(CaptionFont());
        return panel;
    }
    case Area: return new QWidget(parent);
    case Holder: return new PictureBox(parent, false);
    case Picture: return new PictureBox(parent, true);
    case Label:
    case CentredLabel:
    case NameLabel: {
        auto *label = new QLabel(row.text, parent);
        label->setFont(row.kind == NameLabel ? VerdanaFont(12) : SmallFont());
        label->setAlignment(row.kind == CentredLabel ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    }
    case Button: {
        auto *button = new QPushButton(row.text, parent);
        button->setFont(SmallFont());
        return button;
    }
    case Check: {
        auto *check = new QCheckBox(row.text, parent);
        check->setFont(SmallFont());
        return check;
    }
    case List: {
        // Filled silently and left without a selection: the start-up selects.
        auto *list = new QComboBox(parent);
        list->setFont(SmallFont());
        const QSignalBlocker blocker(list);
        list->addItems(row.text.split(QLatin1Char('|')));
        list->setCurrentIndex(-1);
        return list;
    }
    case SizeBox: {
        auto *box = new QLineEdit(row.text, parent);
        box->setFont(SmallFont());
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(2);
        return box;
    }
    case VBar: return new ScrollBar(Qt::Vertical, parent);
    case HBar: return new ScrollBar(Qt::Horizontal, parent);
    case PlainBar: return new QScrollBar(Qt::Horizontal, parent);
    case Tabs: {
        auto *tabs = new TabStrip(parent, row.text.split(QLatin1Char('|')));
        tabs->setFont(SmallFont());
        return tabs;
    }
    case RedMarker: return new RectMarker(parent, kRed);
    case YellowMarker: return new RectMarker(parent, kYellow);
    case ScreenMarker: return new RectMarker(parent, Qt::black, 1, true);
    case PaletteMarker: return new RectMarker(parent, Qt::black, 2);
    case Stepper: break; // split by singleControls
    }
    qFatal("layout: a stepper row reached createControl");
}

// Markers and the tab strip have no enabled state of their own: the sweep passes them over.
bool swept(Kind kind)
{
    return kind != Tabs && kind != RedMarker && kind != YellowMarker && kind != ScreenMarker
        && kind != PaletteMarker;
}

// Geometry, tips, names for screen readers and the picture's size.
void finishControl(QWidget *w, const ControlRow &row)
{
    w->setGeometry(row.x, row.y, row.w, row.h);
    w->setToolTip(row.tip);
    // A button or text box whose own text says little ("-", "20") is named by its tip.
    const bool namedByTip = row.kind == Button || row.kind == SizeBox;
    const QString accessible = row.accessible.isEmpty() && namedByTip ? row.tip : row.accessible;
    if (!accessible.isEmpty())
        w->setAccessibleName(accessible);
    if (auto *picture = qobject_cast<PictureBox *>(w))
        picture->setPictureSize(row.w, row.h); // the picture exists from the start, shown or not
}

// Applied once all controls exist, so that disabling a list also reaches the popup it made.
void applyStart(QWidget *w, Start start, Kind kind)
{
    if ((start == Off || start == OffHidden) && swept(kind))
        w->setEnabled(false);
    if (start == OffHidden || start == Hidden)
        w->hide();
}
} // namespace

void frmMain::buildControls()
{
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->resize(leastClientSize(ColourMode::Bpp4));
    setCentralWidget(client);
    client->setFont(SmallFont());

    QHash<QString, QWidget *> built{{client->objectName(), client}};
    std::vector<std::tuple<QWidget *, Start, Kind>> starts;
    for (const ControlRow &tableRow : windowrows::LayoutTable::controlRows()) {
        for (const ControlRow &row : singleControls(tableRow)) {
            QWidget *parent = built.value(QLatin1String(row.parent));
            if (!parent)
                qFatal("layout: %s comes before its parent %s", row.target.name, row.parent);
            QWidget *w = createControl(row, parent);
            row.target.storeIn(*this, w);
            finishControl(w, row);
            built.insert(w->objectName(), w);
            starts.emplace_back(w, row.start, row.kind);
            if (swept(row.kind))
                controls_ << w;
        }
    }
    for (const auto &[w, start, kind] : starts)
        applyStart(w, start, kind);

    picIcon->setPicture(DrawOrvelLogo(42));
    picIcon->setCursor(Qt::PointingHandCursor);
    // The typed-size panel lies over the "+" and "-" panel and must hide it while shown.
    picEnterSize->setAutoFillBackground(true);
    picPalette->setPicture(PaletteStripImage());
    HScrollOpacity->setRange(kOpacityMinimum, kOpacityMaximum);
    HScrollOpacity->setSingleStep(kOpacityStep);
    HScrollOpacity->setPageStep(kOpacityStep);
    HScrollOpacity->setValue(kOpacityStart);

    tmrTileSet = new QTimer(this);
    tmrTileSet->setInterval(kMarkerPulseMs);
    tmrMaps = new QTimer(this);
    tmrMaps->setInterval(kMarkerPulseMs);

}
