#pragma once
// The main window: every panel, control and menu entry, the state record, and the handlers of
// all subsystems. The handlers are defined in the subsystem folders (see each group below).
//
// One block per subsystem, headed by the file that defines it: the subsystem's public handlers
// and named actions together with the private functions, controls, menu entries and data they
// use, so that a command is added in one place. A control or menu entry that several subsystems
// use lives with the one whose handler it has; those no code touches once built (labels, inner
// areas, submenus, separators) live with the tables of app/layout.cpp and app/menus.cpp, which
// build every control and menu entry and are the window's friends for that.
#include "app/EditorSettings.h"
#include "app/EditorState.h"
#include "app/FileKinds.h"
#include "app/MapHistory.h"
#include "editing/MapBlock.h"
#include "editing/MapCells.h"
#include "mapdata/ColourMode.h"
#include "mapdata/MapChange.h"
#include "mapdata/MapSize.h"
#include "mapview/BlockStamp.h"
#include "widgets/EnabledStates.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QHash>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QCheckBox;
class QFileSystemWatcher;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QPushButton;
class QScrollBar;
class QTimer;
class QUndoStack;
class Panel;
class PictureBox;
class RectMarker;
class ScrollBar;
class TabStrip;
class frmAbout;
struct CommandLine;
struct ImportRequest;
struct ImportResult;
struct PaletteRead;
class RealColourSources;
enum class SizeStep;
namespace windowrows {
struct LayoutTable;
struct MenuTable;
} // namespace windowrows

class frmMain : public QMainWindow {
    Q_OBJECT

    // ---- app/frmMain.cpp: start-up, enabling, ending, About -------------------------------
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Shows the window where it was last time, or centred on the screen.
    void showCentred();

    EditorState state;

    // The record's mode and the map's size in tiles; the Mode menu's marks and the map views
    // only show them.
    ColourMode colourMode() const { return state.colourMode; }
    int bytesPerEntry() const { return BytesPerEntry(colourMode()); }
    MapSize mapSize() const { return state.mapSize; }
    int mapWidth() const { return state.mapSize.width; }
    int mapHeight() const { return state.mapSize.height; }
    // How many screen pixels both map views show for each picture pixel: 1 to 8. The views'
    // pictures stay at 1x; only their drawing is scaled.
    int mapZoom() const { return mapZoom_; }

    void Form_Load();
    void SetControlsEnabled(bool enabled);
    void mnuExit_Click();
    void mnuAbout_Click();
    void picIcon_Click();
    void aboutClosed();
    // Opens About, centred on the window, which stays disabled until About closes and then has
    // every control and menu entry usable as before; nothing happens while About is open.
    void showAbout();
    static constexpr int kClientWidth = 441;
    static constexpr int kClientHeight4bpp = 491;
    static constexpr int kClientHeight8bpp = 472; // without the strip of palettes and opacity
    // Both selection markers pulse at this interval.
    static constexpr int kMarkerPulseMs = 500;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // How SetControlsEnabled treats what it does not simply sweep.
    enum class Enabling {
        Swept,          // on and off with the rest
        LeftAlone,      // always usable, or enabled by its own subsystem
        ModeOnly,       // left alone by a sweep off; by a sweep on, on where the mode has its use
        SweptModeOnly,  // swept like the rest, but kept off where the mode has no use for it
        SweptUndo,      // swept, and kept off while there is no step to undo
        SweptRedo,      // swept, and kept off while there is no step to redo
        SweptTileData,  // swept, and kept off while the tile set is not tile data
        SweptSelection, // swept, and kept off without selected cells (and where usableIn says)
        SweptPaste,     // swept, and kept off while the clipboard holds no block
    };
    struct EnablingRule {
        Enabling kind = Enabling::Swept;
        // For the two mode rules: whether the mode has what the control is for.
        bool (*usableIn)(ColourMode) = nullptr;
    };
    EnablingRule enablingOf(const QObject *item) const;
    void connectShell();

    bool controlsEnabled_ = false;

    // Everything SetControlsEnabled sweeps, in creation order.
    QList<QWidget *> controls_;
    QList<QAction *> menuEntries_;

    int menuBarHeight_ = 0;

    QWidget *client = nullptr;
    PictureBox *picIcon = nullptr;
    QLabel *lblVersion = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuAbout = nullptr;

    QPointer<frmAbout> aboutWindow;
    // What was usable when About opened, given back exactly when it closes.
    std::optional<EnabledStates> enabledBeforeAbout_;
    int mapZoom_ = 1;

    // ---- app/layout.cpp: building the controls; the labels and areas nothing else touches ------
private:
    friend struct windowrows::LayoutTable;
    void buildControls();

    QWidget *frpicBlockInfo = nullptr;
    QLabel *lblSelectedTile = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblPalette = nullptr;

    Panel *frmInfo = nullptr;
    QLabel *lblORVEL = nullptr;

    Panel *frmTileSelection = nullptr;
    QWidget *picChangeSelSize = nullptr;
    std::array<QLabel *, 3> lblWidth{};
    std::array<QLabel *, 3> lblHeight{};

    std::array<RectMarker *, 2> shpGBAScreen{};

    QWidget *frpicSize = nullptr;
    QWidget *picChangeSize = nullptr;
    QLabel *lblShift = nullptr;
    QLabel *lblTMSize = nullptr;
    QLabel *Label2 = nullptr;

    PictureBox *picPalHold = nullptr;

    // ---- app/menus.cpp: building the menus; the submenus and separators nothing else touches ---
private:
    friend struct windowrows::MenuTable;
    void buildMenus();

    QAction *mnuSep1 = nullptr;
    QAction *mnuSep2 = nullptr;
    QAction *mnuSepUndo = nullptr;
    QMenu *mnuChangeSize = nullptr;
    QAction *mnuSep3 = nullptr;
    QAction *mnuSep4 = nullptr;
    QMenu *mnuPresetSizes = nullptr;
    QAction *mnuSepPreset = nullptr;
    QMenu *mnuShiftOptions = nullptr;
    QMenu *mnuExtraTools = nullptr;
    QAction *mnuSepReload = nullptr;
    QMenu *mnuHelp = nullptr;

