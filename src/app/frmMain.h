#pragma once
// The main window: every panel, control and menu entry, the state record, and the handlers of
// all subsystems. The handlers are defined in the subsystem folders (see each group below).
#include "app/EditorState.h"
#include "mapdata/ColourMode.h"
#include "mapdata/MapSize.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class Panel;
class PictureBox;
class RectMarker;
class ScrollBar;
class TabStrip;
class frmAbout;
enum class SizeStep;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Shows the window centred on the screen.
    void showCentred();

    EditorState state;

    // The mode is held by the check marks of the Mode menu.
    ColourMode colourMode() const;
    int bytesPerEntry() const { return BytesPerEntry(colourMode()); }
    // Map size in tiles: the map view's pixel size divided by 8.
    int mapWidth() const;
    int mapHeight() const;

    // ---- app/frmMain.cpp: start-up, enabling, ending, About -------------------------------
    void Form_Load();
    void SetControlsEnabled(bool enabled);
    void mnuExit_Click();
    void mnuAbout_Click();
    void picIcon_Click();
    void aboutClosed();
    // The client area's height for a mode: the bottom strip is 4BPP only.
    void setClientHeight(ColourMode mode);

    // ---- tileset/loadtileset.cpp: opening a tile set ----------------------------------------
    void mnuOpenTileSet_Click();

    // ---- tileset/tilesetview.cpp: the tile set view and the selection -----------------------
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
    // One step of the selection's width (dw) or height (dh): +1 or -1 within the limits.
    void stepSelectionSize(int dw, int dh);
    void chkFlipH_Click();
    void chkFlipV_Click();
    void chkFlipMulti_Click();
    void picSelected_Click();
    void tmrTileSet_Timer();
    // Keeps the selection inside the tile set and the map after either has become smaller.
    bool fitSelection(); // true when the size was reduced
    // The markers whose size follows the selection's: both tile set markers and the map's hover.
    std::array<QWidget *, 3> blockSizedMarkers() const;

    // ---- mapview/render.cpp: drawing the map ------------------------------------------------
    void RenderTileMap(ColourMode mode);
    void FlipPicture(PictureBox *view, int number, bool multiTile);

    // ---- mapview/paint.cpp: painting and picking ---------------------------------------------
    void picTileMap_MouseDown(int button, int shift, int x, int y);
    void picTileMap_MouseMove(int buttons, int shift, int x, int y);
    void picTileMap_MouseUp();
    void picMapHold_MouseMove(int index);
    void frmTileMap_MouseMove();
    void picTileMap_Resize();
    // The middle-button fill: paints the selection into every cell, one repaint at the end.
    void fillWholeMap();
    // The cell a map position names, clamped so the selection fits; false outside the map.
    bool mapCellAt(int &x, int &y, int &column, int &row) const;
    // What painting takes from the controls, read once per press or fill.
    struct BlockBrush {
        bool bpp4 = true;
        bool wholeH = false;           // block mirrored as a whole: tiles in reverse order
        bool wholeV = false;
        int baseTile = 0;              // the selection's top-left tile
        int tilesPerRow = 0;           // of the tile set
        std::uint16_t entryFlagBits = 0; // flips and palette of every painted 4BPP entry
    };
    BlockBrush currentBrush();
    // Writes the selection's pixels and entries at a cell; describePaintedBlock frames it with
    // caption and marker.
    void paintBlock(int column, int row);
    void stampBlock(const BlockBrush &brush, int column, int row);
    void fillWithOneTile(const BlockBrush &brush, int mapWidth, int mapHeight);
    void describePaintedBlock(int column, int row);
    // Takes a cell's tile, and in 4BPP its flips and palette, as the one-tile selection.
    void pickCell(int column, int row);

    // ---- mapview/dimensions.cpp: clearing, resizing and re-shaping the map, the size display --
    void ClearTileMap(ColourMode mode);
    // A new size in tiles: with the content kept (columns at the right, rows at the bottom), or
    // viewOnly, the same entries re-wrapped into a width x height that holds exactly as many.
    void ResizeTileMap(int width, int height, ColourMode mode, bool viewOnly);
    // Rebuilds the keep-ratio list from the buffer; selects its first size, or the size whose
    // width is the tag's width + widthOffset.
    void FillSizeList(bool selectFirst, int widthOffset);
    void cmbTMSize_Click(int index);
    void UpdateMapSizeDisplay();

    // ---- mapdata/rawmapfiles.cpp: opening and saving raw map files ---------------------------
    void mnuOpenTMRaw_Click();
    void mnuSaveTileMap_Click();
    // The open and the save without their dialogs; true when the map was read or written.
    bool openRawMap(const QString &path);
    bool saveTileMapTo(const QString &path);

    // ---- mapview/sizecontrols.cpp: size steps, typed sizes, Enter Size and presets ----------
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

    // ---- mapview/scrolling.cpp: scrolling both map views, the pulse of their markers --------
    void HMapScroll_Change(int index);
    void VMapScroll_Change(int index);
    void tmrMaps_Timer();

    // ---- Controls, with their documented names ------------------------------------------------
    QWidget *client = nullptr;

    Panel *frmTileSet = nullptr;
    PictureBox *picTSHold = nullptr;
    PictureBox *picTileSet = nullptr;
    RectMarker *shpTileSet = nullptr;
    RectMarker *shpTileSetHover = nullptr;
    ScrollBar *VTSScroll = nullptr;
    ScrollBar *HTSScroll = nullptr;

    Panel *frmBlockSettings = nullptr;
    QWidget *frpicBlockInfo = nullptr;
    QLabel *lblSelectedTile = nullptr;
    PictureBox *picBig = nullptr;
    QLabel *lblTileNr = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *chkFlipH = nullptr;
    QCheckBox *chkFlipV = nullptr;
    QLabel *lblPalette = nullptr;
    QComboBox *cmbPal = nullptr;

    Panel *frmInfo = nullptr;
    PictureBox *picIcon = nullptr;
    QLabel *lblORVEL = nullptr;
    QLabel *lblVersion = nullptr;

    Panel *frmTileSelection = nullptr;
    QWidget *picChangeSelSize = nullptr;
    std::array<QLabel *, 3> lblWidth{};
    std::array<QLabel *, 3> lblHeight{};
    QPushButton *cmdDecW = nullptr;
    QPushButton *cmdIncW = nullptr;
    QPushButton *cmdDecH = nullptr;
    QPushButton *cmdIncH = nullptr;
    QPushButton *cmdResetSel = nullptr;
    QCheckBox *chkFlipMulti = nullptr;

    Panel *frmTileMap = nullptr;
    std::array<PictureBox *, 2> picMapHold{};
    PictureBox *picTileMap = nullptr;
    std::array<RectMarker *, 2> shpGBAScreen{};
    RectMarker *shpTileMap = nullptr;
    RectMarker *shpTileMapHover = nullptr;
    std::array<ScrollBar *, 2> VMapScroll{};
    std::array<ScrollBar *, 2> HMapScroll{};

    Panel *frmPalMap = nullptr;
    PictureBox *picPalMap = nullptr;
    RectMarker *shpPalMap = nullptr;
    RectMarker *shpPalMapHover = nullptr;

    Panel *frmSize = nullptr;
    QWidget *frpicSize = nullptr;
    QWidget *picChangeSize = nullptr;
    QPushButton *cmdWLess = nullptr;
    QPushButton *cmdWMore = nullptr;
    QPushButton *cmdHLess = nullptr;
    QPushButton *cmdHMore = nullptr;
    QWidget *picEnterSize = nullptr;
    QLineEdit *txtTMW = nullptr;
    QLineEdit *txtTMH = nullptr;
    QLabel *lblShift = nullptr;
    std::array<QPushButton *, 4> cmdShiftTM{};
    QLabel *lblTMSize = nullptr;
    QComboBox *cmbTMSize = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cmbTMPresetSizes = nullptr;

    TabStrip *tabsMaps = nullptr;
    PictureBox *picPalHold = nullptr;
    PictureBox *picPalette = nullptr;
    RectMarker *shpPal = nullptr;
    QLabel *lblSelectedPal = nullptr;
    QScrollBar *HScrollOpacity = nullptr;

    PictureBox *picSelected = nullptr;

    QTimer *tmrTileSet = nullptr;
    QTimer *tmrMaps = nullptr;

    // The size list's tag: the map width before the latest size change.
    QString cmbTMSizeTag;

    // ---- Menus ----------------------------------------------------------------------------------
    QMenu *mnuFile = nullptr;
    QMenu *mnuOpenTileMap = nullptr;
    QAction *mnuOpenTMRaw = nullptr;
    QAction *mnuOpenTMRMP = nullptr;
    QAction *mnuSaveTileMap = nullptr;
    QAction *mnuSep1 = nullptr;
    QAction *mnuOpenTileSet = nullptr;
    QAction *mnuSep2 = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QMenu *mnuChangeMode = nullptr;
    QAction *mnu4BPP = nullptr;
    QAction *mnu8BPP = nullptr;
    QMenu *mnuChangeSize = nullptr;
    QAction *mnuHMore = nullptr;
    QAction *mnuHLess = nullptr;
    QAction *mnuSep3 = nullptr;
    QAction *mnuWMore = nullptr;
    QAction *mnuWLess = nullptr;
    QAction *mnuSep4 = nullptr;
    QAction *mnuEnterSize = nullptr;
    QMenu *mnuPresetSizes = nullptr;
    std::array<QAction *, 6> mnuPreset{};
    QAction *mnuSepPreset = nullptr;
    QAction *mnuPresetClear = nullptr;
    QMenu *mnuShiftOptions = nullptr;
    std::array<QAction *, 4> mnuShift{};
    QMenu *mnuExtraTools = nullptr;
    QMenu *mnuChangePals = nullptr;
    std::array<QAction *, 16> mnuChangePal{};
    QMenu *mnuHelp = nullptr;
    QAction *mnuAbout = nullptr;

    QPointer<frmAbout> aboutWindow;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // app/layout.cpp and app/menus.cpp: building the window.
    void buildControls();
    void buildMenus();
    void connectHandlers();

    // mapview/dimensions.cpp: the one way the map's bytes and size change together: the buffer,
    // the views' size, the selection kept within the map, and the redraw. False, with nothing
    // changed, when the bytes are not width x height entries of the current mode.
    bool applyMap(ByteBuffer bytes, MapSize size);
    void connectDimensions();
    // mapdata/rawmapfiles.cpp
    void connectRawMapFiles();
    // mapview/sizecontrols.cpp
    void connectSizeControls();
    void stepMapSize(SizeStep step);
    bool sizeBoxKeyPress(QLineEdit *box, int characterCode);
    // Applies the typed size; box is the one left or in which Enter was pressed.
    void applySizeBoxes(QLineEdit *box);
    void applyPreset(int preset);
    // A size box shows a side as the typing rules would leave it: more than 64 shows as 64.
    static void showSizeInBox(QLineEdit *box, int side);
    // mapview/scrolling.cpp
    void connectScrolling();
    void scrollMapViews(Qt::Orientation orientation, int index);

    // Everything SetControlsEnabled sweeps, in creation order.
    QList<QWidget *> controls_;
    QList<QAction *> menuEntries_;
    // The fourteen it leaves alone.
    QList<QObject *> keptBySweep_;

    int menuBarHeight_ = 0;
};
