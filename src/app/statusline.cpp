// View > Status Line: a bar under the client area reading the map cell under the pointer (its
// entry, tile, flips and palette) and the map views' zoom. Showing it makes the window taller by
// the bar; nothing above it moves.
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/MapEntry.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>
#include <QStatusBar>

void frmMain::connectStatusLine()
{
    staStatusBar = new QStatusBar(this);
    staStatusBar->setObjectName(QStringLiteral("staStatusBar"));
    lblStatusLine = new QLabel(staStatusBar);
    lblStatusLine->setObjectName(QStringLiteral("lblStatusLine"));
    lblStatusLine->setAccessibleName(QStringLiteral("Status line"));
    staStatusBar->addWidget(lblStatusLine, 1);
    staStatusBar->hide();
    setStatusBar(staStatusBar);
    updateStatusLine();
    connect(mnuStatusLine, &QAction::toggled, this, [this](bool on) { showStatusLine(on, true); });
    if (settings_.statusLine()) {
        // Without the blocker the toggled connection above would run too and write back the
        // setting just read; the direct call shows the bar without saving.
        const QSignalBlocker quiet(mnuStatusLine);
        mnuStatusLine->setChecked(true);
        showStatusLine(true, false);
    }
}

void frmMain::showStatusLine(bool shown, bool keep)
{
    if (keep)
        settings_.setStatusLine(shown);
    // Equal to "already as asked": with shown true and the bar not hidden, true differs from
    // false. isHidden() is used since isVisible() stays false until the window itself is up.
    if (staStatusBar->isHidden() != shown)
        return;
    // Taken before the bar appears, because the layout may then take the bar's height from the
    // client area.
    const QSize clientSize = client->size();
    staStatusBar->setVisible(shown);
    applyLeastWindowSize();
    resizeForClient(clientSize);
    if (QLayout *frame = layout())
        frame->activate();
}

void frmMain::hoverStatusCell(std::optional<QPoint> cell)
{
    if (cell == statusCell_)
        return;
    statusCell_ = cell;
    updateStatusLine();
}

void frmMain::updateStatusLine()
{
    if (!lblStatusLine)
        return;
    const QString zoom = StatusZoomText(mapZoom());
    // The remembered cell can lie outside a map that has shrunk since the hover; this test keeps
    // the index below within the map.
    const bool onMap = statusCell_ && statusCell_->x() >= 0 && statusCell_->y() >= 0
                    && statusCell_->x() < mapWidth() && statusCell_->y() < mapHeight();
    if (!onMap) {
        lblStatusLine->setText(zoom);
        return;
    }
    const int column = statusCell_->x();
    const int row = statusCell_->y();
    const ColourMode mode = colourMode();
    // Entries are counted row by row: on a map 30 wide, column 5 of row 2 is entry 2 * 30 + 5 =
    // 65.
    const unsigned entry = ReadEntry(state.mapData, std::size_t(row) * std::size_t(mapWidth()) + std::size_t(column), mode);
    lblStatusLine->setText(StatusCellText(mode, column, row, entry) + QStringLiteral("  ") + zoom);
}