    // ---- tileset/loadtileset.cpp: opening a tile set ----------------------------------------
public:
    void mnuOpenTileSet_Click();
    // Open TileSet without its dialog: the save offer, then the load of path. True when loaded.
    bool openTileSet(const QString &path);

private:
    void connectTileSetLoading();
    // The question before a new tile set replaces the map; false when the user stopped there.
    bool offerSaveBeforeNewTileSet();
    // The load of Open TileSet from its path on: the checks, the picture, the cleared map. The
    // path is a copy: it may be the state's own, which a refusal clears.
    bool loadTileSet(QString path);
    void fitTileSetScrollBars();
    // The record's tile set becomes tiles, and the tile set view shows it.
    void showTileSet(TileSet tiles);
    // No tile set: the record and the view hold an empty picture of that size.
    void clearTileSet(QSize size);

    QAction *mnuOpenTileSet = nullptr;

    // ---- import/importpicture.cpp: File > Import Picture... -----------------------------------
public:
    // Open TileSet's save offer, the picture chosen, then the dialog; once it has written the
    // files, the tile set and the map are loaded from them.
    void mnuImportPicture_Click();

private:
    void connectPictureImport();
    // The import of the picture chosen: a file that is no picture to import is refused with a
    // message, else the dialog runs; true when its files were written and loaded.
    bool importPicture(const QString &picture);
    // The files the dialog wrote become the editor's: the tile set in the import's mode, taken
    // without the mode switch's question; the palette at bank 0 with Real Colours on; the map at
    // the picture's size, in the screenblock order written, as a fresh history that counts it as
    // saved. False when the tile set written could not be loaded, which says why.
    bool loadImportedFiles(const ImportRequest &request, const ImportResult &result);

    QAction *mnuImportPicture = nullptr;

    // ---- tileset/tiledatawidth.cpp: console tile data laid out in rows -----------------------
public:
    // Lays the tiles of tile data out in rows of the width the user chooses; the map and its
    // history stay, the selection goes to tile 0. Only tile data has a width to choose.
    void mnuTileSetWidth_Click();

private:
    void connectTileDataWidth();
    // The question of how many tiles a row, offering that width; the width chosen (1 to 64), or
    // nothing when cancelled.
    std::optional<int> askTileDataWidth(int offered);
    // The same before the tile data at path loads, offering the width it was last laid out in,
    // else the last one chosen, else 16.
    std::optional<int> askTileDataWidth(const QString &path);

    QAction *mnuTileSetWidth = nullptr;

    // ---- tileset/tilesetview.cpp: the tile set view and the selection -----------------------
public:
    void picTileSet_MouseDown(int button, int shift, int x, int y);
    void picTileSet_MouseMove(int buttons, int shift, int x, int y);
    void picTileSet_MouseUp();
    void hideTileSetHover();
    void VTSScroll_Change();
    void HTSScroll_Change();
    void cmdIncW_Click();
    void cmdIncH_Click();
    void cmdDecW_Click();
    void cmdDecH_Click();
    void cmdResetSel_Click();
    void chkFlipH_Click();
    void chkFlipV_Click();
    void chkFlipMulti_Click();
    void picSelected_Click();
    void tmrTileSet_Timer();
    // Takes the block of the selection's size whose top-left tile is (column, row), moved left
    // and up as far as it must to fit, as a left press on that tile does: buffer (mirrored as
    // the boxes say), caption, tile number, preview, marker. False when (column, row) lies
    // outside the tile set; nothing changes then.
    bool selectBlockAt(int column, int row);
    // The middle button: with 16-bit entries takes the tile at (column, row) alone and paints it
    // into every map cell; in 8BPP only selects, as the left button.
    void fillMapWithTileAt(int column, int row);
    // "Default": one tile, the top-left tile of the block selected so far.
    void resetSelectionSize();

private:
    void connectTileSetView();
    // The tile a position in the view names, moved left and up so the selection fits; false
    // outside the view.
    bool tileSetCellAt(int x, int y, int &column, int &row) const;
    // What a press or a drag with these buttons does at a tile: left selects, middle fills.
    void takeBlockWith(int buttons, int column, int row);
    // The top-left tile of the block selected now, as its marker frames it.
    QPoint selectedBlockCell() const;
    // Takes the selected block again, at the current size and mirroring.
    void retakeSelection();
    // The selection buffer and the preview get the pixels of the block whose top-left tile is
    // (column, row), as the tile set view shows it, mirrored as the boxes say.
    void takeSelectionPixels(int column, int row);
    // The end of a press on the tile set: the marker shows and pulses again.
    void showSelectionMarker();
    // Shows the selection buffer's first tile enlarged.
    void refreshPreview();
    // One step of the selection's width (dw) or height (dh): +1 or -1 within the limits.
    void stepSelectionSize(int dw, int dh);
    // Keeps the selection inside the tile set and the map after either has become smaller.
    bool fitSelection(); // true when the size was reduced
    // The markers whose size follows the selection's: both tile set markers and the map's hover.
    std::array<QWidget *, 3> blockSizedMarkers() const;
    // Gives those markers and the selection buffer the selection's size.
    void showSelectionSize();
    // More than one tile: mirroring then concerns the block, not a single tile.
    bool selectionIsBlock() const;

    Panel *frmTileSet = nullptr;
    PictureBox *picTSHold = nullptr;
    PictureBox *picTileSet = nullptr;
    RectMarker *shpTileSet = nullptr;
    RectMarker *shpTileSetHover = nullptr;
    ScrollBar *VTSScroll = nullptr;
    ScrollBar *HTSScroll = nullptr;

    PictureBox *picBig = nullptr;
    QLabel *lblTileNr = nullptr;
    QCheckBox *chkFlipH = nullptr;
    QCheckBox *chkFlipV = nullptr;

