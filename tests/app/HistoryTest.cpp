// Undo and redo through the window: random runs of every kind of action (zooming and scrolling
// among them, which are never steps) undone to their start and redone to their end, a resize's removed columns brought back, one step per action, the Undo and
// Redo entries, and the question on closing with unsaved changes.
#include "app/HistoryWindow.h"
#include "editing/BlockClipboard.h"
#include "support/window/Controls.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <random>

using namespace testsupport;

namespace {

// Maps of 64 to 4096 entries that the raw open takes, as width x height.
const QSize kRawShapes[] = {{30, 20}, {32, 32}, {16, 16}, {64, 32}, {20, 12}, {8, 8}, {24, 40}};

class RandomRun : public HistoryTest {
protected:
    // ORVEL_HISTORY_SEED runs other sequences than the usual one, to hunt for faults.
    std::mt19937 random{unsigned(qEnvironmentVariableIntValue("ORVEL_HISTORY_SEED")) + 49u};

    int pick(int n) { return int(random() % unsigned(n)); }
    QPoint anyCell() { return {pick(w().mapWidth()), pick(w().mapHeight())}; }
    QPoint anyTile() { return {pick(Control<PictureBox>(w(), "picTileSet")->image().width() / 8),
                               pick(Control<PictureBox>(w(), "picTileSet")->image().height() / 8)}; }
    // A press and release at cell (c, r) of a view, at its zoom.
    void clickCell(const char *view, QPoint c)
    {
        PictureBox *picture = Control<PictureBox>(w(), view);
        Click(picture, cellIn(picture, c.x(), c.y()));
    }

