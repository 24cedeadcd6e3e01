// Builds the menu bar from one table: entries, access keys, shortcuts, check marks and start-up
// states, in menu order.
#include "app/WindowRows.h"
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/MapEntry.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace {
using windowrows::Member;

// The kind picks the branch in buildMenus: a Menu row makes a QMenu that later rows can name as
// their parent, an Entry row makes a plain action, and a Separator row ignores its texts.
enum MenuKind { Menu, Entry, Separator };

// Start-up flags, combined with |.
enum MenuStart {
    // Has no bit of its own, so it cannot be tested with &; a row is enabled whenever Off is
    // missing.
    On = 0,
    Off = 1,      // disabled until a tile set loads
    // May be joined with Checked: mnu4BPP has 2 | 4 = 6, so it starts with its mark and a click
    // leaves that mark alone.
    OwnCheck = 2, // checkable, but only its handler sets the mark: a click does not flip it
    Checked = 4,  // checkable and checked at start
    Check = 8,    // checkable, a click flipping the mark
};

// One row of the table. The order of the rows is the order in the menus, and a menu's row must
// stand before the rows that name it as parent.
struct MenuRow {
    Member target; // an array row fills one element per text, from target's index on
    MenuKind kind;
    // Compared as text with the names of the menus built so far, so a misspelt name compiles and
    // only stops the program in buildMenus.
    const char *parent; // object name of the menu it is in; nullptr: the menu bar
    int start;
    // An Entry or Menu row makes one item per text, so without texts it would make nothing; a
    // Separator row needs none.
    QStringList texts = {};
    // Given to every element of an array row alike, which would make the keys ambiguous; the array
    // rows therefore leave it out.
    const char *shortcut = ""; // several are separated by "; "
};

// One caption per palette in number order, so element i of mnuChangePal stands for palette i.
QStringList paletteCaptions()
{
    QStringList captions;
    for (int palette = 0; palette < kPaletteCount; ++palette)
        captions << PaletteMenuCaption(palette);
    return captions;
}

} // namespace

// The table names the window's members, which are private: it is a friend of frmMain.
struct windowrows::MenuTable {
    static std::vector<MenuRow> menuRows();
};