    QPushButton *cmdDecW = nullptr;
    QPushButton *cmdIncW = nullptr;
    QPushButton *cmdDecH = nullptr;
    QPushButton *cmdIncH = nullptr;
    QPushButton *cmdResetSel = nullptr;
    QCheckBox *chkFlipMulti = nullptr;

    PictureBox *picSelected = nullptr;

    QTimer *tmrTileSet = nullptr;

    // ---- mapview/render.cpp: drawing the map ------------------------------------------------
public:
    void RenderTileMap(ColourMode mode);
    void FlipPicture(PictureBox *view, int number, bool multiTile);

private:
    // The render's question about tiles the tile set lacks, asked of a map being opened before
    // it takes the place of the one shown. Yes gives those entries tile 0, as the render would;
    // false when the user keeps the map shown. Nothing is asked of a map the render would draw
    // without a question.
    bool acceptTilesOfNewMap(ByteBuffer &bytes);

    // ---- mapview/paint.cpp: painting and picking ---------------------------------------------
public:
    void picTileMap_MouseDown(int button, int shift, int x, int y);
    void picTileMap_MouseMove(int buttons, int shift, int x, int y);
    void picTileMap_MouseUp();
    void picMapHold_MouseMove(int index);
    void frmTileMap_MouseMove();
    void picTileMap_Resize();
    // A left press on cell (column, row): paints the selection there, moved left and up as far
    // as it must to fit the map, and frames it with caption and marker.
    void paintBlockAt(int column, int row);
    // A right press on cell (column, row), fitted the same way: the cell's tile becomes the
    // one-tile selection, and its flips (16-bit entries) and palette (4BPP) go into the Block
    // Settings.
    void pickCellAt(int column, int row);
    // The middle-button fill: paints the one-tile selection into every cell, one repaint at the
    // end.
    void fillWholeMap();

private:
    void connectMapView();
    // The cell a map position names, moved left and up so the selection fits; false outside the
    // map.
    bool mapCellAt(int x, int y, int &column, int &row) const;
    // What a press or a drag with these buttons does at a cell: left paints, right picks.
    void pressMapCell(int buttons, int column, int row);
    // Every press on the map hides the selection marker and stops its pulse until the release.
    void holdMapMarker();
    // What painting takes from the controls, read once per press or fill.
    BlockBrush currentBrush();
    void describePaintedBlock(int column, int row);
    // Selects tile number tile of the tile set alone, as picking a cell does.
    void selectPickedTile(int tile);

    Panel *frmTileMap = nullptr;
    std::array<PictureBox *, 2> picMapHold{};
    PictureBox *picTileMap = nullptr;
    RectMarker *shpTileMap = nullptr;
    RectMarker *shpTileMapHover = nullptr;

    // ---- mapview/mapsize.cpp: clearing, resizing and re-shaping the map, the size display --
public:
    void ClearTileMap(ColourMode mode);
    // A new size in tiles: with the content kept (columns at the right, rows at the bottom), or
    // viewOnly, the same entries re-wrapped into a width x height that holds exactly as many.
    void ResizeTileMap(int width, int height, ColourMode mode, bool viewOnly);
    // Rebuilds the keep-ratio list from the buffer; selects its first size, or the size whose
    // width is the tag's width + widthOffset.
    void FillSizeList(bool selectFirst, int widthOffset);
    void cmbTMSize_Click(int index);
    void UpdateMapSizeDisplay();

    // The size list's tag: the map width before the latest size change.
    QString cmbTMSizeTag;

private:
    // The one way the map's bytes and size change together: the buffer,
    // the views' size, the selection kept within the map, and the redraw. False, with nothing
    // changed, when the bytes are not width x height entries of the current mode.
    bool applyMap(ByteBuffer bytes, MapSize size);
    // Gives the map view the record's size in cells.
    void showMapViewSize();
    void connectDimensions();

    Panel *frmSize = nullptr;
    QComboBox *cmbTMSize = nullptr;

    // ---- mapdata/rawmapfiles.cpp: opening and saving raw map files ---------------------------
public:
    void mnuOpenTMRaw_Click();
    void mnuSaveTileMap_Click();
    // The open and the save without their dialogs; true when the map was read or written.
    bool openRawMap(const QString &path);
    bool saveTileMapTo(const QString &path);

private:
    void connectRawMapFiles();
    // Where the cell markers of both map views stand. A map being opened moves them to the first
    // cell; one the user turns down puts them back.
    struct CellMarkerPlaces {
        QPoint tileMap;
        QPoint paletteMap;
    };
    CellMarkerPlaces moveCellMarkersToFirstCell();
    void putCellMarkersBack(const CellMarkerPlaces &places);

    QMenu *mnuOpenTileMap = nullptr;
    QAction *mnuOpenTMRaw = nullptr;
    QAction *mnuSaveTileMap = nullptr;

    // ---- mapdata/screenblocks.cpp: the raw files' screenblock order -------------------------
public:
    void mnuScreenblockOrder_Click();
    // Whether a raw file of a map of this size is laid out in screenblocks: the option ticked,
    // 16-bit entries and a size of more than one block.
    bool storesInScreenblocks(MapSize size) const;

private:
    // The option as it was last left, and its handler.
    void connectScreenblockOrder();
    // The option ticked or cleared, and remembered for the next run.
    void keepScreenblockOrder(bool chosen);
    // The option ticked or cleared for this run alone.
    void showScreenblockOrder(bool chosen);

    QAction *mnuScreenblockOrder = nullptr;

    // ---- mapview/sizecontrols.cpp: size steps, typed sizes, Enter Size and presets ----------
public:
    void cmdWMore_Click();
    void cmdWLess_Click();
    void cmdHMore_Click();
    void cmdHLess_Click();
    // A key typed into a size box, by character code; false when the key is swallowed.
    bool txtTMW_KeyPress(int characterCode);
    bool txtTMH_KeyPress(int characterCode);
    void txtTMW_Change();
    void txtTMH_Change();
    void txtTMW_LostFocus();
    void txtTMH_LostFocus();
    void mnuEnterSize_Click();
    void mnuPreset_Click(int index);
    void cmbTMPresetSizes_Click(int index);
    void mnuPresetClear_Click();

private:
    void connectSizeControls();
    void stepMapSize(SizeStep step);
    bool sizeBoxKeyPress(QLineEdit *box, int characterCode);
    // Applies the typed size; box is the one left or in which Enter was pressed.
    void applySizeBoxes(QLineEdit *box);
    void applyPreset(int preset);
    // A size box shows a side as the typing rules would leave it: more than 64 shows as 64.
    static void showSizeInBox(QLineEdit *box, int side);