    // One action of a user, chosen at random; none of them shows a box that is not answered.
    void randomAction()
    {
        const ColourMode mode = w().colourMode();
        const bool bpp4 = HasPalettes(mode);
        switch (pick(26)) {
        case 0: { // a block with flips and a palette, painted in a stroke
            clickCell("picTileSet", anyTile());
            for (int k = pick(3); k > 0; --k)
                ClickButton(pick(2) ? Control<QPushButton>(w(), "cmdIncW") : Control<QPushButton>(w(), "cmdIncH"));
            if (HasFlips(mode)) {
                Control<QCheckBox>(w(), "chkFlipH")->setChecked(pick(2));
                Control<QCheckBox>(w(), "chkFlipV")->setChecked(pick(2));
            }
            if (HasPalettes(mode))
                Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(pick(16));
            std::vector<QPoint> cells{anyCell()};
            for (int k = pick(4); k > 0; --k)
                cells.push_back(anyCell());
            stroke(Control<PictureBox>(w(), "picTileMap"), cells);
            ClickButton(Control<QPushButton>(w(), "cmdResetSel"));
            break;
        }
        case 1:
            fillWithTiles(pick(3) ? std::vector<QPoint>{anyTile()} : std::vector<QPoint>{anyTile(), anyTile()});
            break;
        case 2: // palettes painted on the palette map
            if (!bpp4)
                break;
            clickTab(2);
            Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(pick(16));
            stroke(Control<PictureBox>(w(), "picPalMap"), {anyCell(), anyCell()});
            if (pick(2))
                clickTab(1);
            break;
        case 3:
            if (bpp4)
                changeAllPalettes(pick(16));
            break;
        case 4:
            ClickButton(std::array{Control<QPushButton>(w(), "cmdWMore"),
                                   Control<QPushButton>(w(), "cmdWLess"),
                                   Control<QPushButton>(w(), "cmdHMore"),
                                   Control<QPushButton>(w(), "cmdHLess")}[std::size_t(pick(4))]);
            break;
        case 5:
            typeSize(8 + pick(57), 8 + pick(57));
            break;
        case 6:
            if (pick(2))
                Control<QAction>(w(), "mnuPresetClear")->trigger();
            Control<QAction>(w(), QStringLiteral("mnuPreset%1").arg(pick(6)))->trigger();
            break;
        case 7: {
            QComboBox *sizes = Control<QComboBox>(w(), "cmbTMSize");
            if (sizes->count() > 0)
                sizes->setCurrentIndex(pick(sizes->count()));
            break;
        }
        case 8: {
            const QSize shape = kRawShapes[pick(std::size(kRawShapes))];
            const int b = w().bytesPerEntry();
            openMap(MixedMap(shape.width() * shape.height(), b, b == 2 ? 1024 : 256, pick(1000)));
            break;
        }
        case 15: // the other order for raw files, the map read again in it or not
            toggleScreenblockOrder(std::array{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}[std::size_t(pick(3))]);
            break;
        case 9:
            Control<QAction>(w(), "mnuWMore")->trigger();
            break;
        case 10:
            if (bpp4)
                clickTab(1 + pick(2));
            break;
        case 11:
            ClickButton(Control<QPushButton>(w(), QStringLiteral("cmdShiftTM%1").arg(pick(4))));
            break;
        case 12:
            if (bpp4) {
                const int width = 1 + pick(40), height = 1 + pick(40);
                importSphere(width, height, MixedMap(width * height, 2, 1024, pick(1000)));
            }
            break;
        case 13:
            undo();
            break;
        case 16: { // a flood fill with a block, of like entries or (Shift) like tiles
            clickCell("picTileSet", anyTile());
            if (pick(2))
                ClickButton(Control<QPushButton>(w(), "cmdIncW"));
            Control<QAction>(w(), "mnuToolFloodFill")->trigger();
            const QPoint at = anyCell();
            QWidget *view = Control<PictureBox>(w(), "picTileMap");
            const Qt::KeyboardModifiers shift = pick(2) ? Qt::ShiftModifier : Qt::NoModifier;
            SendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, cellIn(view, at.x(), at.y()), shift);
            Release(view, cellIn(view, at.x(), at.y()));
            Control<QAction>(w(), "mnuToolPaint")->trigger();
            ClickButton(Control<QPushButton>(w(), "cmdResetSel"));
            break;
        }
        case 18: // cells selected, then cut, deleted or mirrored
            Control<QAction>(w(), "mnuToolSelect")->trigger();
            Control<QAction>(w(), "mnuSelectNone")->trigger(); // a drag inside one would move it
            stroke(Control<PictureBox>(w(), "picTileMap"), {anyCell(), anyCell()});
            Control<QAction>(w(), std::array{"mnuCut", "mnuDelete", "mnuFlipH", "mnuFlipV"}[std::size_t(pick(4))])
                ->trigger();
            Control<QAction>(w(), "mnuToolPaint")->trigger();
            break;
        case 19: { // cells copied and pasted elsewhere
            Control<QAction>(w(), "mnuToolSelect")->trigger();
            Control<QAction>(w(), "mnuSelectNone")->trigger(); // a drag inside one would move it
            stroke(Control<PictureBox>(w(), "picTileMap"), {anyCell(), anyCell()});
            Control<QAction>(w(), "mnuCopy")->trigger();
            {
                // With no cells selected (a press placed a block instead) the clipboard keeps
                // what it had, perhaps a block naming a tile too many.
                ScopedMsgResponder refused([](const MsgRequest &) { return MsgAnswer::Ok; });
                Control<QAction>(w(), "mnuPaste")->trigger();
            }
            const QPoint at = anyCell();
            PictureBox *view = Control<PictureBox>(w(), "picTileMap");
            Move(view, cellIn(view, at.x(), at.y()));
            Click(view, cellIn(view, at.x(), at.y()));
            Control<QAction>(w(), "mnuSelectNone")->trigger();
            if (pick(2))
                w().cancelMapCommand(); // else the next presses place it again, in any tool
            Control<QAction>(w(), "mnuToolPaint")->trigger();
            break;
        }
        case 21: // the selection alone: no step
            switch (pick(4)) {
            case 0:
                Control<QAction>(w(), "mnuSelectAll")->trigger();
                break;
            case 1:
                Control<QAction>(w(), "mnuSelectNone")->trigger();
                break;
            case 2:
                Control<QAction>(w(), "mnuToolSelect")->trigger();
                Control<QAction>(w(), "mnuSelectNone")->trigger();
                stroke(Control<PictureBox>(w(), "picTileMap"), {anyCell(), anyCell()});
                Control<QAction>(w(), "mnuToolPaint")->trigger();
                break;
            default:
                w().cancelMapCommand(); // Escape
                break;
            }
            break;
        case 22: // another program's block pasted at a few cells, in any tool
            pasteOtherProgramsBlock();
            break;
        case 23: // a move with another command, an undo, Escape or a new selection in the middle
            interruptedMove();
            break;
        case 24: // every cell cut, deleted or mirrored
            Control<QAction>(w(), "mnuSelectAll")->trigger();
            Control<QAction>(w(), std::array{"mnuCut", "mnuDelete", "mnuFlipH", "mnuFlipV"}[std::size_t(pick(4))])
                ->trigger();
            break;
        case 20: { // a selection moved by a drag from inside it
            Control<QAction>(w(), "mnuToolSelect")->trigger();
            Control<QAction>(w(), "mnuSelectNone")->trigger();
            const QPoint from = anyCell();
            stroke(Control<PictureBox>(w(), "picTileMap"), {from, anyCell()});
            stroke(Control<PictureBox>(w(), "picTileMap"), {from, anyCell(), anyCell()});
            Control<QAction>(w(), "mnuToolPaint")->trigger();
            break;
        }
        case 17: // a rectangle dragged out and filled, with one tile or a block
            clickCell("picTileSet", anyTile());
            for (int k = pick(3); k > 0; --k)
                ClickButton(pick(2) ? Control<QPushButton>(w(), "cmdIncW") : Control<QPushButton>(w(), "cmdIncH"));
            Control<QAction>(w(), "mnuToolRectangleFill")->trigger();
            stroke(Control<PictureBox>(w(), "picTileMap"), {anyCell(), anyCell()});
            Control<QAction>(w(), "mnuToolPaint")->trigger();
            ClickButton(Control<QPushButton>(w(), "cmdResetSel"));
            break;
        case 25: // either view zoomed or scrolled, by its entries or the wheel: never a step
            zoomOrScroll();
            break;
        default:
            redo();
            break;
        }
    }

