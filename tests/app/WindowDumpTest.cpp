// Every control and menu entry of the window, written out as text at the moments of a typical
// session (start, tile set, raw map, painting, palettes, undo, sizes, each mode) and held against
// a reference kept beside this file. Moving code about inside the window must leave every name,
// place, text, tip, state and picture as it was.
//
// After a change that is meant to alter what the window shows, write the reference anew with
// ORVEL_WRITE_WINDOW_DUMP=1 and read its diff before committing it.
#include "support/window/MapFiles.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/TabStrip.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTextStream>
#include <QTimer>

using namespace testsupport;

namespace {

// Turns the window into lines of text and compares them with a stored file. Small functions format
// a rectangle, a picture, a widget or a menu entry; dump() puts their lines under a heading and
// appends the section to text_, and one compareWithReference() at the end of a test checks the
// gathered text. Lines follow the order of the object tree and the menus, so a changed order shows
// as a difference too. Each test is one long session in which a step builds on those before it.
QString flags(std::initializer_list<std::pair<const char *, bool>> list)
{
    QStringList on;
    for (const auto &[name, set] : list)
        if (set)
            on << QString::fromLatin1(name);
    return on.join(QLatin1Char(','));
}

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Makes a short fingerprint of a picture from its colours. Converting to 32 bits first lets an
// indexed image and a true-colour one that look the same give the same digest. The size is not
// hashed, so the caller writes it alongside: 2 x 4 and 4 x 2 pixels in the same sequence would
// give one digest.
QString imageDigest(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < rgb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(rgb.constScanLine(y)), 4 * rgb.width()));
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// The line of one widget: what a person sees of it and what the keyboard and accessibility tools
// find. Qt's own inner widgets (object names starting with qt_, or none) are left out.
QString widgetLine(QWidget *w)
{
    // Hidden and visible are not opposites: a widget inside a hidden parent can be neither hidden
    // itself nor visible. In the same way "off" includes a widget disabled through its parent,
    // while "ownoff" marks one that was disabled itself.
    QString line = QStringLiteral("%1 %2 in %3 at %4 [%5]")
                       .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                            w->parentWidget() ? w->parentWidget()->objectName() : QString(),
                            rect(w->geometry()),
                            flags({{"hidden", w->isHidden()},
                                   {"visible", w->isVisible()},
                                   {"off", !w->isEnabled()},
                                   {"ownoff", w->testAttribute(Qt::WA_ForceDisabled)}}));
    if (!w->toolTip().isEmpty())
        line += QStringLiteral(" tip=\"%1\"").arg(w->toolTip());
    if (!w->accessibleName().isEmpty())
        line += QStringLiteral(" name=\"%1\"").arg(w->accessibleName());
    line += QStringLiteral(" focus=%1").arg(int(w->focusPolicy()));
    if (auto *label = qobject_cast<QLabel *>(w))
        line += QStringLiteral(" text=\"%1\"").arg(label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        line += QStringLiteral(" text=\"%1\" checked=%2").arg(button->text()).arg(button->isChecked());
    if (auto *box = qobject_cast<QGroupBox *>(w))
        line += QStringLiteral(" title=\"%1\"").arg(box->title());
    if (auto *list = qobject_cast<QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        line += QStringLiteral(" index=%1 items=\"%2\"").arg(list->currentIndex()).arg(items.join(QLatin1Char('|')));
    }
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        line += QStringLiteral(" text=\"%1\" max=%2").arg(edit->text()).arg(edit->maxLength());
    if (auto *bar = qobject_cast<QAbstractSlider *>(w))
        line += QStringLiteral(" range=%1..%2 value=%3 steps=%4/%5")
                    .arg(bar->minimum()).arg(bar->maximum()).arg(bar->value())
                    .arg(bar->singleStep()).arg(bar->pageStep());
    if (auto *tabs = qobject_cast<TabStrip *>(w))
        line += QStringLiteral(" tab=%1").arg(tabs->selectedTab());
    // A box without an image adds nothing, so gaining or losing a picture changes the line as much
    // as a different picture does.
    if (auto *picture = qobject_cast<PictureBox *>(w); picture && picture->hasImage())
        line += QStringLiteral(" picture=%1x%2:%3")
                    .arg(picture->image().width()).arg(picture->image().height())
                    .arg(imageDigest(picture->image()));
    if (auto *marker = qobject_cast<RectMarker *>(w))
        line += QStringLiteral(" outline=%1/%2%3")
                    .arg(marker->colour().name()).arg(marker->borderWidth())
                    .arg(marker->dotted() ? QStringLiteral("/dotted") : QString());
    return line;
}

