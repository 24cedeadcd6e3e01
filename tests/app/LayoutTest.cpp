// The window as the layout tables build it: a few controls of every kind with their names,
// places, texts and start states, and the menu entries with theirs.
#include "app/frmMain.h"
#include "support/QtPrinters.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->text();
    if (auto *panel = qobject_cast<QGroupBox *>(w))
        return panel->title();
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->itemText(list->count() - 1); // the last item
    return QString();
}

enum State { Usable, Off, OffHidden, Hidden };

TEST(Layout, ControlsOfEveryKindHaveTheirPlaceTextAndStartState)
{
    frmMain window;
    const struct {
        const char *name;
        const char *className;
        const char *parent;
        QRect place;
        const char *text;
        const char *tip;
        const char *accessible;
        State state;
    } rows[] = {
        {"frmTileSet", "Panel", "client", {8, 8, 153, 225}, "TileSet (00,00)", "", "", Off},
        {"picTileSet", "PictureBox", "picTSHold", {0, 0, 32, 32}, "", "", "Tile set", OffHidden},
        {"shpTileSetHover", "RectMarker", "picTileSet", {64, 64, 10, 10}, "", "", "", Hidden},
        {"VTSScroll", "ScrollBar", "frmTileSet", {120, 24, 17, 169}, "", "", "", OffHidden},
        {"lblTileNr", "QLabel", "frpicBlockInfo", {29, 75, 50, 17}, "No. 000", "", "", Off},
        {"chkFlipV", "QCheckBox", "frpicBlockInfo", {16, 136, 65, 17}, "Vertical", "Flips the tile vertical", "", Off},
        {"cmbPal", "QComboBox", "frpicBlockInfo", {16, 176, 80, 20}, "Pal F [16]", "", "Palette", Off},
        {"picIcon", "PictureBox", "frmInfo", {16, 24, 42, 42}, "", "", "About ORVEL", Usable},
        {"lblORVEL", "QLabel", "frmInfo", {64, 25, 73, 25}, "ORVEL", "", "", Usable},
        // The steppers' buttons and labels.
        {"lblWidth2", "QLabel", "picChangeSelSize", {0, 8, 45, 17}, "Width", "", "", Off},
        {"cmdIncH", "QPushButton", "picChangeSelSize", {72, 27, 20, 20}, "+", "Increase height", "Increase height", Off},
        {"cmdWLess", "QPushButton", "picChangeSize", {48, 8, 20, 20}, "-", "Decrease width", "Decrease width", Off},
        {"lblHeight1", "QLabel", "picChangeSize", {0, 34, 45, 17}, "Height", "", "", Off},
        {"frmPalMap", "Panel", "client", {8, 248, 289, 217}, "PaletteMap (00,00)", "", "", OffHidden},
        {"picMapHold1", "PictureBox", "frmPalMap", {16, 24, 240, 160}, "", "", "Palette map view area", Usable},
        {"shpGBAScreen1", "RectMarker", "picPalMap", {-1, -1, 242, 162}, "", "", "", Usable},
        {"picEnterSize", "QWidget", "frpicSize", {8, 0, 97, 57}, "", "", "", OffHidden},
        {"txtTMH", "QLineEdit", "picEnterSize", {48, 32, 33, 19}, "20", "Height in blocks", "Height in blocks", Off},
        {"cmdShiftTM2", "QPushButton", "frpicSize", {85, 72, 20, 20}, "R", "", "Shift right", Off},
        {"cmbTMPresetSizes", "QComboBox", "frpicSize", {16, 168, 80, 20}, "E TS", "", "Preset Sizes", Off},
        {"tabsMaps", "TabStrip", "client", {14, 458, 137, 28}, "", "", "", Usable},
        {"lblSelectedPal", "QLabel", "picPalHold", {0, 16, 129, 14}, "Selected Pal: 0 [01]", "", "", OffHidden},
        {"HScrollOpacity", "QScrollBar", "client", {314, 472, 117, 13}, "", "", "Opacity", OffHidden},
        {"picSelected", "PictureBox", "client", {448, 16, 8, 8}, "", "", "Selection buffer", Off},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto *w = window.findChild<QWidget *>(QLatin1String(row.name));
        ASSERT_TRUE(w);
        EXPECT_STREQ(w->metaObject()->className(), row.className);
        EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(row.parent));
        EXPECT_EQ(w->geometry(), row.place);
        EXPECT_EQ(textOf(w), QLatin1String(row.text));
        EXPECT_EQ(w->toolTip(), QLatin1String(row.tip));
        EXPECT_EQ(w->accessibleName(), QLatin1String(row.accessible));
        EXPECT_EQ(w->isHidden(), row.state == OffHidden || row.state == Hidden);
        // Hidden markers have no enabled state to look at; everything else is off unless usable.
        if (row.state != Hidden) {
            EXPECT_EQ(w->isEnabledTo(w->parentWidget()), row.state == Usable);
        }
    }

    // Kinds that differ in more than their text.
    EXPECT_EQ(window.lblORVEL->font().pointSizeF(), 12.0);
    EXPECT_TRUE(window.frmTileSet->font().bold());
    EXPECT_EQ(window.txtTMH->maxLength(), 2);
    EXPECT_EQ(window.picTileSet->image().size(), QSize(32, 32));
    EXPECT_EQ(window.cmbPal->count(), 16);
    EXPECT_TRUE(window.shpGBAScreen[1]->dotted());
    EXPECT_EQ(window.shpTileSetHover->colour(), QColor(Qt::yellow));
    EXPECT_EQ(window.shpPal->borderWidth(), 2);
    EXPECT_EQ(window.HScrollOpacity->minimum(), 75);
    EXPECT_EQ(window.HScrollOpacity->maximum(), 205);
    EXPECT_EQ(window.HScrollOpacity->value(), 95);
}