    void zoomOrScroll()
    {
        const char *entries[] = {"mnuZoomIn", "mnuZoomOut", "mnuZoomActual",
                                 "mnuTileSetZoomIn", "mnuTileSetZoomOut", "mnuTileSetZoomActual"};
        const int choice = pick(int(std::size(entries)) + 2);
        if (choice < int(std::size(entries))) {
            Control<QAction>(w(), entries[choice])->trigger();
            return;
        }
        // The wheel over the map view, with Ctrl or without.
        PictureBox *view = Control<PictureBox>(w(), "picTileMap");
        const QPoint at = cellIn(view, anyCell().x(), anyCell().y());
        const Qt::KeyboardModifiers modifiers = choice == int(std::size(entries)) ? Qt::ControlModifier : Qt::NoModifier;
        QWheelEvent turn(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, pick(2) ? 120 : -120),
                         Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &turn);
    }

    QAction *anyTool()
    {
        return Control<QAction>(
            w(), std::array{"mnuToolPaint", "mnuToolSelect", "mnuToolFloodFill", "mnuToolRectangleFill"}[std::size_t(pick(4))]);
    }

    // A block of up to 6 x 6 entries of either size, as binary or as text, put on the clipboard as
    // another program would; now and then it names a tile the tile set lacks, and Paste refuses it.
    void pasteOtherProgramsBlock()
    {
        const int bytes = 1 + pick(2);
        MapBlock block{1 + pick(6), 1 + pick(6), bytes, {}};
        const int tiles = int(std::min<qint64>(w().state.tileSet.tileCount, bytes == 1 ? 256 : 1024));
        const bool beyond = pick(8) == 0 && tiles < (bytes == 1 ? 256 : 1024);
        for (int n = 0; n < block.width * block.height; ++n) {
            const int tile = beyond && n == 0 ? tiles : pick(tiles);
            if (bytes == 1) {
                block.bytes.push_back(std::uint8_t(tile));
            } else {
                const std::uint16_t e = EncodeMapEntry(tile, FlipCodeFor(pick(2), pick(2)), pick(16));
                block.bytes.push_back(std::uint8_t(e & 0xFF));
                block.bytes.push_back(std::uint8_t(e >> 8));
            }
        }
        auto *data = new QMimeData;
        if (pick(2))
            data->setData(QLatin1String(kMapBlockMimeType), WriteBlockBinary(block));
        else
            data->setText(WriteBlockText(block));
        QGuiApplication::clipboard()->setMimeData(data);
        {
            ScopedMsgResponder refused([&](const MsgRequest &r) {
                EXPECT_TRUE(beyond) << r.text.toStdString();
                return MsgAnswer::Ok;
            });
            Control<QAction>(w(), "mnuPaste")->trigger();
        }
        ASSERT_EQ(w().isPasting(), !beyond);
        QWidget *view = Control<PictureBox>(w(), "picTileMap");
        for (int k = 1 + pick(3); k > 0; --k) {
            anyTool()->trigger();
            const QPoint at = anyCell();
            Move(view, cellIn(view, at.x(), at.y()));
            Click(view, cellIn(view, at.x(), at.y()));
        }
        if (pick(2))
            w().cancelMapCommand();
        Control<QAction>(w(), "mnuToolPaint")->trigger();
    }

    // A selection dragged from its corner, something else done while the button is held, then
    // the drag goes on and ends.
    void interruptedMove()
    {
        QWidget *view = Control<PictureBox>(w(), "picTileMap");
        Control<QAction>(w(), "mnuToolSelect")->trigger();
        Control<QAction>(w(), "mnuSelectNone")->trigger();
        const QPoint from = anyCell();
        stroke(view, {from, anyCell()});
        Press(view, cellIn(view, from.x(), from.y()));
        QPoint to = anyCell();
        Move(view, cellIn(view, to.x(), to.y()), Qt::LeftButton);
        switch (pick(8)) {
        case 0:
            w().cancelMapCommand(); // Escape
            break;
        case 1:
            Control<QAction>(w(), "mnuSelectNone")->trigger();
            break;
        case 2:
            Control<QAction>(w(), "mnuSelectAll")->trigger();
            break;
        case 3:
            undo();
            break;
        case 4:
            redo();
            break;
        case 5:
            Control<QAction>(w(), "mnuDelete")->trigger();
            break;
        case 6:
            Control<QAction>(w(), pick(2) ? "mnuFlipH" : "mnuFlipV")->trigger();
            break;
        default: { // the clipboard's block, if it holds one; refused if it names a tile too many
            ScopedMsgResponder refused([](const MsgRequest &) { return MsgAnswer::Ok; });
            Control<QAction>(w(), "mnuPaste")->trigger();
            break;
        }
        }
        to = anyCell();
        Move(view, cellIn(view, to.x(), to.y()), Qt::LeftButton);
        Release(view, cellIn(view, to.x(), to.y()));
        Control<QAction>(w(), "mnuToolPaint")->trigger();
    }

    // The state at each index of the stack.
    std::vector<MapState> states;

    // The history starts here, empty.
    void startHistory()
    {
        ASSERT_EQ(history()->count(), 0);
        states = {mapState()};
    }

    // One action, checked: steps pushed on top of the steps up to the index (the oldest dropped
    // at the limit), each giving its state again when walked down to the state before the action
    // and up again, with the last of them perhaps undone already by the action; or an undo or
    // redo giving the state of its index again with the user's choices kept; or else nothing
    // changed.
    void act(const std::function<void()> &action, const std::string &what)
    {
        SCOPED_TRACE(what);
        const UserChoices choices = userChoices();
        const int index = history()->index();
        const std::vector<const QUndoCommand *> before = steps();
        action();
        ASSERT_TRUE(paletteMapIsCurrent());
        const std::vector<const QUndoCommand *> now = steps();
        if (now == before) {
            const int moved = history()->index() - index;
            ASSERT_LE(std::abs(moved), 1);
            if (moved != 0) {
                ASSERT_EQ(mapState(), states[std::size_t(history()->index())]);
                ASSERT_EQ(userChoices(), choices);
            } else {
                const MapState s = mapState();
                MapState &last = states[std::size_t(index)];
                ASSERT_EQ(s.bytes, last.bytes) << "the map changed without a step";
                ASSERT_EQ(s.size, last.size);
                ASSERT_EQ(s.mapPixels, last.mapPixels);
                // A size asked for that the map already has still sets the list's tag: the next
                // undo gives back the list as it is now.
                last = s;
            }
            return;
        }
        // The steps kept: those up to the index, less the oldest that the new ones pushed out.
        const auto oldest = now.empty() ? before.end() : std::find(before.begin(), before.end(), now.front());
        const std::size_t dropped = oldest == before.end() ? std::size_t(index) : std::size_t(oldest - before.begin());
        ASSERT_LE(dropped, std::size_t(index));
        const std::size_t kept = std::size_t(index) - dropped;
        ASSERT_LT(kept, now.size()) << "no step was pushed";
        ASSERT_TRUE(std::equal(now.begin(), now.begin() + std::ptrdiff_t(kept), before.begin() + std::ptrdiff_t(dropped)));
        states.resize(std::size_t(index) + 1);
        states.erase(states.begin(), states.begin() + std::ptrdiff_t(dropped));

        const int top = history()->count();
        const int at = history()->index();
        ASSERT_GE(at, int(kept));
        ASSERT_GE(at, top - 1) << "only the last new step may be undone by the action";
        const UserChoices chosen = userChoices();
        std::vector<MapState> walked(std::size_t(top) + 1);
        walked[std::size_t(at)] = mapState();
        for (int i = at; i > int(kept); --i) {
            undo();
            walked[std::size_t(i) - 1] = mapState();
        }
        ASSERT_EQ(walked[kept], states[kept]) << "the steps do not lead back to the state before";
        for (int i = int(kept); i < top; ++i) {
            redo();
            if (i + 1 <= at)
                ASSERT_EQ(mapState(), walked[std::size_t(i) + 1]);
            else
                walked[std::size_t(i) + 1] = mapState();
        }
        for (int i = top; i > at; --i)
            undo();
        ASSERT_EQ(history()->index(), at);
        ASSERT_EQ(mapState(), walked[std::size_t(at)]);
        ASSERT_EQ(userChoices(), chosen);
        states.insert(states.end(), walked.begin() + std::ptrdiff_t(kept) + 1, walked.end());
    }

    // Random actions, each checked; then everything undone to the start and redone to the end.
    void run(int actions)
    {
        for (int n = 0; n < actions; ++n) {
            act([this] { randomAction(); }, "action " + std::to_string(n));
            if (HasFatalFailure())
                return;
        }
        const int top = history()->count();
        const MapState end = states.back();
        while (history()->canRedo())
            redo();
        ASSERT_EQ(mapState(), states.back());
        while (history()->canUndo())
            undo();
        EXPECT_EQ(mapState(), states.front());
        EXPECT_TRUE(viewShowsBuffer());
        EXPECT_TRUE(paletteMapIsCurrent());
        for (int i = 0; i < top; ++i)
            redo();
        EXPECT_EQ(mapState(), end);
        EXPECT_TRUE(viewShowsBuffer());
        EXPECT_TRUE(paletteMapIsCurrent());
    }
};