    QPushButton *cmdWLess = nullptr;
    QPushButton *cmdWMore = nullptr;
    QPushButton *cmdHLess = nullptr;
    QPushButton *cmdHMore = nullptr;
    QWidget *picEnterSize = nullptr;
    QLineEdit *txtTMW = nullptr;
    QLineEdit *txtTMH = nullptr;
    QComboBox *cmbTMPresetSizes = nullptr;

    QAction *mnuHMore = nullptr;
    QAction *mnuHLess = nullptr;
    QAction *mnuWMore = nullptr;
    QAction *mnuWLess = nullptr;
    QAction *mnuEnterSize = nullptr;
    std::array<QAction *, 6> mnuPreset{};
    QAction *mnuPresetClear = nullptr;

    // ---- mapview/scrolling.cpp: scrolling both map views, the pulse of their markers --------
public:
    void HMapScroll_Change(int index);
    void VMapScroll_Change(int index);
    void tmrMaps_Timer();

private:
    void connectScrolling();
    void scrollMapViews(Qt::Orientation orientation, int index);

    std::array<ScrollBar *, 2> VMapScroll{};
    std::array<ScrollBar *, 2> HMapScroll{};

    QTimer *tmrMaps = nullptr;

    // ---- palette/palettepicker.cpp: the palette strip, the palette list, all palettes at once --
public:
    void picPalette_MouseDown(int button, int shift, int x, int y);
    void picPalette_MouseMove(int buttons, int shift, int x, int y);
    void cmbPal_Click();
    void mnuChangePal_Click(int index);
    // Makes palette (0..15) the current one: the strip's marker and label move to it and the
    // palette list selects it, running its handler when that changes the list.
    void selectPalette(int palette);
    // Gives every entry of the map the palette, says so and redraws the palette map. 8BPP entries
    // have no palette: nothing happens then.
    void changeAllPalettes(int palette);

private:
    void connectPalettePicker();
    // A press on the strip's swatch of palette with these buttons: left selects, middle selects
    // and gives the whole map that palette; anything else does nothing.
    void pressPaletteStrip(int buttons, int palette);

    QComboBox *cmbPal = nullptr;
    PictureBox *picPalette = nullptr;
    RectMarker *shpPal = nullptr;
    QLabel *lblSelectedPal = nullptr;

    QMenu *mnuChangePals = nullptr;
    std::array<QAction *, 16> mnuChangePal{};

    // ---- palette/palettemap.cpp: the palette map view, the tab strip and the opacity ---------
public:
    // Draws the whole palette map from the map view's pixels and the entries' palettes while its
    // tab is in front; behind the map view it is only marked to be drawn when next needed.
    void RenderPaletteMap();
    // The palette map's picture, drawn first when it was marked: what its tab would show.
    const QImage &paletteMapImage();
    void tabsMaps_TabPressed();
    void HScrollOpacity_Change();
    void picPalMap_MouseDown(int button, int shift, int x, int y);
    void picPalMap_MouseMove(int buttons, int shift, int x, int y);
    void picPalMap_MouseUp();
    void frmPalMap_MouseMove();

private:
    void connectPaletteMap();
    void drawPaletteMap();
    // The map view or the entries changed while the palette map was not drawn with them: it is
    // drawn in full when next shown or asked for.
    void markPaletteMapStale();
    void showPaletteMapTab();
    void showTileMapTab();
    // The palette map's marker and caption follow the cell pressed last.
    void describePressedPaletteCell(int column, int row);
    // Left: the current palette into the cell, which alone is redrawn. Right: the cell's palette
    // becomes the current one.
    void paintCellPalette(int column, int row);
    void takeCellPalette(int column, int row);

    Panel *frmBlockSettings = nullptr;

    Panel *frmPalMap = nullptr;
    PictureBox *picPalMap = nullptr;
    RectMarker *shpPalMap = nullptr;
    RectMarker *shpPalMapHover = nullptr;

    TabStrip *tabsMaps = nullptr;
    QScrollBar *HScrollOpacity = nullptr;

    // The palette map's picture does not show the map as it is: a draw was left for later, or
    // its view took a new size without its pixels.
    bool paletteMapStale_ = false;

    // ---- app/colourmode.cpp: switching between 4BPP, 8BPP and 8BPP Text ------------------------
public:
    void mnu4BPP_Click();
    void mnu8BPP_Click();
    void mnu8BPPText_Click();
    // target is 4 or 8; any other number does nothing.
    void SwitchColourMode(int target);
    // The switch to any of the three modes, with its questions.
    void switchToMode(ColourMode mode);

private:
    void connectColourMode();
    // The switch to mode as the Mode menu makes it, but without its questions: the tile set
    // loaded, if any, goes, as a tile set of the new mode follows at once.
    void switchToModeUnasked(ColourMode mode);
    // Leaves the editor without a tile set: the view empty, its scroll bars gone, controls off.
    void dropTileSet();
    // cmbPal, both flip boxes, "Flip tiles only", Change All Palettes and the Sphere import,
    // each usable where the mode has what it is for; flip boxes made unusable are also cleared.
    void setModeControlsUsable(ColourMode mode);

    QMenu *mnuChangeMode = nullptr;
    QAction *mnu4BPP = nullptr;
    QAction *mnu8BPP = nullptr;
    QAction *mnu8BPPText = nullptr;