QString actionLine(QAction *a, int depth)
{
    QString line = QString(2 * depth, QLatin1Char(' '));
    if (a->isSeparator())
        return line + QStringLiteral("---- %1 [%2]").arg(a->objectName(), flags({{"hidden", !a->isVisible()}}));
    line += QStringLiteral("%1 \"%2\" [%3]")
                .arg(a->objectName(), a->text(),
                     flags({{"off", !a->isEnabled()},
                            {"hidden", !a->isVisible()},
                            {"checkable", a->isCheckable()},
                            {"checked", a->isChecked()}}));
    QStringList keys;
    // PortableText spells a key the same on each platform, where the native form can differ.
    for (const QKeySequence &key : a->shortcuts())
        keys << key.toString(QKeySequence::PortableText);
    if (!keys.isEmpty())
        line += QStringLiteral(" keys=") + keys.join(QLatin1Char('|'));
    // Qt makes a tip from the text when none is set, so "&Undo" gets "Undo"; such a tip says
    // nothing new and is left out.
    if (!a->toolTip().isEmpty() && a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
        line += QStringLiteral(" tip=\"%1\"").arg(a->toolTip());
    return line;
}

void dumpMenu(QTextStream &out, const QList<QAction *> &actions, int depth)
{
    for (QAction *a : actions) {
        out << actionLine(a, depth) << '\n';
        if (QMenu *menu = a->menu())
            dumpMenu(out, menu->actions(), depth + 1);
    }
}

class WindowDump : public MapFileTest {
protected:
    void dump(const char *moment)
    {
        // The palette map as its tab would show it: a draw left for later is made first.
        w().paletteMapImage();
        // A stream on a QString appends, so each moment follows the earlier ones. What it still
        // buffers reaches text_ when it is destroyed at the end of the call.
        QTextStream out(&text_);
        out << "== " << moment << '\n';
        out << "window \"" << w().windowTitle() << "\" " << rect(w().geometry()) << " ["
            << flags({{"off", !w().isEnabled()}}) << "]\n";
        for (QWidget *child : w().findChildren<QWidget *>()) {
            if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (child->window() != &w())
                continue; // About and the lists' pop-ups are windows of their own
            out << widgetLine(child) << '\n';
        }
        dumpMenu(out, w().menuBar()->actions(), 0);
        for (QTimer *timer : w().findChildren<QTimer *>())
            if (!timer->objectName().isEmpty())
                out << timer->objectName() << " every " << timer->interval() << " ms ["
                    << (timer->isActive() ? "running" : "stopped") << "]\n";
    }

    // The file's paths differ from run to run; the dump names the test folder "<dir>".
    QString dumped() const { return QString(text_).replace(dir.path(), QStringLiteral("<dir>")); }

    // ASSERT needs a function that returns nothing, so a missing name is reported with EXPECT and
    // the caller still receives null.
    template <typename T> T *find(const char *name)
    {
        T *found = w().findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Holds the dump against the reference file of that name beside this test.
    void compareWithReference(const char *name)
    {
    const QString reference = QStringLiteral(ORVEL_TESTS_DIR "/app/") + QLatin1String(name);
        // It counts that the variable is set, whatever its value. The reference is then
        // overwritten and the test ends as skipped, since comparing the text with itself would
        // prove nothing. GTEST_SKIP returns just from this function, so the comparison has to stay
        // the last call of a test.
        if (qEnvironmentVariableIsSet("ORVEL_WRITE_WINDOW_DUMP")) {
            QFile file(reference);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(dumped().toUtf8()) >= 0);
            GTEST_SKIP() << "reference written to " << reference.toStdString();
        }
        QFile file(reference);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << reference.toStdString();
        const QByteArray expected = file.readAll();
        const QStringList want = QString::fromUtf8(expected).split(QLatin1Char('\n'));
        const QStringList got = dumped().split(QLatin1Char('\n'));
        // The first lines that differ say more than two whole dumps.
        int shown = 0;
        for (qsizetype i = 0; i < std::max(want.size(), got.size()) && shown < 12; ++i) {
            const QString a = i < want.size() ? want[i] : QStringLiteral("<none>");
            const QString b = i < got.size() ? got[i] : QStringLiteral("<none>");
            if (a != b) {
                ADD_FAILURE() << "line " << i + 1 << "\n  reference: " << a.toStdString()
                              << "\n  now:       " << b.toStdString();
                ++shown;
            }
        }
        // Still tells of a different length when the twelve are used up before either end is
        // reached.
        EXPECT_EQ(want.size(), got.size());
    }

    // Gathers the sections of one test; googletest builds a new fixture for each test, so it
    // starts empty.
    QString text_;
};

TEST_F(WindowDump, EveryControlAndMenuEntryIsAsTheReferenceHoldsThem)
{
    dump("start");

    loadTileSet(16, 8);
    dump("tile set of 128 tiles");

    openMap(MixedMap(32 * 32, 2, 128));
    dump("raw map of 1024 entries");
    chooseSize(QStringLiteral("32x32"));
    dump("size 32x32 chosen");

    PictureBox *tileSet = find<PictureBox>("picTileSet");
    PictureBox *map = find<PictureBox>("picTileMap");
    // Point 26,21 is column 3 of row 2, tile 2 * 16 + 3 = 35; widened by one, the block is tiles
    // 35 and 36.
    Click(tileSet, {8 * 3 + 2, 8 * 2 + 5});
    ClickButton(find<QAbstractButton>("cmdIncW"));
    find<QAbstractButton>("chkFlipH")->click();
    find<QComboBox>("cmbPal")->setCurrentIndex(5);
    Click(map, {8 * 4 + 1, 8 * 6 + 1});
    // Leaves the pointer over cell 9,2, away from the painted cell 4,6, so the dump also holds
    // what the window shows while hovering.
    Move(map, {8 * 9 + 3, 8 * 2 + 3});
    dump("a mirrored block of two tiles in palette 5 painted");

    Click(map, {8 * 7 + 1, 8 * 1 + 1}, Qt::RightButton);
    dump("a cell picked");

    find<TabStrip>("tabsMaps")->setSelectedTab(2);
    find<QComboBox>("cmbPal")->setCurrentIndex(9);
    Click(find<PictureBox>("picPalMap"), {8 * 2 + 1, 8 * 3 + 1});
    dump("palette map: palette 9 painted into a cell");
    find<TabStrip>("tabsMaps")->setSelectedTab(1);

    find<QAction>("mnuUndo")->trigger();
    dump("undone once");

    ClickButton(find<QAbstractButton>("cmdWMore"));
    ClickButton(find<QAbstractButton>("cmdHLess"));
    ClickButton(find<QAbstractButton>("cmdShiftTM2"));
    dump("wider, lower, shifted right");

    Click(tileSet, {8 * 5 + 1, 8 * 1 + 1}, Qt::MiddleButton);
    dump("the whole map filled with one tile");

    // With a tile set loaded exactly one box is expected. The count is checked because an extra or
    // missing question would otherwise show only indirectly, in the sections that follow.
    EXPECT_EQ(TriggerAnswering(find<QAction>("mnu8BPP"), MsgAnswer::Yes).size(), 1u);
    dump("8BPP");

    EXPECT_EQ(TriggerAnswering(find<QAction>("mnu8BPPText"), MsgAnswer::Yes).size(), 1u);
    openMap(MixedMap(64 * 32, 2, 128));
    dump("8BPP Text with a raw map of 2048 entries");

    find<QAction>("mnuScreenblockOrder")->trigger();
    dump("screenblock order ticked");
    // Triggered a second time to clear the tick, so that the dumps after it are not taken in
    // screenblock order.
    find<QAction>("mnuScreenblockOrder")->trigger();

    EXPECT_EQ(TriggerAnswering(find<QAction>("mnu4BPP"), MsgAnswer::Yes).size(), 1u);
    dump("4BPP again");

    compareWithReference("WindowDump.txt");
}

TEST_F(WindowDump, ModesWithoutATileSetARefusedOneAndOneTheModeDrops)
{
    // Without a tile set no question comes, so the Yes is not used. The three switches end in
    // 4BPP, where the later steps begin.
    EXPECT_TRUE(TriggerAnswering(find<QAction>("mnu8BPP"), MsgAnswer::Yes).empty());
    dump("8BPP without a tile set");
    EXPECT_TRUE(TriggerAnswering(find<QAction>("mnu8BPPText"), MsgAnswer::Yes).empty());
    dump("8BPP Text without a tile set");
    EXPECT_TRUE(TriggerAnswering(find<QAction>("mnu4BPP"), MsgAnswer::Yes).empty());
    dump("4BPP without a tile set");

    // A width of 20 pixels is two and a half tiles of 8, so the picture cannot be cut into whole
    // tiles.
    const QString odd = writeImage(QImage(20, 16, QImage::Format_RGB32), QStringLiteral("odd.bmp"));
    {
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{odd, 1}; });
        EXPECT_EQ(TriggerAnswering(find<QAction>("mnuOpenTileSet"), MsgAnswer::Ok).size(), 1u);
    }
    dump("a tile set of 20 x 16 pixels refused");

    // 512 tiles are accepted in 4BPP but are twice what 8BPP can number, so agreeing to the switch
    // drops them. The 256 tiles loaded afterwards are the most that one-byte entries reach.
    loadTileSet(32, 16);
    openMap(MixedMap(40 * 30, 2, 512));
    dump("a tile set of 512 tiles and a raw map");
    EXPECT_EQ(TriggerAnswering(find<QAction>("mnu8BPP"), MsgAnswer::Yes).size(), 1u);
    dump("8BPP drops the tile set of 512 tiles");

    loadTileSet(16, 16);
    dump("a tile set of 256 tiles in 8BPP");
    // Each test has a reference of its own, because a writing run replaces the whole file.
    compareWithReference("WindowDumpModes.txt");
}

} // namespace
