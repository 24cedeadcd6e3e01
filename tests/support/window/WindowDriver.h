#pragma once
// Helpers for driving the main window as a person would, always through its controls, menus and
// timers so that a broken connection fails the test: tile set images whose every pixel tells which
// tile and which pixel of it it is, loading them through the menu, mouse events with buttons and
// modifiers held, button clicks, timer ticks and dropped files.
#include "app/EditorSettings.h"
#include "app/MessageBox.h"
#include "app/clsCommonDialog.h"
#include "app/frmMain.h"
#include "mapdata/MapEntry.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"
#include "support/QtPrinters.h"
#include "support/TileImages.h"
#include "support/window/Controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testsupport {

// True when the 8x8 cell at (8c, 8r) of image shows tile t mirrored as flip says.
inline bool CellShows(const QImage &image, int c, int r, int t, const FlipCode &flip = QStringLiteral("00"))
{
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int sx = FlipsHorizontally(flip) ? 7 - x : x;
            const int sy = FlipsVertically(flip) ? 7 - y : y;
            if (image.pixel(8 * c + x, 8 * r + y) != TilePixel(t, sx, sy))
                return false;
        }
    return true;
}

// Sends a mouse event with exactly these buttons and modifiers, in whole pixels of the widget.
inline void SendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button,
                      Qt::MouseButtons held, QPoint pos, Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void Press(QWidget *w, QPoint pos, Qt::MouseButton b = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonPress, b, b, pos);
}
inline void Release(QWidget *w, QPoint pos, Qt::MouseButton b = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonRelease, b, Qt::NoButton, pos);
}
inline void Click(QWidget *w, QPoint pos, Qt::MouseButton b = Qt::LeftButton)
{
    Press(w, pos, b);
    Release(w, pos, b);
}
inline void Move(QWidget *w, QPoint pos, Qt::MouseButtons held = Qt::NoButton,
                 Qt::KeyboardModifiers modifiers = {})
{
    SendMouse(w, QEvent::MouseMove, Qt::NoButton, held, pos, modifiers);
}

// Drags urls over target and drops them there, as a file manager does; false when the drag is
// not taken. The window runs its commands once the drop is over: QCoreApplication::sendPostedEvents
// on the window runs them.
inline bool DropUrls(QWidget *target, const QList<QUrl> &urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at(4, 4);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    return true;
}

// A left click in the middle of a button, as the mouse gives it; a disabled or empty button
// ignores it as it would ignore a person.
inline void ClickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// One tick of a running timer, delivered as the event loop delivers it; a stopped timer ignores it.
inline void Tick(QTimer *timer)
{
    EXPECT_TRUE(timer->isActive()) << timer->objectName().toStdString();
    QTimerEvent tick(timer->timerId());
    QApplication::sendEvent(timer, &tick);
}

// A shown main window, started without remembered files, folders or position, and a folder for
// the files a test writes.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditorSettings().clear();
        // A block another test left on the clipboard would make Paste usable from the start.
        QGuiApplication::clipboard()->clear();
        freshWindow();
    }

    // Replaces the window by a new one, as the editor is when it starts.
    void freshWindow()
    {
        window.reset();
        window = std::make_unique<frmMain>();
        window->show();
    }

    QString writeImage(const QImage &image, const QString &name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }

    // Opens a file as the tile set through the menu flow; a second load's save offer is declined.
    void loadTileSet(const QString &path)
    {
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        ScopedMsgResponder boxes([](const MsgRequest &request) {
            EXPECT_EQ(request.buttons, MsgButtons::YesNoCancel) << request.text.toStdString();
            return MsgAnswer::No;
        });
        Control<QAction>(*window, "mnuOpenTileSet")->trigger();
    }

    void loadTileSet(int tilesWide, int tilesHigh)
    {
        loadTileSet(writeImage(TileSheet(tilesWide, tilesHigh), QStringLiteral("tiles.bmp")));
        ASSERT_EQ(Control<PictureBox>(*window, "picTileSet")->image().width(), 8 * tilesWide);
    }

    // Switches the mode through the Mode menu, agreeing to the map being cleared where a tile set
    // is loaded (without one the switch asks nothing).
    void useMode(ColourMode mode)
    {
        QAction *entry = mode == ColourMode::Bpp4 ? Control<QAction>(*window, "mnu4BPP")
                       : mode == ColourMode::Bpp8 ? Control<QAction>(*window, "mnu8BPP")
                                                  : Control<QAction>(*window, "mnu8BPPText");
        ScopedMsgResponder agree([](const MsgRequest &) { return MsgAnswer::Yes; });
        entry->trigger();
        ASSERT_EQ(window->colourMode(), mode);
    }

    QByteArray entryBytes(int n) const
    {
        const auto &d = window->state.mapData;
        return QByteArray(reinterpret_cast<const char *>(d.data()) + 2 * n, 2);
    }

    QTemporaryDir dir;
    std::unique_ptr<frmMain> window;
};

// Triggers a menu entry, answering every message box it shows with answer; returns the boxes in
// the order they were shown.
inline std::vector<MsgRequest> TriggerAnswering(QAction *entry, MsgAnswer answer)
{
    std::vector<MsgRequest> shown;
    ScopedMsgResponder boxes([&](const MsgRequest &request) {
        shown.push_back(request);
        return answer;
    });
    entry->trigger();
    return shown;
}

} // namespace testsupport