    // ---- mapview/shift.cpp: shifting the whole map by one cell ----------------------------------
public:
    // direction is the control's index: 0 up, 1 down, 2 right, 3 left.
    void cmdShiftTM_Click(int direction);
    void mnuShift_Click(int direction);

private:
    void connectShift();

    std::array<QPushButton *, 4> cmdShiftTM{};
    std::array<QAction *, 4> mnuShift{};

    // ---- mapdata/sphereimport.cpp: importing a Sphere map's first layer -----------------------
public:
    void mnuOpenTMRMP_Click();
    // The import of the file at path, as the menu command makes it once a file is chosen; for
    // 4BPP mode only (in the other modes it does nothing). True when the layer became the map.
    bool importSphereMap(const QString &path);

private:
    void connectSphereImport();

    QAction *mnuOpenTMRMP = nullptr;

    // ---- app/openbypath.cpp: a file chosen without a dialog (recent, dropped, command line) ----
public:
    // Whether the command for that kind can run now: Open TileSet always, a raw map as
    // "&Open TileMap" allows, a Sphere map as "From Sphere RMP file" does too.
    bool allowsOpening(FileKind kind) const;
    // Runs the command for the kind with path already chosen; true when the file was opened.
    bool openFileOfKind(FileKind kind, const QString &path);

private:
    // Names a path that is not there in a message; true when it is there.
    bool sayIfMissing(const QString &path);
    // Says why the command for the kind cannot run now; true when it can.
    bool sayIfNotAllowed(FileKind kind, const QString &path);
    // The menu entries and menus whose enabling allowsOpening follows.
    QList<QAction *> entriesThatAllowOpening() const;
    // What the window does with each kind of file: the menu entry whose command opens one, the
    // menu it sits in where that menu can be disabled as a whole, and the command with the path
    // chosen. A new kind is one row here and one in the table of file kinds.
    struct KindCommand {
        FileKind kind;
        QAction *frmMain::*entry;
        QMenu *frmMain::*menu;
        bool (*open)(frmMain &window, const QString &path);
    };
    static std::span<const KindCommand> kindCommands();
    static const KindCommand *commandFor(FileKind kind);

    // ---- app/startupfiles.cpp: the start with the program's arguments --------------------------
public:
    // Starts the editor as its arguments ask: in their mode and screenblock order, shown, then
    // with their tile set loaded and, only if that loaded, their map opened (a .rmp one as a
    // Sphere map, any other as a raw map) and shown at their size. Every file is opened as its
    // command opens a chosen one, with every question and message; a path that does not exist
    // is named in a message, and a map given alone is refused as needing a tile set.
    void startWith(const CommandLine &arguments);

private:
    void openStartupFiles(const CommandLine &arguments);
    // Selects size in the keep-ratio list, as a click in it does; false when the list lacks it.
    bool chooseListedSize(MapSize size);

    // ---- app/recentfiles.cpp: File > Open Recent ---------------------------------------------
public:
    // The entries of the list as the menu shows them, newest first (without "Clear List").
    QList<QAction *> recentFileEntries() const;
    void openRecentFile(int index);
    void mnuClearRecent_Click();

private:
    void connectRecentFiles();
    // A file opened or saved: first in the recent list, and its folder remembered.
    void noteFileUsed(FileKind kind, const QString &path);
    void rebuildRecentMenu();
    // Whether the entries show exactly these files already, as they would be made again.
    bool menuShowsRecentFiles(const QList<RecentFile> &files) const;
    void showRecentFilesInMenu(const QList<RecentFile> &files);
    void enableRecentEntries();
    QList<QAction *> recentEntries_;
    QList<FileKind> recentKinds_;

    QMenu *mnuOpenRecent = nullptr;
    QAction *mnuSepRecent = nullptr;
    QAction *mnuClearRecent = nullptr;