TEST_F(RandomRun, EveryActionUndoneToTheStartAndRedoneToTheEndInBothModes)
{
    loadTileSet(32, 32);
    startHistory();
    act([&] { openMap(MixedMap(30 * 20, 2, 1024, 7)); }, "open");
    run(150);
    // Going on from there, past the limit: the oldest steps go, the rest still lead back exactly.
    run(150);

    // A switch clears the map and starts the history afresh: the steps before hold entries of
    // another size, or tiles the next tile set may lack.
    switchMode(Control<QAction>(w(), "mnu8BPP"));
    ASSERT_EQ(w().colourMode(), ColourMode::Bpp8);
    EXPECT_EQ(history()->count(), 0);
    EXPECT_TRUE(history()->isClean());
    loadTileSet(16, 16);
    startHistory();
    act([&] { openMap(MixedMap(30 * 20, 1, 256, 8)); }, "open");
    run(120);

    switchMode(Control<QAction>(w(), "mnu8BPPText"));
    ASSERT_EQ(w().colourMode(), ColourMode::Bpp8Text);
    EXPECT_EQ(history()->count(), 0);
    loadTileSet(32, 32);
    startHistory();
    act([&] { openMap(MixedMap(64 * 32, 2, 1024, 9)); }, "open");
    run(120);
}