// Entries inside a menu that starts Off are mostly On themselves: the disabled menu already keeps
// them out of reach, and enabling that one menu opens them all. mnuOpenTMRaw in mnuOpenTileMap is
// such a case, and allowsOpening therefore asks both the menu and the entry.
std::vector<MenuRow> windowrows::MenuTable::menuRows()
{
    return {
        {MEMBER(mnuFile), Menu, nullptr, On, {"&File"}},
        {MEMBER(mnuOpenTileMap), Menu, "mnuFile", Off, {"&Open TileMap"}},
        {MEMBER(mnuOpenTMRaw), Entry, "mnuOpenTileMap", On, {"From RAW file"}, "Ctrl+O"},
        {MEMBER(mnuOpenTMRMP), Entry, "mnuOpenTileMap", On, {"From Sphere RMP file"}},
        {MEMBER(mnuSaveTileMap), Entry, "mnuFile", Off, {"&Save TileMap"}, "Ctrl+S"},
        {MEMBER(mnuScreenblockOrder), Entry, "mnuFile", OwnCheck, {"Screenblock Order"}},
        {MEMBER(mnuSep1), Separator, "mnuFile", On},
        {MEMBER(mnuOpenTileSet), Entry, "mnuFile", On, {"Open Tile&Set"}},
        {MEMBER(mnuImportPicture), Entry, "mnuFile", On, {"&Import Picture..."}},
        // The files themselves are put in before the separator as they are used.
        {MEMBER(mnuOpenRecent), Menu, "mnuFile", On, {"Open &Recent"}},
        {MEMBER(mnuSepRecent), Separator, "mnuOpenRecent", On},
        {MEMBER(mnuClearRecent), Entry, "mnuOpenRecent", On, {"Clear List"}},
        {MEMBER(mnuSep2), Separator, "mnuFile", On},
        {MEMBER(mnuExit), Entry, "mnuFile", On, {"Exit"}, "Ctrl+X"},

        {MEMBER(mnuEdit), Menu, nullptr, On, {"&Edit"}},
        {MEMBER(mnuUndo), Entry, "mnuEdit", Off, {"&Undo"}, "Ctrl+Z"},
        {MEMBER(mnuRedo), Entry, "mnuEdit", Off, {"&Redo"}, "Ctrl+Y; Ctrl+Shift+Z"},
        {MEMBER(mnuSepUndo), Separator, "mnuEdit", On},
        {MEMBER(mnuCut), Entry, "mnuEdit", Off, {"Cu&t"}, "Shift+Del"},
        {MEMBER(mnuCopy), Entry, "mnuEdit", Off, {"&Copy"}, "Ctrl+C"},
        {MEMBER(mnuPaste), Entry, "mnuEdit", Off, {"&Paste"}, "Ctrl+V"},
        {MEMBER(mnuDelete), Entry, "mnuEdit", Off, {"&Delete"}, "Del"},
        {MEMBER(mnuSelectAll), Entry, "mnuEdit", Off, {"Select &All"}, "Ctrl+A"},
        {MEMBER(mnuSelectNone), Entry, "mnuEdit", Off, {"Select &None"}, "Ctrl+Shift+A"},
        {MEMBER(mnuFlipH), Entry, "mnuEdit", Off, {"Flip &Horizontally"}, "X"},
        {MEMBER(mnuFlipV), Entry, "mnuEdit", Off, {"Flip &Vertically"}, "Y"},
        {MEMBER(mnuSepSelect), Separator, "mnuEdit", On},
        {MEMBER(mnuChangeMode), Menu, "mnuEdit", On, {"&Mode"}},
        {MEMBER(mnu4BPP), Entry, "mnuChangeMode", OwnCheck | Checked, {"4BPP"}},
        {MEMBER(mnu8BPP), Entry, "mnuChangeMode", OwnCheck, {"8BPP"}},
        {MEMBER(mnu8BPPText), Entry, "mnuChangeMode", OwnCheck, {"8BPP Text (16-bit entries)"}},
        {MEMBER(mnuChangeSize), Menu, "mnuEdit", Off, {"TileMap &Size"}},
        {MEMBER(mnuHMore), Entry, "mnuChangeSize", On, {"Increase Height"}},
        {MEMBER(mnuHLess), Entry, "mnuChangeSize", On, {"Decrease Height"}},
        {MEMBER(mnuSep3), Separator, "mnuChangeSize", On},
        {MEMBER(mnuWMore), Entry, "mnuChangeSize", On, {"Increase Width"}},
        {MEMBER(mnuWLess), Entry, "mnuChangeSize", On, {"Decrease Width"}},
        {MEMBER(mnuSep4), Separator, "mnuChangeSize", On},
        {MEMBER(mnuEnterSize), Entry, "mnuChangeSize", OwnCheck, {"&Enter Size"}},
        {MEMBER(mnuPresetSizes), Menu, "mnuChangeSize", On, {"&Preset Sizes"}},
        {MEMBER_AT(mnuPreset, 0), Entry, "mnuPresetSizes", On,
         {"FR/LG World Map", "FR/LG Title Screen", "R/S World Map", "R/S Title Screen",
          "Emerald World Map", "Emerald Title Screen"}},
        {MEMBER(mnuSepPreset), Separator, "mnuPresetSizes", On},
        {MEMBER(mnuPresetClear), Entry, "mnuPresetSizes", OwnCheck, {"Clear TileMap"}},
        {MEMBER(mnuShiftOptions), Menu, "mnuEdit", Off, {"&Shift TileMap"}},
        {MEMBER_AT(mnuShift, 0), Entry, "mnuShiftOptions", On, {"Up", "Down", "Right", "Left"}},
        {MEMBER(mnuExtraTools), Menu, "mnuEdit", Off, {"E&xtra"}},
        {MEMBER(mnuChangePals), Menu, "mnuExtraTools", On, {"Change All Palettes"}},
        {MEMBER_AT(mnuChangePal, 0), Entry, "mnuChangePals", On, paletteCaptions()},
        {MEMBER(mnuSepReload), Separator, "mnuEdit", On},
        {MEMBER(mnuReloadTileSet), Entry, "mnuEdit", Off, {"Reload TileSet"}, "F5"},
        {MEMBER(mnuTileSetWidth), Entry, "mnuEdit", Off, {"TileSet Width..."}},

        // The View menu: how the views are shown, never what the map holds.
        {MEMBER(mnuView), Menu, nullptr, On, {"&View"}},
        {MEMBER(mnuZoomIn), Entry, "mnuView", On, {"Zoom &In"}, "Ctrl+=; Ctrl++"},
        {MEMBER(mnuZoomOut), Entry, "mnuView", On, {"Zoom &Out"}, "Ctrl+-"},
        {MEMBER(mnuZoomActual), Entry, "mnuView", On, {"&Actual Size"}, "Ctrl+0"},
        {MEMBER(mnuSepZoom), Separator, "mnuView", On},
        {MEMBER(mnuTileSetZoomIn), Entry, "mnuView", On, {"TileSet Zoom In"}},
        {MEMBER(mnuTileSetZoomOut), Entry, "mnuView", On, {"TileSet Zoom Out"}},
        {MEMBER(mnuTileSetZoomActual), Entry, "mnuView", On, {"TileSet Actual Size"}},
        {MEMBER(mnuSepTileSetZoom), Separator, "mnuView", On},
        {MEMBER(mnuTileGrid), Entry, "mnuView", Check, {"Tile &Grid"}, "Ctrl+G"},
        {MEMBER(mnuScreenblockLines), Entry, "mnuView", Check, {"Screen&block Lines"}},
        {MEMBER(mnuScreenOutline), Entry, "mnuView", Check, {"Scree&n Outline"}},
        {MEMBER(mnuSepStatusLine), Separator, "mnuView", On},
        {MEMBER(mnuStatusLine), Entry, "mnuView", Check, {"Status &Line"}},

        {MEMBER(mnuTools), Menu, nullptr, On, {"&Tools"}},
        {MEMBER(mnuToolPaint), Entry, "mnuTools", Checked, {"&Paint"}, "P"},
        {MEMBER(mnuToolSelect), Entry, "mnuTools", On, {"&Select"}, "S"},
        {MEMBER(mnuToolFloodFill), Entry, "mnuTools", On, {"&Flood Fill"}, "F"},
        {MEMBER(mnuToolRectangleFill), Entry, "mnuTools", On, {"&Rectangle Fill"}, "R"},

        {MEMBER(mnuPalette), Menu, nullptr, Off, {"&Palette"}},
        {MEMBER(mnuOpenPalette), Entry, "mnuPalette", On, {"Open Palette..."}, "Ctrl+Shift+O"},
        {MEMBER(mnuUseTileSetPalette), Entry, "mnuPalette", On, {"Use TileSet Palette"}},
        // The placed files are put in between the two separators as they are placed.
        {MEMBER(mnuSepPalette), Separator, "mnuPalette", On},
        {MEMBER(mnuSepPlaced), Separator, "mnuPalette", On},
        {MEMBER(mnuClearPalettes), Entry, "mnuPalette", On, {"Clear Palettes"}},
        {MEMBER(mnuRealColours), Entry, "mnuPalette", Check, {"Real Colours"}, "Ctrl+R"},

        {MEMBER(mnuHelp), Menu, nullptr, On, {"&Help"}},
        {MEMBER(mnuAbout), Entry, "mnuHelp", On, {"About"}},
    };
}

