#pragma once
// The main window: every panel, control and menu entry, the state record, and the handlers of
// all subsystems. The handlers are defined in the subsystem folders (see each group below).
#include "app/EditorState.h"
#include "mapdata/ColourMode.h"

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

    // ---- mapview/dimensions.cpp: clearing the map and the size display ---------------------
    void ClearTileMap(ColourMode mode);
    void UpdateMapSizeDisplay();

    // ---- app/colourmode.cpp: switching between 4BPP and 8BPP ------------------------------------
    void connectColourMode();
    void mnu4BPP_Click();
    void mnu8BPP_Click();
    // target is 4 or 8; any other number does nothing.
    void SwitchColourMode(int target);
    // Leaves the editor without a tile set: the view empty, its scroll bars gone, controls off.
    void dropTileSet();
    // cmbPal, both flip boxes, "Flip tiles only", Change All Palettes and the Sphere import;
    // made unusable, the flip boxes are also cleared.
    void setFourBppControlsUsable(bool usable);

    // ---- mapview/shift.cpp: shifting the whole map by one cell ----------------------------------
    void connectShift();
    // direction is the control's index: 0 up, 1 down, 2 right, 3 left.
    void cmdShiftTM_Click(int direction);
    void mnuShift_Click(int direction);
    // The pick of the top-left cell that ends every shift, as a right press there picks.
    void pickAfterShift();

    // ---- mapdata/sphereimport.cpp: importing a Sphere map's first layer -----------------------
    void connectSphereImport();
    void mnuOpenTMRMP_Click();
    // The import of the file at path, as the menu command makes it once a file is chosen; for
    // 4BPP mode only (in 8BPP it does nothing). True when the layer became the map.
    bool importSphereMap(const QString &path);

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

    // Everything SetControlsEnabled sweeps, in creation order.
    QList<QWidget *> controls_;
    QList<QAction *> menuEntries_;
    // The fourteen it leaves alone.
    QList<QObject *> keptBySweep_;

    int menuBarHeight_ = 0;
};
