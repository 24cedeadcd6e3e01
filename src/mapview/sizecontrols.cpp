// Asking for a new map size: the "+" and "-" steps (buttons and menu), the typed size boxes and
// "Enter Size", and the preset sizes of known game screens with "Clear TileMap".
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapview/SizeControlRules.h"
#include "widgets/TextBoxEvents.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
MapAction SizeStepAction(SizeStep step)
{
    switch (step) {
    case SizeStep::WidthMore:
        return MapAction::IncreaseWidth;
    case SizeStep::WidthLess:
        return MapAction::DecreaseWidth;
    case SizeStep::HeightMore:
        return MapAction::IncreaseHeight;
    case SizeStep::HeightLess:
        break;
    }
    return MapAction::DecreaseHeight;
}
} // namespace

void frmMain::stepMapSize(SizeStep step)
{
    const std::optional<MapSize> size = SteppedSize({mapWidth(), mapHeight()}, step);
    if (!size)
        return; // past a limit: nothing happens, nothing is said
    const StepScope historyStep(*this, SizeStepAction(step));
    cmbTMSizeTag = QString::number(mapWidth());
    ResizeTileMap(size->width, size->height, colourMode(), false);
}

void frmMain::cmdWMore_Click()
{
    stepMapSize(SizeStep::WidthMore);
}

void frmMain::cmdWLess_Click()
{
    stepMapSize(SizeStep::WidthLess);
}

void frmMain::cmdHMore_Click()
{
    stepMapSize(SizeStep::HeightMore);
}

void frmMain::cmdHLess_Click()
{
    stepMapSize(SizeStep::HeightLess);
}

void frmMain::showSizeInBox(QLineEdit *box, int side)
{
    // The box holds two characters and would cut a longer number to its first two before the
    // typing cap could turn it into "64".
    const QString text = CapTypedSizeText(QString::number(side));
    // A box that shows the text as setText() leaves it (cursor at the end, nothing selected or
    // to undo) is left alone: setText() would lay the same text out again.
    if (box->text() == text && !box->isModified() && !box->hasSelectedText()
        && box->cursorPosition() == text.size() && !box->isUndoAvailable() && !box->isRedoAvailable())
        return;
    box->setText(text);
}

bool frmMain::sizeBoxKeyPress(QLineEdit *box, int characterCode)
{
    switch (ClassifySizeBoxKey(characterCode)) {
    case SizeBoxKey::Type:
        return true;
    case SizeBoxKey::Discard:
        return false;
    case SizeBoxKey::Apply:
        if (box == txtTMH)
            MsgBox(this, Messages::SizeEnteredInHeightBox());
        applySizeBoxes(box);
        return false;
    }
    return false;
}

bool frmMain::txtTMW_KeyPress(int characterCode)
{
    return sizeBoxKeyPress(txtTMW, characterCode);
}

bool frmMain::txtTMH_KeyPress(int characterCode)
{
    return sizeBoxKeyPress(txtTMH, characterCode);
}

void frmMain::txtTMW_Change()
{
    const QString capped = CapTypedSizeText(txtTMW->text());
    if (capped != txtTMW->text())
        txtTMW->setText(capped);
}

void frmMain::txtTMH_Change()
{
    const QString capped = CapTypedSizeText(txtTMH->text());
    if (capped != txtTMH->text())
        txtTMH->setText(capped);
}

void frmMain::txtTMW_LostFocus()
{
    applySizeBoxes(txtTMW);
}

void frmMain::txtTMH_LostFocus()
{
    applySizeBoxes(txtTMH);
}

void frmMain::applySizeBoxes(QLineEdit *box)
{
    box->setText(AppliedSizeText(box->text()));
    // The other box is read by the same rule, so an empty or small text there can never ask for
    // a map with no rows or columns.
    const int width = SizeTextValue(AppliedSizeText(txtTMW->text()));
    const int height = SizeTextValue(AppliedSizeText(txtTMH->text()));
    const StepScope step(*this, MapAction::EnterSize);
    cmbTMSizeTag = QString::number(mapWidth());
    ResizeTileMap(width, height, colourMode(), false);
}

void frmMain::mnuEnterSize_Click()
{
    // The menu leaves the check mark to this handler.
    const bool entering = !mnuEnterSize->isChecked();
    mnuEnterSize->setChecked(entering);
    if (entering) {
        showSizeInBox(txtTMW, mapWidth());
        showSizeInBox(txtTMH, mapHeight());
    }
    // Over the "+" and "-" panel while shown; hidden, the steps are seen again. Taking the boxes
    // away applies nothing.
    picEnterSize->setVisible(entering);
    picEnterSize->setEnabled(entering);
}

void frmMain::applyPreset(int preset)
{
    const MapSize size = PresetSize(preset);
    if (size.width == 0)
        return;
    // The resize and the clear that may follow it are one step.
    const StepScope step(*this, MapAction::PresetSize);
    cmbTMSizeTag = QString::number(mapWidth());
    ResizeTileMap(size.width, size.height, colourMode(), false);
    if (state.clearOnPreset)
        ClearTileMap(colourMode());
}

void frmMain::mnuPreset_Click(int index)
{
    applyPreset(index);
}

void frmMain::cmbTMPresetSizes_Click(int index)
{
    applyPreset(PresetForListItem(index)); // "Custom" is no preset and does nothing
}

void frmMain::mnuPresetClear_Click()
{
    const bool clear = !mnuPresetClear->isChecked();
    mnuPresetClear->setChecked(clear);
    state.clearOnPreset = clear;
}

void frmMain::connectSizeControls()
{
    connect(cmdWMore, &QPushButton::clicked, this, &frmMain::cmdWMore_Click);
    connect(cmdWLess, &QPushButton::clicked, this, &frmMain::cmdWLess_Click);
    connect(cmdHMore, &QPushButton::clicked, this, &frmMain::cmdHMore_Click);
    connect(cmdHLess, &QPushButton::clicked, this, &frmMain::cmdHLess_Click);
    connect(mnuWMore, &QAction::triggered, this, &frmMain::cmdWMore_Click);
    connect(mnuWLess, &QAction::triggered, this, &frmMain::cmdWLess_Click);
    connect(mnuHMore, &QAction::triggered, this, &frmMain::cmdHMore_Click);
    connect(mnuHLess, &QAction::triggered, this, &frmMain::cmdHLess_Click);

    new TextBoxEvents(
        txtTMW, [this](int code) { return txtTMW_KeyPress(code); }, [this] { txtTMW_LostFocus(); });
    new TextBoxEvents(
        txtTMH, [this](int code) { return txtTMH_KeyPress(code); }, [this] { txtTMH_LostFocus(); });
    connect(txtTMW, &QLineEdit::textChanged, this, &frmMain::txtTMW_Change);
    connect(txtTMH, &QLineEdit::textChanged, this, &frmMain::txtTMH_Change);

    connect(mnuEnterSize, &QAction::triggered, this, &frmMain::mnuEnterSize_Click);
    for (int i = 0; i < kPresetCount; ++i)
        connect(mnuPreset[std::size_t(i)], &QAction::triggered, this, [this, i] { mnuPreset_Click(i); });
    connect(cmbTMPresetSizes, &QComboBox::currentIndexChanged, this, &frmMain::cmbTMPresetSizes_Click);
    connect(mnuPresetClear, &QAction::triggered, this, &frmMain::mnuPresetClear_Click);
}