// Goes through the table once and stores each new menu or action in the window's member for it. It
// has to run before connectStatusLine, connectTools and connectRecentFiles, which use those
// members without checking them.
void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    // The menus made so far by object name, which is how a row finds its parent.
    QHash<QString, QMenu *> menus;
    for (const MenuRow &row : windowrows::MenuTable::menuRows()) {
        // Only a Menu row may have a null parent, and then goes into the menu bar; entries and
        // separators are added through the parent.
        QMenu *parent = row.parent ? menus.value(QLatin1String(row.parent)) : nullptr;
        // A mistake in the table ends the program at start-up, whether the parent's row comes too
        // late or its name is not in the table.
        if (row.parent && !parent)
            qFatal("menus: %s comes before its menu %s", row.target.name, row.parent);
        // A separator has no texts but still needs one pass. The four texts of mnuShift give i = 0
        // to 3, each stored in the element of that index.
        const qsizetype count = row.kind == Separator ? 1 : row.texts.size();
        for (qsizetype i = 0; i < count; ++i) {
            QAction *action = nullptr;
            if (row.kind == Menu) {
                QMenu *menu = parent ? parent->addMenu(row.texts[i]) : bar->addMenu(row.texts[i]);
                // Must come before the insert: a menu fresh from addMenu has no object name, and
                // the next line files it under that name.
                row.target.storeIn(*this, menu, int(i));
                menus.insert(menu->objectName(), menu);
                // A menu is enabled and disabled through the action that stands for it in its
                // parent, so the steps below treat it like any entry.
                action = menu->menuAction();
                action->setObjectName(menu->objectName());
            } else {
                action = row.kind == Separator ? parent->addSeparator() : parent->addAction(row.texts[i]);
                row.target.storeIn(*this, action, int(i));
            }
            // Holds separators and the actions of menus as well as plain entries, in table order.
            menuEntries_ << action;
            // PortableText reads the key names the same way on every system and in every language.
            // The text of mnuRedo splits into two sequences, Ctrl+Y and Ctrl+Shift+Z, and either
            // one triggers it.
            action->setShortcuts(QKeySequence::listFromString(QLatin1String(row.shortcut), QKeySequence::PortableText));
            action->setEnabled(!(row.start & Off));
            // The mask is 2 | 8 | 4 = 14, so rows with just On or Off stay without a mark. Only
            // the Checked bit sets it at start: mnu4BPP with 6 begins checked, mnu8BPP with 2 does
            // not.
            if (row.start & (OwnCheck | Check | Checked)) {
                action->setCheckable(true);
                action->setChecked(row.start & Checked);
            }
            // Qt flips the mark before it emits triggered and passes the new state, so setting the
            // opposite restores the old one: a click on an unmarked entry arrives as true and is
            // set back to false. Slots run in the order they were connected, so handlers connected
            // later already find the mark as it was before the click.
            if (row.start & OwnCheck)
                connect(action, &QAction::triggered, this, [action](bool checked) { action->setChecked(!checked); });
        }
    }
    // Measured last, because the size hint depends on the titles in the bar.
    menuBarHeight_ = bar->sizeHint().height();
}
