// The window as the layout tables build it: a few controls of every kind with their names,
// places, texts and start states, and the menu entries with theirs.
#include "app/frmMain.h"
#include "support/QtPrinters.h"
#include "support/window/Controls.h"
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

using testsupport::Control;

namespace {

// The casts are tried in turn and the first match supplies the text, so a check box or push button
// is read through QAbstractButton and a Panel through QGroupBox. A widget of none of these kinds
// gives an empty string, which is what the table expects for scroll bars, picture boxes, markers
// and the tab strip.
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
    // The last item depends on the whole list having been filled: for cmbPal it is "Pal F [16]",
    // the sixteenth entry. In an empty list the index is -1, for which itemText gives an empty
    // string.
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->itemText(list->count() - 1); // the last item
    return QString();
}

// How a control starts: Usable is shown and enabled, Off is shown but disabled, OffHidden is both
// hidden and disabled. Hidden checks the hiding alone and leaves the enabled state unasked.
enum State { Usable, Off, OffHidden, Hidden };

// Looks each row's control up by object name and compares it with the row, then checks properties
// the table has no column for. The rows hold start values, so they need a window on which nothing
// has been clicked or loaded yet.
TEST(Layout, ControlsOfEveryKindHaveTheirPlaceTextAndStartState)
{
    frmMain window;
    const struct {
        const char *name;
        const char *className;
        const char *parent;
        // Position and size relative to the parent widget, as geometry() reports them. The outline
        // shpGBAScreen1 therefore starts at -1, -1 in picPalMap and measures 242 by 162, one pixel
        // more on each side than a 240 by 160 area.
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
        // The assertion ends the whole test when a name is not found, because the lines below
        // dereference the pointer; the rows after it then go unchecked.
        ASSERT_TRUE(w);
        // The meta-object gives the exact class, so a subclass with its own Q_OBJECT would not
        // pass for its base. The names are C strings, hence the comparison by content and not by
        // address.
        EXPECT_STREQ(w->metaObject()->className(), row.className);
        EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(row.parent));
        EXPECT_EQ(w->geometry(), row.place);
        EXPECT_EQ(textOf(w), QLatin1String(row.text));
        EXPECT_EQ(w->toolTip(), QLatin1String(row.tip));
        EXPECT_EQ(w->accessibleName(), QLatin1String(row.accessible));
        // isHidden() reads the control's own state, not whether it can be seen on screen.
        // picMapHold1 is expected as not hidden although its parent frmPalMap is.
        EXPECT_EQ(w->isHidden(), row.state == OffHidden || row.state == Hidden);
        // Hidden markers have no enabled state to look at; everything else is off unless usable.
        if (row.state != Hidden) {
            // Asking only up to the parent leaves out what a disabled ancestor imposes. With
            // isEnabled(), picMapHold1 would count as off, since frmPalMap is disabled, and its
            // row says Usable.
            EXPECT_EQ(w->isEnabledTo(w->parentWidget()), row.state == Usable);
        }
    }

    // Kinds that differ in more than their text.
    EXPECT_EQ(Control<QLabel>(window, "lblORVEL")->font().pointSizeF(), 12.0);
    EXPECT_TRUE(Control<Panel>(window, "frmTileSet")->font().bold());
    EXPECT_EQ(Control<QLineEdit>(window, "txtTMH")->maxLength(), 2);
    EXPECT_EQ(Control<PictureBox>(window, "picTileSet")->image().size(), QSize(32, 32));
    // Together with the last item checked in the table, the count pins both ends of the list:
    // sixteen entries, the final one being "Pal F [16]".
    EXPECT_EQ(Control<QComboBox>(window, "cmbPal")->count(), 16);
    EXPECT_TRUE(Control<RectMarker>(window, "shpGBAScreen1")->dotted());
    EXPECT_EQ(Control<RectMarker>(window, "shpTileSetHover")->colour(), QColor(Qt::yellow));
    EXPECT_EQ(Control<RectMarker>(window, "shpPal")->borderWidth(), 2);
    EXPECT_EQ(Control<QScrollBar>(window, "HScrollOpacity")->minimum(), 75);
    EXPECT_EQ(Control<QScrollBar>(window, "HScrollOpacity")->maximum(), 205);
    // A scroll bar keeps its value within its range, so with a minimum of 75 an unset value would
    // read 75. Reading 95 shows that the start value was really applied.
    EXPECT_EQ(Control<QScrollBar>(window, "HScrollOpacity")->value(), 95);
}