TEST_F(HistoryTest, UndoingAResizeThatRemovedColumnsBringsThemBack)
{
    loadTileSet(32, 32);
    const ByteBuffer map = MixedMap(30 * 20, 2, 1024, 3);
    openMap(map);
    chooseSize(QStringLiteral("30x20"));
    const MapState opened = mapState();

    ClickButton(Control<QPushButton>(w(), "cmdWLess"));
    ClickButton(Control<QPushButton>(w(), "cmdWLess"));
    ClickButton(Control<QPushButton>(w(), "cmdHLess"));
    ASSERT_EQ(mapSize(), QSize(28, 19));
    // A resize keeps only what it removed: two columns of 20 entries, then a row of 28.
    const auto held = [&](int i) {
        return HeldBytes(static_cast<const MapHistoryStep *>(history()->command(i))->change());
    };
    EXPECT_EQ(held(2), 20u * 2);
    EXPECT_EQ(held(3), 20u * 2);
    EXPECT_EQ(held(4), 28u * 2);

    undo();
    undo();
    undo();
    EXPECT_EQ(mapState(), opened);
    EXPECT_TRUE(viewShowsBuffer());
    EXPECT_EQ(Control<Panel>(w(), "frmSize")->title(), QStringLiteral("TileMap (30x20)"));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentText(), QStringLiteral("30x20"));

    // A typed size that takes columns and rows at once, and one that adds them, both ways.
    typeSize(10, 9);
    typeSize(40, 30);
    undo();
    undo();
    EXPECT_EQ(mapState(), opened);
    redo();
    redo();
    EXPECT_EQ(mapSize(), QSize(40, 30));
    EXPECT_TRUE(viewShowsBuffer());
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 10; ++c)
            ASSERT_EQ(w().state.mapData[std::size_t(2 * (r * 40 + c))], map[std::size_t(2 * (r * 30 + c))]);
}

TEST_F(HistoryTest, EachUserActionIsOneStepNamedForIt)
{
    loadTileSet(32, 32);
    openMap(MixedMap(30 * 20, 2, 1024, 4));
    const struct {
        const char *undoText;
        std::function<void()> act;
        std::function<void()> setUp = [] {};
    } actions[] = {
        {"&Undo Paint", [&] { stroke(Control<PictureBox>(w(), "picTileMap"), {{1, 1}, {2, 1}, {3, 2}, {9, 9}}); }},
        {"&Undo Shift Left", [&] { ClickButton(Control<QPushButton>(w(), "cmdShiftTM3")); }},
        {"&Undo Shift Up", [&] { Control<QAction>(w(), "mnuShift0")->trigger(); }},
        {"&Undo Fill", [&] { fillWithTiles({{3, 0}, {4, 0}, {5, 1}}); }},
        {"&Undo Paint Palette",
         [&] {
             clickTab(2);
             Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(7);
             stroke(Control<PictureBox>(w(), "picPalMap"), {{0, 0}, {1, 0}, {5, 5}});
             clickTab(1);
         }},
        {"&Undo Change All Palettes", [&] { changeAllPalettes(3); }},
        {"&Undo Increase Width", [&] { ClickButton(Control<QPushButton>(w(), "cmdWMore")); }},
        {"&Undo Decrease Height", [&] { Control<QAction>(w(), "mnuHLess")->trigger(); }},
        {"&Undo Enter Size", [&] { typeSize(20, 30); }},
        {"&Undo Keep Ratio Size", [&] { chooseSize(QStringLiteral("30x20")); }},
        {"&Undo Preset Size",
         [&] {
             Control<QAction>(w(), "mnuPresetClear")->trigger();
             Control<QAction>(w(), "mnuPreset2")->trigger();
             Control<QAction>(w(), "mnuPresetClear")->trigger();
         }},
        {"&Undo Open TileMap", [&] { openMap(MixedMap(16 * 16, 2, 1024, 5)); }},
        {"&Undo Open Sphere Map", [&] { importSphere(5, 3, MixedMap(15, 2, 1024, 6)); }},
        {"&Undo Screenblock Order", [&] { toggleScreenblockOrder(MsgAnswer::Yes); }, // read again
         [&] {
             openMap(MixedMap(64 * 32, 2, 1024, 7));
             chooseSize(QStringLiteral("64x32"));
         }},
    };
    for (const auto &a : actions) {
        SCOPED_TRACE(a.undoText);
        a.setUp();
        const int count = history()->count();
        a.act();
        EXPECT_EQ(history()->count(), count + 1);
        EXPECT_EQ(Control<QAction>(w(), "mnuUndo")->text(), QLatin1String(a.undoText));
    }
    // A preset with Clear TileMap ticked is one step: undone, the old content and size are back.
    const MapState beforePreset = mapState();
    Control<QAction>(w(), "mnuPresetClear")->trigger();
    Control<QAction>(w(), "mnuPreset5")->trigger();
    ASSERT_TRUE(std::all_of(w().state.mapData.begin(), w().state.mapData.end(), [](auto b) { return b == 0; }));
    undo();
    EXPECT_EQ(mapState(), beforePreset);

    // Nothing changed is no step: a refused size step, a pick, a selection in the tile set.
    ClickButton(Control<QPushButton>(w(), "cmdResetSel"));
    const int count = history()->count();
    Click(Control<PictureBox>(w(), "picTileMap"), cell(2, 2), Qt::RightButton);
    Click(Control<PictureBox>(w(), "picTileSet"), cell(1, 1));
    Control<QAction>(w(), "mnuPreset0")->trigger(); // 30 x 20, the size it has
    EXPECT_EQ(history()->count(), count);
}