    // ---- app/dropfiles.cpp: files dropped on the window ---------------------------------------
public:
    // Tile sets first, then maps, each as if dropped alone; a kind not known or not allowed now
    // is refused with a message.
    void openDroppedFiles(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // ---- app/folders.cpp: the folder each kind of file was last used in, across runs ----------
public:
    QString dialogFolder(FileKind kind) const;
    void rememberFolderOf(FileKind kind, const QString &path);

private:
    // What the editor keeps across runs, one object for the window's life: the folders, the recent
    // files, the window's position and the screenblock order (app/folders.cpp, app/recentfiles.cpp,
    // app/windowposition.cpp, mapdata/screenblocks.cpp).
    EditorSettings settings_;

    // ---- app/opendialog.cpp: the open dialog of each kind of file ------------------------------
public:
    // The file chosen in the kind's open dialog, its folder remembered; empty when cancelled.
    QString chooseFileToOpen(FileKind kind);

    // ---- tileset/tilesetwatch.cpp: the tile set follows its file ------------------------------
public:
    void mnuReloadTileSet_Click();
    // Reads the tile set file again with the checks of Open TileSet and the map's own: the map
    // stays, both views are redrawn. A refused reload keeps the tile set and says why; one made
    // on a change of the file says the same reason only once in a row.
    bool reloadTileSet(bool byHand);
    // The watcher's signals wait for the file to be quiet this long.
    static constexpr int kTileSetQuietMs = 200;

private:
    void connectTileSetWatch();
    // Watches the file of the tile set loaded now, or nothing when none is.
    void followTileSetFile();
    // The file's signal: a change, or the end of its path, as a save by renaming gives.
    void tileSetFileChanged();
    // The folder's signal, for every file in it: only a change of the tile set's own counts.
    void tileSetFolderChanged();
    // Watches the path again when a save has taken it out of the watch.
    void watchTileSetPathAgain();
    // Size and time of change of the file as last read, to tell its changes from its folder's.
    QString tileSetStamp_;
    // Draws both map views again from the map and the tile set, nothing asked, nothing changed.
    void redrawMapViews();
    QString lastReloadRefusal_;

    QFileSystemWatcher *tileSetWatcher = nullptr;
    QTimer *tmrTileSetReload = nullptr;

    QAction *mnuReloadTileSet = nullptr;

    // ---- app/windowposition.cpp: where the window was, across runs ----------------------------
public:
    void rememberWindowPosition();
    // Moves the window to where it was, when that is on a screen now; false otherwise.
    bool restoreWindowPosition();

    // ---- app/tools.cpp: the map tools, what the left button does with each ------------------
public:
    enum class MapTool { Paint, Select, FloodFill, RectangleFill };
    MapTool currentTool() const { return tool_; }
    void chooseTool(MapTool tool);

private:
    void connectTools();
    // A left press, drag and release on the map view at view position (x, y); false when the
    // tool is Paint, which the painting handlers serve.
    bool toolPress(int shift, int x, int y);
    bool toolDrag(int x, int y);
    // Any movement over the map: a pasted block's preview follows it.
    void toolHover(int x, int y);
    bool toolRelease(int x, int y);
    // The cell under a view position, held inside the map; false when the map has no cells.
    bool heldMapCell(int x, int y, QPoint &cell) const;
    void floodFillFrom(QPoint cell, bool sameTile);
    void fillRectangle(QRect cells);
    // Draws the cells again in the map view after a command wrote them.
    void redrawMapCells(QRect cells);

    MapTool tool_ = MapTool::Paint;
    // The first cell of a rectangle being dragged out.
    std::optional<QPoint> rectangleStart_;

    QMenu *mnuTools = nullptr;
    QAction *mnuToolPaint = nullptr;
    QAction *mnuToolSelect = nullptr;
    QAction *mnuToolFloodFill = nullptr;
    QAction *mnuToolRectangleFill = nullptr;

    // ---- mapview/zoom.cpp: the View menu's zoom of both map views, their scroll ranges --------
public:
    void mnuZoomIn_Click();
    void mnuZoomOut_Click();
    void mnuZoomActual_Click();
    // Both map views at zoom (held within 1 to 8); the cell at the holders' top left stays there
    // where the new scroll range allows.
    void setMapZoom(int zoom);
    // The same about a pointed place: the cell under holder pixel at (the holders' own pixels)
    // stays under it where the new scroll range allows.
    void zoomMapAbout(int zoom, QPoint at);

private:
    void connectMapZoom();
    // The map views, their markers and scroll bars at zoom, showing topLeft (a cell) at the
    // holders' top left as far as the range allows.
    void showMapZoom(int zoom, QPoint topLeft);
    // The view's markers frame the same cells at the new zoom (map views and tile set view).
    static void rescaleMarkers(QWidget *view, int from, int to);
    // The cell the map holders show at their top left.
    QPoint mapTopLeftCell() const;
    void fitMapScrollBars();
    // Zoom In and Zoom Out off at their ends, Actual Size at 1x.
    void enableZoomEntries();
    // Where a marker framing width x height cells from (column, row) lies in the map views.
    QRect mapMarkerRect(int column, int row, int width = 1, int height = 1) const;

    QMenu *mnuView = nullptr;
    QAction *mnuZoomIn = nullptr;
    QAction *mnuZoomOut = nullptr;
    QAction *mnuZoomActual = nullptr;
    QAction *mnuSepZoom = nullptr;

    // ---- tileset/tilesetzoom.cpp: the zoom of the tile set view, alone ------------------------
public:
    // How many screen pixels the tile set view shows for each picture pixel: 1 to 8.
    int tileSetZoom() const { return tileSetZoom_; }
    void mnuTileSetZoomIn_Click();
    void mnuTileSetZoomOut_Click();
    void mnuTileSetZoomActual_Click();
    // As the map's: the top-left tile kept, or the tile under holder pixel at.
    void setTileSetZoom(int zoom);
    void zoomTileSetAbout(int zoom, QPoint at);

private:
    void connectTileSetZoom();
    void showTileSetZoom(int zoom, QPoint topLeft);
    QPoint tileSetTopLeftTile() const;
    void enableTileSetZoomEntries();
    // Where a marker framing width x height tiles from (column, row) lies in the tile set view.
    QRect tileSetMarkerRect(int column, int row, int width = 1, int height = 1) const;

    int tileSetZoom_ = 1;
    QAction *mnuTileSetZoomIn = nullptr;
    QAction *mnuTileSetZoomOut = nullptr;
    QAction *mnuTileSetZoomActual = nullptr;
    QAction *mnuSepTileSetZoom = nullptr;

    // ---- mapview/viewwheel.cpp: the wheel over the map views and the tile set view ------------
private:
    void connectViewWheel();
    // A turn of the wheel over view (a picture or its holder), at pos in its own screen pixels:
    // a tile a notch up or down, sideways with Shift; with Ctrl the zoom about the pointed cell.
    void mapViewWheel(QWidget *view, QPoint angle, int shift, QPoint pos);
    void tileSetViewWheel(QWidget *view, QPoint angle, int shift, QPoint pos);
    // Whole notches of a turn, the rest kept for the next turn (fine-grained wheels send less).
    QPoint wheelNotches(QPoint angle);
    QPoint wheelRest_;

    // ---- mapview/gridlines.cpp: Tile Grid, Screenblock Lines and Screen Outline -------------
public:
    void mnuTileGrid_Click();
    void mnuScreenblockLines_Click();
    void mnuScreenOutline_Click();

private:
    void connectGridLines();
    // Both map views show the lines and the outline the entries are ticked for.
    void showGridLines();

    QAction *mnuTileGrid = nullptr;
    QAction *mnuScreenblockLines = nullptr;
    QAction *mnuScreenOutline = nullptr;

    // ---- mapview/selection.cpp: the selected cells of the map ------------------------------
public:
    // The selected cells, empty when none are.
    QRect mapSelection() const { return mapSelection_; }
    // Selects the cells (held inside the map), framed in both map views; empty clears.
    void selectMapCells(QRect cells);
    void mnuSelectAll_Click();
    void mnuSelectNone_Click();
    // Escape: clears the selection.
    void cancelMapCommand();

private:
    void connectSelection();
    // A new map or size forgets the selection; one the history gives back keeps what still fits.
    void fitMapSelection();

    QRect mapSelection_;
    // The press cell of a selection being dragged out.
    std::optional<QPoint> selectionStart_;

    QAction *mnuSelectAll = nullptr;
    QAction *mnuSelectNone = nullptr;
    QAction *mnuSepSelect = nullptr;

    // ---- mapview/blockcommands.cpp: cut, copy, paste, delete and flip the selected cells ------
public:
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuDelete_Click();
    void mnuFlipH_Click();
    void mnuFlipV_Click();
    // Whether a block follows the pointer, to be placed by a left press.
    bool isPasting() const { return pastedBlock_.isValid(); }

private:
    void connectBlockCommands();
    // The block on the clipboard in either of its forms, empty when it holds neither.
    static MapBlock clipboardBlock();
    // Cut, Copy, Delete and the flips with a selection; Paste with a block to paste.
    bool editEntryUsable(const EnablingRule &rule) const;
    void updateEditEntries();
    // One command of the history on the selected cells.
    void editSelection(MapAction action, const std::function<MapEdit()> &command);
    // The pasted block's preview over both map views with its top-left at the hovered cell.
    void showPastePreview(QPoint cell);
    // A left press while pasting: the block goes in at the hovered cell, one step.
    void placePastedBlock(QPoint cell);
    void endPaste();
    // The tile set has new pixels or fewer tiles: a block that names a tile it no longer has is
    // not pasted (a later Paste says why); another is drawn again from the new tiles.
    void fitPasteToTileSet();
    // The pasted block drawn from the tile set, made when the paste starts or the tiles change.
    void drawPastePicture();
    // The cell where a block of the pasted size goes when the pointer is over cell.
    std::optional<QPoint> pastePlace(QPoint cell) const;
    // In Select, a drag from inside the selection moves its cells.
    bool startMove(QPoint cell);
    void dragMove(QPoint cell);
    void finishMove();
    void cancelMove();

    MapBlock pastedBlock_;
    QImage pastePicture_;
    // A move under way: where it began and the map as it was, to take it back on Escape.
    struct MoveUnderWay {
        QPoint from;
        QRect selection;
        ByteBuffer bytes;
        MapSize size;
        QRect at; // where the moved cells are now
    };
    // The map as the move found it again, the cells the move has written put back: those of the
    // selection as it began and where it is now.
    void restoreMoveStart();
    std::optional<MoveUnderWay> move_;

    QAction *mnuCut = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnuFlipH = nullptr;
    QAction *mnuFlipV = nullptr;

    // ---- app/history.cpp: undo and redo of the map's changes, closing with unsaved changes ----
public:
    void mnuUndo_Click();
    void mnuRedo_Click();
    // Forgets every step: the map as it stands starts the history and counts as saved.
    void clearHistory();
    // Forgets every step, but a map with unsaved changes keeps them unsaved.
    void forgetHistoryKeepingChanges();
    static constexpr int kHistorySteps = 100;

private:
    void connectHistory();
    // The user action that runs while one lives is one step of the history; scopes opened by the
    // procedures it calls add nothing.
    class StepScope {
    public:
        StepScope(frmMain &window, MapAction action) : window_(window) { window_.beginStep(action); }
        // A step that writes only these cells: only their bytes are kept and compared.
        StepScope(frmMain &window, MapAction action, QRect cells) : window_(window) { window_.beginStep(action, cells); }
        ~StepScope() { window_.endStep(); }
        StepScope(const StepScope &) = delete;
        StepScope &operator=(const StepScope &) = delete;

    private:
        frmMain &window_;
    };
    // A step under way: the map as it was when it began, and what the action says it did.
    struct OpenStep {
        MapAction action = MapAction::Paint;
        bool stroke = false;      // held open from press to release
        bool matchesFile = false; // a raw file holds the map the step ends with
        ByteBuffer bytes; // the whole map, unless only some cells are kept
        MapSize size;
        SizeListState list;
        MapChangeHints hints;
        std::optional<ChangedRanges> cellsKept; // the bytes of the only cells the step writes
    };
    void beginStep(MapAction action, std::optional<QRect> cells = std::nullopt);
    void endStep();
    // A press, drag and release is one step: it opens at the first change, unless a stroke of the
    // same action is open, and closes at the release.
    void continueStroke(MapAction action);
    void finishStroke();
    // Closes the open step, pushing it when it changed the map.
    void finishOpenStep();
    void noteResize(MapSize from, MapSize to);
    void noteShift(int direction);
    // The map is what a raw file holds (opened or saved): the history's clean state.
    void markMapSaved();
    SizeListState shownSizeList() const;
    SizeListState sizeListBeforeStep() const;
    void showSizeList(const SizeListState &list, bool rebuild);
    // Undo and redo: the record swapped with the map, the views and the size list redrawn.
    void swapHistoryStep(MapChange &change, SizeListState &list);
    void showRestoredMap(MapSize previous, const MapChange &change);
    void moveThroughHistory(bool forward);
    void updateHistoryEntries();
    // The closing question when the map has unsaved changes; true when the window may close.
    bool mayClose();
    std::optional<OpenStep> openStep_;
    int stepDepth_ = 0;
    // The size list's item before the change being handled: a choice in the list is a step that
    // begins after the list has already moved to the new item.
    int settledSizeIndex_ = -1;

    // One step per user action that changed the map; its clean state tells whether the map has
    // changes that no raw file holds.
    QUndoStack *mapHistory = nullptr;

    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;

    // ---- palette/palettemenu.cpp: the Palette menu, placing palette files, Real Colours ---------
public:
    void mnuOpenPalette_Click();
    void mnuUseTileSetPalette_Click();
    void mnuClearPalettes_Click();
    void mnuRealColours_Click(bool checked);
    // Places the palette file at path at the bank the palette list shows (bank 0 in the modes
    // without palettes), as Open Palette does with a chosen file, and turns Real Colours on. A
    // refused file is named in a message, with why, and changes nothing; false then.
    bool placePalette(const QString &path);
    // Takes the placed file at index (in placing order) away, as its menu entry does.
    void removePlacedPalette(int index);
    // The entries of the placed files as the menu shows them, in placing order.
    QList<QAction *> placedPaletteEntries() const;

private:
    void connectPaletteMenu();
    // The bank the palette list shows; 0 in the modes without palettes.
    int placingBank() const;
    // The colours of a placed file read again: the tile set's own table for its own path, which
    // any tile set kind may have, else the palette file.
    PaletteRead readPlacedPalette(const QString &path, int bank) const;
    // Tells why a file was refused.
    void sayPaletteRefused(const QString &path, const PaletteRead &read);
    // The placed files or the mark changed: the menu, the watch, the drawing, and what is kept.
    void palettesChanged();
    void rebuildPaletteMenu();
    // Each entry usable where it has its use, with a tip saying why where it has none.
    void enablePaletteEntries();

    QMenu *mnuPalette = nullptr;
    QAction *mnuOpenPalette = nullptr;
    QAction *mnuUseTileSetPalette = nullptr;
    QAction *mnuSepPalette = nullptr;
    QAction *mnuSepPlaced = nullptr;
    QAction *mnuClearPalettes = nullptr;
    QAction *mnuRealColours = nullptr;
    QList<QAction *> placedEntries_;

    // ---- palette/realcolours.cpp: the views in the console's colours ---------------------------
public:
    // Real Colours ticked, a tile set with colour numbers and a file placed: every view draws the
    // tile set in the placed palettes' colours.
    bool drawsRealColours() const;
    // The tile set as cells of the bank are drawn (swapped: the marker's checks of cells mirrored
    // one way): the tile set's own picture unless the views draw in real colours.
    const QImage &tileSetPictureFor(int bank, bool swapped = false);
    // What the map renderer draws real colours from, up to date; nullptr unless drawsRealColours.
    RealColourSources *realColourSources();

private:
    // The tile set view shows the bank the palette list shows; the selection, the preview and the
    // brush are taken from it again.
    void showTileSetInListBank();
    // The colours changed: the tile set view, the selection and both map views are drawn again.
    void redrawInNewColours();
    // The map's tip over cell (column, row): the banks its pixels lack colours of, if any.
    void showMapCellTip(int column, int row);

    std::unique_ptr<RealColourSources> realColours_;

    // ---- palette/palettekeeping.cpp: the palettes kept with their tile set, across runs --------
private:
    // The tile set just loaded takes the files kept for it and their mark; files gone or refused
    // by now are named in one message and left out.
    void restoreKeptPalettes();
    // What is placed now is kept for the tile set loaded.
    void keepPalettes();

    // ---- palette/palettewatch.cpp: the placed files follow their files --------------------------
public:
    // Reads the placed files again: by hand (Reload TileSet) every one, saying why for each one
    // refused; on a change of the files those whose file changed, a refusal said once in a row.
    // A refused file keeps its colours. True when any colours changed.
    bool reloadPalettes(bool byHand);

private:
    // Reads the files again as reloadPalettes says, without drawing; true when colours changed.
    bool rereadPalettes(bool byHand);
    void connectPaletteWatch();
    // Watches the placed files (and their folders) other than the tile set's own.
    void followPaletteFiles();
    void paletteFolderChanged();

    QFileSystemWatcher *paletteWatcher = nullptr;
    QTimer *tmrPaletteReload = nullptr;
    // Size and time of change of each file as last read.
    QHash<QString, QString> paletteStamps_;
    QHash<QString, QString> lastPaletteRefusals_;

    // ---- app/workspace.cpp: a window that grows from its least size -----------------------------
public:
    // The mode's own height for the client area (the bottom strip of palettes is 4BPP only) while
    // the window has its least size; a grown window keeps its height, at least the mode's.
    void setClientHeight(ColourMode mode);
    // The least client area of the mode: every control where the layout puts it.
    static QSize leastClientSize(ColourMode mode);

private:
    // How a control follows the client area as it grows past its least size.
    enum class Growth {
        MovesRight,     // with the right edge
        MovesDown,      // with the bottom edge
        MovesDownRight, // with the bottom right corner
        Widens,         // takes the extra width and height
        TallerAtRight,  // moves with the right edge and takes the extra height
        WiderAtBottom,  // moves with the bottom edge and takes the extra width
    };
    struct GrowingControl {
        QWidget *control;
        QRect least; // its place in the least client area
        Growth growth;
    };
    // Notes every growing control's place in the least client area; run once they are built.
    void connectWorkspace();
    // Places the growing controls for the client area's size now and refits the map's scroll bars.
    void followClientSize();
    // The least size of the whole window: client area, menu bar and status bar if shown.
    void applyLeastWindowSize();
    // The status bar's height while it shows; 0 while it is hidden.
    int statusBarHeight() const;
    // The window made the size that gives its client area clientSize, the menu bar above it and
    // the status bar, if shown, below.
    void resizeForClient(QSize clientSize);
    bool hasLeastSize() const;
    // The client area's size kept from the last run, if any (app/windowposition.cpp).
    void restoreWindowSize();

    std::vector<GrowingControl> growingControls_;
    // The mode whose least client height the layout follows now.
    ColourMode layoutMode_ = ColourMode::Bpp4;

    // ---- app/statusline.cpp: the status line under the client area -----------------------------
public:
    // Reads the hovered cell (none: only the zoom) and the zoom into the status line; the zoom
    // commands run it after every change.
    void updateStatusLine();

private:
    void connectStatusLine();
    // View > Status Line ticked or cleared: the window grows or shrinks by the bar, nothing in it
    // moves; kept for the next run when keep is set.
    void showStatusLine(bool shown, bool keep);
    // The map cell under the pointer, for the status line; none off the map.
    void hoverStatusCell(std::optional<QPoint> cell);

    QAction *mnuSepStatusLine = nullptr;
    QAction *mnuStatusLine = nullptr;
    QStatusBar *staStatusBar = nullptr;
    QLabel *lblStatusLine = nullptr;
    std::optional<QPoint> statusCell_;
};