// Checks names first for uniqueness, then for complete index runs, then for the order within each
// run. Uniqueness matters to the other tests too: findChild returns a single match, so a second
// control of the same name would go unnoticed.
TEST(Layout, EveryControlIsTheMemberItIsNamedFor)
{
    frmMain window;
    // A copied row would give two controls one name, or leave a member empty.
    QSet<QString> names;
    // The search goes through all levels below the window and takes in QObjects of every kind, so
    // a menu entry and a widget may not share a name either.
    for (QObject *o : window.findChildren<QObject *>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QMenu *>(o))
            continue; // Qt's own parts; a menu shares its name with its entry in the bar
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
    // An element of an array member is named with its index: every index once, none past the end,
    const struct {
        const char *member;
        int size;
    } arrays[] = {{"lblWidth", 3},   {"lblHeight", 3}, {"picMapHold", 2}, {"shpGBAScreen", 2},
                  {"VMapScroll", 2}, {"HMapScroll", 2}, {"cmdShiftTM", 4}, {"mnuPreset", 6},
                  {"mnuShift", 4},   {"mnuChangePal", 16}};
    for (const auto &array : arrays) {
        SCOPED_TRACE(array.member);
        // Joins member and index without a separator, so "mnuPreset" and 5 give "mnuPreset5".
        const auto named = [&](int i) { return QLatin1String(array.member) + QString::number(i); };
        for (int i = 0; i < array.size; ++i)
            EXPECT_NE(window.findChild<QObject *>(named(i)), nullptr) << i;
        // The size itself is the first index past the end: with four shift buttons, cmdShiftTM0 to
        // cmdShiftTM3 must exist and cmdShiftTM4 must not.
        EXPECT_EQ(window.findChild<QObject *>(named(array.size)), nullptr);
    }
    // and the elements are named in the order of their indexes: the shift buttons by direction,
    const char *const shifts[] = {"U", "D", "R", "L"};
    // The right button comes before the left one, so index 2 reads "R" and index 3 "L". Swapping
    // two names would still pass the index check above, but not this one.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Control<QPushButton>(window, QStringLiteral("cmdShiftTM%1").arg(i))->text(),
                  QLatin1String(shifts[i]));
    // the size labels from the typed size over the steps to the selection's steppers,
    const auto parentOf = [&](const QString &name) {
        // Gives the immediate parent only, so a control moved into a nested container fails even
        // if it stays within the same panel.
        return Control<QWidget>(window, name)->parentWidget()->objectName();
    };
    // Position i names the parent of both lblWidth and lblHeight with that index; lblWidth2, for
    // example, belongs in picChangeSelSize.
    const char *const labelAreas[] = {"picEnterSize", "picChangeSize", "picChangeSelSize"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parentOf(QStringLiteral("lblWidth%1").arg(i)), QLatin1String(labelAreas[i]));
        EXPECT_EQ(parentOf(QStringLiteral("lblHeight%1").arg(i)), QLatin1String(labelAreas[i]));
    }
    // the map view's holder, screen outline and scroll bars before the palette map's,
    const char *const views[] = {"picTileMap", "picPalMap"};
    const char *const panels[] = {"frmTileMap", "frmPalMap"};
    // Index 0 stands for the map view and 1 for the palette map. The outline is a child of the
    // picture itself, while the holder and the two scroll bars are children of the panel around
    // it.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(parentOf(QStringLiteral("picMapHold%1").arg(i)), QLatin1String(panels[i]));
        EXPECT_EQ(parentOf(QStringLiteral("shpGBAScreen%1").arg(i)), QLatin1String(views[i]));
        EXPECT_EQ(parentOf(QStringLiteral("VMapScroll%1").arg(i)), QLatin1String(panels[i]));
        EXPECT_EQ(parentOf(QStringLiteral("HMapScroll%1").arg(i)), QLatin1String(panels[i]));
    }
    // and the menu entries as their menus list them; a menu is named as its entry in the bar.
    const auto entryNames = [&](const char *menu) {
        // actions() returns the entries in menu order, so comparing whole lists catches a missing,
        // added or moved entry at once. Separators are listed too and need their names.
        QStringList listed;
        for (const QAction *entry : Control<QMenu>(window, menu)->actions())
            listed << entry->objectName();
        return listed;
    };
    QStringList palettes;
    for (int i = 0; i < 16; ++i)
        palettes << QStringLiteral("mnuChangePal%1").arg(i);
    EXPECT_EQ(entryNames("mnuChangePals"), palettes);
    EXPECT_EQ(entryNames("mnuShiftOptions"),
              (QStringList{"mnuShift0", "mnuShift1", "mnuShift2", "mnuShift3"}));
    EXPECT_EQ(entryNames("mnuPresetSizes"),
              (QStringList{"mnuPreset0", "mnuPreset1", "mnuPreset2", "mnuPreset3", "mnuPreset4", "mnuPreset5",
                           "mnuSepPreset", "mnuPresetClear"}));
    // The menu and its action in the bar are two objects with one name, which is why the
    // uniqueness loop passes over QMenu objects.
    EXPECT_EQ(Control<QMenu>(window, "mnuPresetSizes")->menuAction()->objectName(),
              QLatin1String("mnuPresetSizes"));
}