TEST_F(HistoryTest, ACommandWhileTheButtonIsHeldComesAfterTheStrokesOwnStep)
{
    const struct {
        const char *name;
        bool move;          // a drag of the selection, else a paint stroke
        const char *command; // the Edit menu's entry chosen mid-drag, or none
        std::vector<QString> undoTexts; // newest first
    } cases[] = {
        {"Delete while painting", false, "mnuDelete", {"&Undo Delete", "&Undo Paint"}},
        {"Flip while moving", true, "mnuFlipH", {"&Undo Flip Horizontally", "&Undo Move"}},
        {"Cut while moving", true, "mnuCut", {"&Undo Cut", "&Undo Move"}},
        // The release on a cell the drag never reported: the last cells moved are the move's.
        {"a move released further on", true, nullptr, {"&Undo Move"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        loadTileSet(32, 32);
        openMap(MixedMap(30 * 20, 2, 1024, 5));
        const MapState start = mapState();
        const int before = history()->count();
        QWidget *view = Control<PictureBox>(w(), "picTileMap");
        if (c.move) {
            Control<QAction>(w(), "mnuToolSelect")->trigger();
            stroke(view, {{2, 2}, {5, 4}});
        } else {
            Control<QAction>(w(), "mnuSelectAll")->trigger();
            Click(Control<PictureBox>(w(), "picTileSet"), cell(7, 1));
        }
        Press(view, cell(3, 3));
        Move(view, cell(6, 5), Qt::LeftButton);
        if (c.command)
            Control<QAction>(w(), c.command)->trigger();
        Release(view, cell(9, 8));
        const MapState end = mapState();
        ASSERT_EQ(history()->count(), before + int(c.undoTexts.size()));
        for (const QString &text : c.undoTexts) {
            EXPECT_EQ(Control<QAction>(w(), "mnuUndo")->text(), text);
            undo();
        }
        EXPECT_EQ(mapState(), start);
        while (history()->canRedo())
            redo();
        EXPECT_EQ(mapState(), end);
    }
}

TEST_F(HistoryTest, UndoAndRedoAreUsableOnlyWithAStepAndTheControlsOn)
{
    const auto usable = [&](QAction *a) { return a->isEnabled(); };
    QAction *undoEntry = Control<QAction>(w(), "mnuUndo");
    QAction *redoEntry = Control<QAction>(w(), "mnuRedo");
    // At the top of the Edit menu, above a separator.
    const QList<QAction *> edit = Control<QMenu>(w(), "mnuEdit")->actions();
    ASSERT_GE(edit.size(), 4);
    EXPECT_EQ(edit[0], undoEntry);
    EXPECT_EQ(edit[1], redoEntry);
    EXPECT_TRUE(edit[2]->isSeparator());
    // The editing entries of the map's cells come between them and the Mode menu, under its own
    // separator.
    const qsizetype mode = edit.indexOf(Control<QMenu>(w(), "mnuChangeMode")->menuAction());
    ASSERT_GE(mode, 4);
    EXPECT_TRUE(edit[mode - 1]->isSeparator());
    EXPECT_EQ(undoEntry->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    EXPECT_EQ(redoEntry->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));

    EXPECT_FALSE(usable(undoEntry));
    EXPECT_FALSE(usable(redoEntry));
    EXPECT_EQ(undoEntry->text(), QStringLiteral("&Undo"));
    EXPECT_EQ(redoEntry->text(), QStringLiteral("&Redo"));

    loadTileSet(8, 8);
    EXPECT_FALSE(usable(undoEntry)); // the load itself is no step
    Click(Control<PictureBox>(w(), "picTileSet"), cell(1, 1));
    Click(Control<PictureBox>(w(), "picTileMap"), cell(4, 4));
    EXPECT_TRUE(usable(undoEntry));
    EXPECT_FALSE(usable(redoEntry));

    // The keys reach the entries.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(usable(undoEntry));
    EXPECT_TRUE(usable(redoEntry));
    EXPECT_EQ(redoEntry->text(), QStringLiteral("&Redo Paint"));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(usable(undoEntry));
    EXPECT_EQ(undoEntry->text(), QStringLiteral("&Undo Paint"));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(usable(undoEntry));
    EXPECT_FALSE(usable(redoEntry));
    undo();

    // The sweep off takes both away, the sweep on gives back what the stack allows.
    w().SetControlsEnabled(false);
    EXPECT_FALSE(usable(undoEntry));
    EXPECT_FALSE(usable(redoEntry));
    redo(); // a disabled entry does nothing
    EXPECT_TRUE(history()->canRedo());
    w().SetControlsEnabled(true);
    EXPECT_FALSE(usable(undoEntry));
    EXPECT_TRUE(usable(redoEntry));

    // A new tile set starts the history afresh.
    redo();
    loadTileSet(8, 8);
    EXPECT_EQ(history()->count(), 0);
    EXPECT_FALSE(usable(undoEntry));
    EXPECT_FALSE(usable(redoEntry));
    EXPECT_TRUE(history()->isClean());
}

TEST_F(HistoryTest, ATileSetReloadedWithFewerTilesForgetsTheStepsButNotTheChanges)
{
    const QString path = writeImage(TileSheet(32, 32), QStringLiteral("tiles.bmp"));
    loadTileSet(path);
    openMap(MixedMap(30 * 20, 2, 64, 3)); // tiles 0..63 only
    const auto paintTile = [&](int tile) {
        Click(Control<PictureBox>(w(), "picTileSet"), cell(tile % 32, tile / 32));
        Click(Control<PictureBox>(w(), "picTileMap"), cell(2, 2));
    };
    paintTile(900);
    paintTile(1); // the map names tiles below 64 again; a step before names 900
    const auto reload = [&](const QImage &sheet) {
        ASSERT_TRUE(sheet.save(path));
        ScopedMsgResponder none([](const MsgRequest &r) {
            ADD_FAILURE() << r.text.toStdString();
            return MsgAnswer::Ok;
        });
        Control<QAction>(w(), "mnuReloadTileSet")->trigger();
    };

    // As many tiles draw every map the history holds: it stays.
    reload(TileSheet(32, 32));
    EXPECT_EQ(history()->count(), 3);

    // 64 tiles draw the map, but not the one with tile 900 that undo would give back.
    const MapState painted = mapState();
    reload(TileSheet(8, 8));
    ASSERT_EQ(Control<PictureBox>(w(), "picTileSet")->width(), 64);
    EXPECT_EQ(history()->count(), 0);
    EXPECT_FALSE(Control<QAction>(w(), "mnuUndo")->isEnabled());
    EXPECT_EQ(w().state.mapData, painted.bytes);
    // The painting is still unsaved.
    EXPECT_FALSE(history()->isClean());
}

TEST_F(HistoryTest, AHundredWholeMapStepsOfTheLargestMapStayUnder64MiB)
{
    // 511 x 511 is the largest map: a Sphere layer. Each middle-button fill changes every entry,
    // so each step keeps the 522,242 bytes of the map before it, and nothing else of size.
    constexpr int kSide = 511;
    constexpr std::size_t kMapBytes = std::size_t(kSide) * kSide * 2;
    loadTileSet(32, 32);
    importSphere(kSide, kSide, MixedMap(kSide * kSide, 2, 1024, 1));
    ASSERT_EQ(mapSize(), QSize(kSide, kSide));
    const ByteBuffer imported = w().state.mapData;
    for (int n = 0; n < frmMain::kHistorySteps; ++n)
        fillWithTiles({{1 + n % 2, 0}});
    ASSERT_EQ(history()->count(), frmMain::kHistorySteps); // the import went first
    for (int i = 0; i < history()->count(); ++i) {
        const std::size_t held = static_cast<const MapHistoryStep *>(history()->command(i))->heldBytes();
        EXPECT_GE(held, kMapBytes);
        EXPECT_LT(held, kMapBytes + 4096) << "step " << i;
    }
    EXPECT_LT(HistoryHeldBytes(*history()), std::size_t(64) << 20);

    while (history()->canUndo())
        undo();
    EXPECT_EQ(w().state.mapData, imported);
}

class Closing : public HistoryTest {
protected:
    // Tile 9 painted on the cleared map: a change.
    void paintOnce()
    {
        Click(Control<PictureBox>(w(), "picTileSet"), cell(1, 1));
        Click(Control<PictureBox>(w(), "picTileMap"), cell(3, 3));
        ASSERT_EQ(history()->count(), 1);
    }

    // The answers given to the closing question, and how often it was asked.
    int asked = 0;

    bool closeAnswering(MsgAnswer answer, const QString &savePath = {})
    {
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            if (r.text == QStringLiteral("Save changes to the TileMap before closing?")) {
                ++asked;
                EXPECT_EQ(r.buttons, MsgButtons::YesNoCancel);
                EXPECT_EQ(r.icon, MsgIcon::Warning);
                EXPECT_EQ(r.title, QStringLiteral("ORVEL"));
                return answer;
            }
            return MsgAnswer::Ok; // the save's own messages
        });
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{savePath, 1}; });
        return window->close();
    }

    // Exit from the menu while the program runs: true when it ended the program.
    bool exitAnswering(MsgAnswer answer)
    {
        ScopedMsgResponder boxes([&](const MsgRequest &) {
            ++asked;
            return answer;
        });
        QTimer exit, stillRunning;
        for (QTimer *t : {&exit, &stillRunning})
            t->setSingleShot(true);
        QObject::connect(&exit, &QTimer::timeout, window.get(), [&] { Control<QAction>(w(), "mnuExit")->trigger(); });
        QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        exit.start(0);
        stillRunning.start(300);
        return QApplication::exec() == 0;
    }
};

