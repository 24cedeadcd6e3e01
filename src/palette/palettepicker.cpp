// The palette picker: presses and drags on the strip of sixteen palettes, its marker and label
// kept in step with the palette list, and giving every entry of the map one palette.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/HexFunctions.h"
#include "mapdata/MapPalettes.h"
#include "mapview/MapRenderer.h"
#include "palette/PaletteStrip.h"
#include "widgets/MouseCodes.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

namespace {
// The marker's left edge lies one pixel right of its swatch's, so the holder shows it around the
// swatch: palette N has its marker at 8N + 1.
constexpr int kMarkerOffset = 1;
constexpr int kPaletteBitCount = 4;

bool onStrip(int x, int y)
{
    return x >= 0 && x < kPaletteStripWidth && y >= 0 && y < kPaletteStripHeight;
}
} // namespace

void frmMain::connectPalettePicker()
{
    connect(picPalette, &PictureBox::mouseDown, this, &frmMain::picPalette_MouseDown);
    connect(picPalette, &PictureBox::mouseMove, this, &frmMain::picPalette_MouseMove);
    connect(cmbPal, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) // clearing the list runs no handler
            cmbPal_Click();
    });
    for (int i = 0; i < kPaletteCount; ++i)
        connect(mnuChangePal[i], &QAction::triggered, this, [this, i] { mnuChangePal_Click(i); });
}

void frmMain::picPalette_MouseDown(int button, int /*shift*/, int x, int /*y*/)
{
    // Only the strip's own columns name a palette.
    if (x < 0 || x >= kPaletteStripWidth)
        return;
    pressPaletteStrip(button, x / kSwatchSize);
}

void frmMain::picPalette_MouseMove(int buttons, int /*shift*/, int x, int y)
{
    // Held buttons act on every swatch passed over: a middle drag changes all palettes each time.
    if (buttons != 0 && onStrip(x, y))
        pressPaletteStrip(buttons, x / kSwatchSize);
}

void frmMain::pressPaletteStrip(int buttons, int palette)
{
    if (buttons != kLeftButton && buttons != kMiddleButton)
        return;
    selectPalette(palette);
    if (buttons == kMiddleButton)
        changeAllPalettes(palette);
}

void frmMain::selectPalette(int palette)
{
    shpPal->move(kSwatchSize * palette + kMarkerOffset, shpPal->y());
    lblSelectedPal->setText(SelectedPaletteLabel(palette));
    cmbPal->setCurrentIndex(palette);
}

void frmMain::cmbPal_Click()
{
    const int palette = cmbPal->currentIndex();
    state.paletteBits = HexFunctions::LongToBin(palette).rightJustified(kPaletteBitCount, QLatin1Char('0'));
    selectPalette(palette);
    // The tile set view, and what is taken from it, shows the bank the list shows.
    if (drawsRealColours())
        showTileSetInListBank();
}

void frmMain::mnuChangePal_Click(int index)
{
    // The current palette stays: only the map's entries change.
    changeAllPalettes(index);
}

void frmMain::changeAllPalettes(int palette)
{
    const StepScope step(*this, MapAction::ChangeAllPalettes);
    if (!ChangeAllPalettes(state.mapData, colourMode(), palette))
        return;
    MsgBox(this, Messages::AllPalettesChanged(palette));
    // The map view shows no palettes but in the console's colours, where every cell changes.
    if (drawsRealColours()) {
        RenderMapImage(picTileMap->image(), state.mapData, colourMode(), state.tileSet,
                       picTileMap->backColor().rgb(), {}, realColourSources());
        picTileMap->update();
    }
    RenderPaletteMap();
}