TEST(Layout, EveryControlIsTheMemberItIsNamedFor)
{
    frmMain window;
    // A copied row would give two controls one name, or leave a member empty.
    QSet<QString> names;
    for (QObject *o : window.findChildren<QObject *>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QMenu *>(o))
            continue; // Qt's own parts; a menu shares its name with its entry in the bar
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
    EXPECT_EQ(window.findChild<QPushButton *>(QStringLiteral("cmdShiftTM3")), window.cmdShiftTM[3]);
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblHeight0")), window.lblHeight[0]);
    EXPECT_EQ(window.findChild<PictureBox *>(QStringLiteral("picMapHold1")), window.picMapHold[1]);
    EXPECT_EQ(window.findChild<QAction *>(QStringLiteral("mnuChangePal15")), window.mnuChangePal[15]);
    EXPECT_EQ(window.findChild<QMenu *>(QStringLiteral("mnuPresetSizes")), window.mnuPresetSizes);
}

TEST(Layout, MenuEntriesHaveTheirTextShortcutAndStartState)
{
    frmMain window;
    const struct {
        QAction *entry;
        const char *text;
        const char *shortcut;
        bool checkable, checked, enabled;
    } rows[] = {
        {window.mnuOpenTileMap->menuAction(), "&Open TileMap", "", false, false, false},
        {window.mnuOpenTMRaw, "From RAW file", "Ctrl+O", false, false, true},
        {window.mnuSaveTileMap, "&Save TileMap", "Ctrl+S", false, false, false},
        {window.mnuExit, "Exit", "Ctrl+X", false, false, true},
        {window.mnu4BPP, "4BPP", "", true, true, true},
        {window.mnu8BPP, "8BPP", "", true, false, true},
        {window.mnuPreset[5], "Emerald Title Screen", "", false, false, true},
        {window.mnuPresetClear, "Clear TileMap", "", true, false, true},
        {window.mnuShift[3], "Left", "", false, false, true},
        {window.mnuExtraTools->menuAction(), "E&xtra", "", false, false, false},
        {window.mnuChangePal[10], "Palette &A [11]", "", false, false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.entry->text(), QLatin1String(row.text));
        EXPECT_EQ(row.entry->shortcut(), QKeySequence(QLatin1String(row.shortcut)));
        EXPECT_EQ(row.entry->isCheckable(), row.checkable);
        EXPECT_EQ(row.entry->isChecked(), row.checked);
        EXPECT_EQ(row.entry->isEnabled(), row.enabled);
    }
    EXPECT_TRUE(window.mnuSepPreset->isSeparator());
    EXPECT_EQ(window.mnuPresetSizes->actions().size(), 8);
    EXPECT_EQ(window.mnuChangePals->actions().size(), 16);
}

TEST(Layout, ClickingTheCheckedModeLeavesItChecked)
{
    // A checkable entry would flip its own mark; the mode's marks are left to its handler.
    frmMain window;
    window.mnu4BPP->trigger();
    EXPECT_TRUE(window.mnu4BPP->isChecked());
    EXPECT_FALSE(window.mnu8BPP->isChecked());
}

} // namespace