TEST_F(Closing, AsksOnlyWithUnsavedChanges)
{
    EXPECT_TRUE(closeAnswering(MsgAnswer::Cancel)); // the start counts as saved
    freshWindow();
    loadTileSet(8, 8);
    openMap(MixedMap(30 * 20, 2, 64, 1));
    EXPECT_TRUE(closeAnswering(MsgAnswer::Cancel)); // what the file holds
    EXPECT_EQ(asked, 0);

    freshWindow();
    loadTileSet(8, 8);
    openMap(MixedMap(30 * 20, 2, 64, 1));
    Click(Control<PictureBox>(w(), "picTileSet"), cell(1, 1));
    Click(Control<PictureBox>(w(), "picTileMap"), cell(3, 3));
    EXPECT_FALSE(closeAnswering(MsgAnswer::Cancel));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(asked, 1);
    // Undone to what the file holds, there is nothing to save.
    undo();
    EXPECT_TRUE(closeAnswering(MsgAnswer::Cancel));
    EXPECT_EQ(asked, 1);
}

TEST_F(Closing, YesSavesFirstAndStaysOpenWhenNothingWasSaved)
{
    loadTileSet(8, 8);
    paintOnce();
    const ByteBuffer painted = w().state.mapData;

    EXPECT_FALSE(closeAnswering(MsgAnswer::Yes)); // the save dialog cancelled
    EXPECT_TRUE(window->isVisible());
    const QString folder = dir.filePath(QStringLiteral("no-such-folder/map.raw"));
    EXPECT_FALSE(closeAnswering(MsgAnswer::Yes, folder)); // the write failed
    EXPECT_TRUE(window->isVisible());

    const QString path = dir.filePath(QStringLiteral("saved.raw"));
    EXPECT_TRUE(closeAnswering(MsgAnswer::Yes, path));
    EXPECT_EQ(FileBytes(path), painted);
    EXPECT_EQ(asked, 3);
}