// Compares the entries' properties as they stand in a new window. Submenus are looked up as QMenu
// and read through menuAction(), since the action carries their text and enabled state.
TEST(Layout, MenuEntriesHaveTheirTextShortcutAndStartState)
{
    frmMain window;
    const struct {
        QAction *entry;
        const char *text;
        const char *shortcut;
        bool checkable, checked, enabled;
    } rows[] = {
        {Control<QMenu>(window, "mnuOpenTileMap")->menuAction(), "&Open TileMap", "", false, false, false},
        {Control<QAction>(window, "mnuOpenTMRaw"), "From RAW file", "Ctrl+O", false, false, true},
        {Control<QAction>(window, "mnuSaveTileMap"), "&Save TileMap", "Ctrl+S", false, false, false},
        {Control<QAction>(window, "mnuExit"), "Exit", "Ctrl+X", false, false, true},
        {Control<QAction>(window, "mnu4BPP"), "4BPP", "", true, true, true},
        {Control<QAction>(window, "mnu8BPP"), "8BPP", "", true, false, true},
        {Control<QAction>(window, "mnuPreset5"), "Emerald Title Screen", "", false, false, true},
        {Control<QAction>(window, "mnuPresetClear"), "Clear TileMap", "", true, false, true},
        {Control<QAction>(window, "mnuShift3"), "Left", "", false, false, true},
        {Control<QMenu>(window, "mnuExtraTools")->menuAction(), "E&xtra", "", false, false, false},
        {Control<QAction>(window, "mnuChangePal10"), "Palette &A [11]", "", false, false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        // The text is compared with its ampersands, which mark the mnemonic letter, so moving one
        // to another letter fails here.
        EXPECT_EQ(row.entry->text(), QLatin1String(row.text));
        // An empty string makes an empty key sequence, so rows with "" require that the entry has
        // no shortcut.
        EXPECT_EQ(row.entry->shortcut(), QKeySequence(QLatin1String(row.shortcut)));
        EXPECT_EQ(row.entry->isCheckable(), row.checkable);
        EXPECT_EQ(row.entry->isChecked(), row.checked);
        EXPECT_EQ(row.entry->isEnabled(), row.enabled);
    }
    EXPECT_TRUE(Control<QAction>(window, "mnuSepPreset")->isSeparator());
    // Six presets, the separator and the clear entry make eight; the separator counts as an
    // action.
    EXPECT_EQ(Control<QMenu>(window, "mnuPresetSizes")->actions().size(), 8);
    EXPECT_EQ(Control<QMenu>(window, "mnuChangePals")->actions().size(), 16);
}

TEST(Layout, ClickingTheCheckedModeLeavesItChecked)
{
    // A checkable entry would flip its own mark; the mode's marks are left to its handler.
    frmMain window;
    // trigger() first flips a checkable action and then emits its signal, so 4BPP, checked at the
    // start, is already unchecked when a handler runs. The mark has to be set again for the next
    // check to hold, and 8BPP must not take it over.
    Control<QAction>(window, "mnu4BPP")->trigger();
    EXPECT_TRUE(Control<QAction>(window, "mnu4BPP")->isChecked());
    EXPECT_FALSE(Control<QAction>(window, "mnu8BPP")->isChecked());
}

} // namespace