TEST_F(Closing, NoClosesWithoutSaving)
{
    loadTileSet(8, 8);
    paintOnce();
    EXPECT_TRUE(closeAnswering(MsgAnswer::No));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(asked, 1);
}

TEST_F(Closing, ExitAsksTheSameQuestion)
{
    loadTileSet(8, 8);
    EXPECT_TRUE(exitAnswering(MsgAnswer::Cancel));
    EXPECT_EQ(asked, 0);
    paintOnce();
    EXPECT_FALSE(exitAnswering(MsgAnswer::Cancel));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(exitAnswering(MsgAnswer::No));
    EXPECT_EQ(asked, 2);
}

TEST_F(Closing, ASphereMapIsNotSavedUntilItIsWritten)
{
    loadTileSet(32, 32);
    importSphere(40, 30, MixedMap(1200, 2, 1024, 2));
    ASSERT_EQ(mapSize(), QSize(40, 30));
    EXPECT_FALSE(closeAnswering(MsgAnswer::Cancel));
    EXPECT_EQ(asked, 1);
}

TEST_F(Closing, ASavedMapIsCleanUntilItChanges)
{
    loadTileSet(8, 8);
    paintOnce();
    {
        ScopedMsgResponder ok([](const MsgRequest &) { return MsgAnswer::Ok; });
        EXPECT_TRUE(w().saveTileMapTo(dir.filePath(QStringLiteral("a.raw"))));
    }
    EXPECT_TRUE(history()->isClean());
    ClickButton(Control<QPushButton>(w(), "cmdWMore"));
    EXPECT_FALSE(history()->isClean());
    undo();
    EXPECT_TRUE(history()->isClean());
}

} // namespace
