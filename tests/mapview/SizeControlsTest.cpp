// The size controls in the window: the one-tile steps from buttons and menu, the typed size
// boxes with their key filter, caps, Enter and leaving the box, "Enter Size", and the presets
// from the menu and from the list, with and without "Clear TileMap".
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

using namespace testsupport;

namespace {

// Adds the way to bring the keyboard into a size box, which has to come before any simulated
// typing.
class SizeControls : public MapFileTest {
protected:
    // Enter Size shown, with the keyboard in box.
    void typeInto(QLineEdit *box)
    {
        // The entry is a toggle, so triggering it while ticked would hide the boxes again.
        if (!Control<QAction>(w(), "mnuEnterSize")->isChecked())
            Control<QAction>(w(), "mnuEnterSize")->trigger();
        // A widget reports focus only while its window is the active one, so activation is waited
        // for before the box asks for the keyboard.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
    }
};

TEST_F(SizeControls, StepsFromButtonsAndMenuChangeOneSideByOneTile)
{
    loadTileSet(8, 8);
    struct Step {
        std::function<void()> run;
        QSize expected;
    };
    // The rows build on one another from the starting 30 x 20: the buttons go up to 31 x 21 and
    // back, then the menu entries make the same round. Moving a row changes the sizes expected
    // after it.
    const Step steps[] = {
        {[&] { ClickButton(Control<QPushButton>(w(), "cmdWMore")); }, {31, 20}},
        {[&] { ClickButton(Control<QPushButton>(w(), "cmdHMore")); }, {31, 21}},
        {[&] { ClickButton(Control<QPushButton>(w(), "cmdWLess")); }, {30, 21}},
        {[&] { ClickButton(Control<QPushButton>(w(), "cmdHLess")); }, {30, 20}},
        {[&] { Control<QAction>(w(), "mnuWMore")->trigger(); }, {31, 20}},
        {[&] { Control<QAction>(w(), "mnuHMore")->trigger(); }, {31, 21}},
        {[&] { Control<QAction>(w(), "mnuWLess")->trigger(); }, {30, 21}},
        {[&] { Control<QAction>(w(), "mnuHLess")->trigger(); }, {30, 20}},
    };
    for (const Step &step : steps) {
        step.run();
        EXPECT_EQ(mapSize(), step.expected);
        EXPECT_TRUE(viewShowsBuffer());
    }
}

// One row of the table: type sends its keys to an emptied box that has the keyboard, and shown is
// the text that must be left. The name ends up in the test's name, so it may hold just letters,
// digits and underscores and must be unique.
struct TypingCase {
    const char *name;
    std::function<void(QLineEdit *)> type;
    QString shown;
};

class SizeBoxTyping : public SizeControls, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(SizeBoxTyping, KeepsDigitsAndBackspaceAndCapsAt64)
{
    for (const char *name : {"txtTMW", "txtTMH"}) {
        // The second box gets a new window, so neither text nor map size carries over from the
        // first.
        freshWindow();
        loadTileSet(8, 8);
        QLineEdit *box = Control<QLineEdit>(w(), name);
        typeInto(box);
        box->clear();
        GetParam().type(box);
        EXPECT_EQ(box->text(), GetParam().shown) << box->objectName().toStdString();
        EXPECT_EQ(mapSize(), QSize(30, 20)); // typing alone applies nothing
    }
}

// In "70" the 7 goes in, and the 0 then makes 70, which the cap turns into 64. "123" ends as 12
// and not as 64, so the third digit is refused by length before the cap could see 123.
INSTANTIATE_TEST_SUITE_P(
    Table, SizeBoxTyping,
    ::testing::Values(
        TypingCase{"SevenThenZero", [](QLineEdit *b) { QTest::keyClicks(b, "70"); }, "64"},
        TypingCase{"SixtyFourStays", [](QLineEdit *b) { QTest::keyClicks(b, "64"); }, "64"},
        TypingCase{"LettersAndSignsDropped", [](QLineEdit *b) { QTest::keyClicks(b, "a-1 x.2"); }, "12"},
        TypingCase{"TwoCharactersAtMost", [](QLineEdit *b) { QTest::keyClicks(b, "123"); }, "12"},
        TypingCase{"Backspace",
                   [](QLineEdit *b) {
                       // The text goes 45, 4, 42.
                       QTest::keyClicks(b, "45");
                       QTest::keyClick(b, Qt::Key_Backspace);
                       QTest::keyClicks(b, "2");
                   },
                   "42"},
        TypingCase{"ArrowsStillMove",
                   [](QLineEdit *b) {
                       // The arrow puts the cursor before the 1, so the 2 lands in front of it. A
                       // filter that dropped the arrow key would leave 12.
                       QTest::keyClicks(b, "1");
                       QTest::keyClick(b, Qt::Key_Left);
                       QTest::keyClicks(b, "2");
                   },
                   "21"},
        TypingCase{"PasteByKeysDropped",
                   [](QLineEdit *b) {
                       // A paste that got through would give 35, which is under the cap, so the
                       // cap could not hide it.
                       QApplication::clipboard()->setText(QStringLiteral("5"));
                       QTest::keyClicks(b, "3");
                       QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
                   },
                   "3"}),
    [](const ::testing::TestParamInfo<TypingCase> &info) { return std::string(info.param.name); });

// Both boxes end at 8, but by different ways: the empty one is filled in silently, while the typed
// 5 brings up a message first. The two Enter keys, main and keypad, are covered as well.
TEST_F(SizeControls, EnterAppliesTheTypedSizeAndAnEmptyBoxCountsAsEight)
{
    loadTileSet(8, 8);
    typeInto(Control<QLineEdit>(w(), "txtTMW"));
    Control<QLineEdit>(w(), "txtTMW")->clear();
    QTest::keyClick(Control<QLineEdit>(w(), "txtTMW"), Qt::Key_Return); // no message box: the runner fails on one
    EXPECT_EQ(Control<QLineEdit>(w(), "txtTMW")->text(), QStringLiteral("8"));
    EXPECT_EQ(mapSize(), QSize(8, 20));
    // The size list follows the typed size, even though 8x20 was not chosen from it.
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentText(), QStringLiteral("8x20"));
    EXPECT_TRUE(Control<QLineEdit>(w(), "txtTMW")->hasFocus()); // the redraw took the keyboard away only while it ran

    typeInto(Control<QLineEdit>(w(), "txtTMH"));
    Control<QLineEdit>(w(), "txtTMH")->clear();
    QTest::keyClicks(Control<QLineEdit>(w(), "txtTMH"), "5");
    std::vector<MsgRequest> shown;
    QSize sizeWhenShown;
    {
        // The responder answers in place of a dialog and notes the map size at that moment, which
        // is how the order of message and resize can be checked afterwards.
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            sizeWhenShown = mapSize();
            return MsgAnswer::Ok;
        });
        QTest::keyClick(Control<QLineEdit>(w(), "txtTMH"), Qt::Key_Enter);
    }
    // Stops the test when there is no message, since shown[0] is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("YUP"));
    EXPECT_EQ(shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(shown[0].icon, MsgIcon::None);
    EXPECT_EQ(shown[0].title, QStringLiteral("ORVEL"));
    EXPECT_EQ(sizeWhenShown, QSize(8, 20)); // asked before the size is applied
    EXPECT_EQ(Control<QLineEdit>(w(), "txtTMH")->text(), QStringLiteral("8"));
    EXPECT_EQ(mapSize(), QSize(8, 8));
}

TEST_F(SizeControls, LeavingABoxAppliesWhatWasTypedButClosingTheBoxesDoesNot)
{
    loadTileSet(8, 8);
    typeInto(Control<QLineEdit>(w(), "txtTMW"));
    Control<QLineEdit>(w(), "txtTMW")->clear();
    QTest::keyClicks(Control<QLineEdit>(w(), "txtTMW"), "40");
    // Tab moves the keyboard to another control, and losing it is what applies the 40; Enter is
    // not pressed here.
    QTest::keyClick(Control<QLineEdit>(w(), "txtTMW"), Qt::Key_Tab);
    EXPECT_FALSE(Control<QLineEdit>(w(), "txtTMW")->hasFocus());
    EXPECT_EQ(mapSize(), QSize(40, 20));
    EXPECT_TRUE(viewShowsBuffer());

    typeInto(Control<QLineEdit>(w(), "txtTMH"));
    Control<QLineEdit>(w(), "txtTMH")->clear();
    QTest::keyClicks(Control<QLineEdit>(w(), "txtTMH"), "3");
    // The 3 is still unapplied and the box still has the keyboard when it is hidden. Were hiding
    // treated like leaving, the height would no longer be 20.
    Control<QAction>(w(), "mnuEnterSize")->trigger();
    EXPECT_FALSE(Control<QWidget>(w(), "picEnterSize")->isVisible());
    EXPECT_EQ(mapSize(), QSize(40, 20));
}

TEST_F(SizeControls, EnterSizeShowsTheBoxesWithTheSizeAndHidesThemAgain)
{
    loadTileSet(8, 8);
    EXPECT_FALSE(Control<QWidget>(w(), "picEnterSize")->isVisible());
    // A wrong text is planted while the boxes are hidden, so finding 30 later proves that opening
    // them fills them from the map.
    Control<QLineEdit>(w(), "txtTMW")->setText(QStringLiteral("9"));
    Control<QAction>(w(), "mnuEnterSize")->trigger();
    EXPECT_TRUE(Control<QAction>(w(), "mnuEnterSize")->isChecked());
    EXPECT_TRUE(Control<QWidget>(w(), "picEnterSize")->isVisible());
    EXPECT_TRUE(Control<QWidget>(w(), "picEnterSize")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(w(), "txtTMW")->text(), QStringLiteral("30"));
    EXPECT_EQ(Control<QLineEdit>(w(), "txtTMH")->text(), QStringLiteral("20"));

    // The menu steps go on working, and the boxes follow them.
    Control<QAction>(w(), "mnuWMore")->trigger();
    EXPECT_EQ(Control<QLineEdit>(w(), "txtTMW")->text(), QStringLiteral("31"));

    Control<QAction>(w(), "mnuEnterSize")->trigger();
    EXPECT_FALSE(Control<QAction>(w(), "mnuEnterSize")->isChecked());
    EXPECT_FALSE(Control<QWidget>(w(), "picEnterSize")->isVisible());
    EXPECT_FALSE(Control<QWidget>(w(), "picEnterSize")->isEnabled());
    EXPECT_TRUE(Control<QWidget>(w(), "picChangeSize")->isVisible());
    EXPECT_EQ(mapSize(), QSize(31, 20));
}

TEST_F(SizeControls, ASideAbove64ShowsAs64InItsBox)
{
    loadTileSet(8, 8);
    // 128 x 32 takes 4096 cells, the number asked of MixedMap, so the chosen size fits the map's
    // length.
    openMap(MixedMap(4096, 2));
    chooseSize(QStringLiteral("128x32"));
    // The width of 128 is cut to the boxes' limit, while the 32 beside it is shown as it is.
    EXPECT_EQ(Control<QLineEdit>(w(), "txtTMW")->text(), QStringLiteral("64"));
    EXPECT_EQ(Control<QLineEdit>(w(), "txtTMH")->text(), QStringLiteral("32"));
}

struct PresetCase {
    int preset;
    QSize size;
};

TEST_F(SizeControls, PresetsFromTheMenuAndTheListKeepTheContent)
{
    const PresetCase presets[] = {{0, {30, 20}}, {1, {32, 20}}, {2, {64, 32}},
                                  {3, {32, 20}}, {4, {64, 32}}, {5, {32, 32}}};
    for (bool fromList : {false, true}) {
        for (const PresetCase &p : presets) {
            freshWindow();
            loadTileSet(8, 8);
            // 24 x 16 is smaller on both sides than the smallest preset, 30 x 20, so no preset
            // cuts cells off and all the old content can be looked for.
            const ByteBuffer bytes = MixedMap(24 * 16, 2);
            openMap(bytes);
            chooseSize(QStringLiteral("24x16"));
            // Item 0 of the list is "Custom", so preset 0 is item 1.
            if (fromList)
                Control<QComboBox>(w(), "cmbTMPresetSizes")->setCurrentIndex(p.preset + 1);
            else
                Control<QAction>(w(), QStringLiteral("mnuPreset%1").arg(p.preset))->trigger();
            EXPECT_EQ(mapSize(), p.size) << p.preset;
            // The old cells stay at the top left; the new ones are tile 0.
            const ByteBuffer &d = w().state.mapData;
            for (int n = 0; n < p.size.width() * p.size.height(); ++n) {
                const int c = n % p.size.width(), r = n / p.size.width();
                const bool old = c < 24 && r < 16;
                // The old index uses the old width of 24, while n runs over the new width. Cell
                // (1, 1) in a map 30 wide is n = 31, at bytes 62 and 63, and came from old cell
                // 25, at bytes 50 and 51.
                const int from = 2 * (24 * r + c);
                ASSERT_EQ(d[2 * n], old ? bytes[from] : 0) << p.preset << ": " << c << "," << r;
                ASSERT_EQ(d[2 * n + 1], old ? bytes[from + 1] : 0) << p.preset << ": " << c << "," << r;
            }
            EXPECT_TRUE(viewShowsBuffer());
            // The size list's new selection sets the preset list back to "Custom".
            EXPECT_EQ(Control<QComboBox>(w(), "cmbTMPresetSizes")->currentIndex(), 0);
        }
    }
}

TEST_F(SizeControls, ClearTileMapMakesAPresetClearTheMapWithoutAsking)
{
    loadTileSet(8, 8);
    // Content is loaded first, so that the zero bytes found after the preset show it was cleared
    // and not merely resized.
    openMap(MixedMap(600, 2));
    chooseSize(QStringLiteral("30x20"));
    Control<QAction>(w(), "mnuPresetClear")->trigger();
    EXPECT_TRUE(Control<QAction>(w(), "mnuPresetClear")->isChecked());
    EXPECT_TRUE(w().state.clearOnPreset);
    Control<QAction>(w(), "mnuPreset2")->trigger(); // R/S World Map; a question would fail the test
    EXPECT_EQ(mapSize(), QSize(64, 32));
    // All 64 x 32 cells are compared at two bytes each, the ones the old 30 x 20 map covered
    // included.
    EXPECT_EQ(w().state.mapData, ByteBuffer(64 * 32 * 2, 0));
    EXPECT_TRUE(viewShowsBuffer());

    // A second trigger takes the tick off, and the flag in the state must go with it.
    Control<QAction>(w(), "mnuPresetClear")->trigger();
    EXPECT_FALSE(Control<QAction>(w(), "mnuPresetClear")->isChecked());
    EXPECT_FALSE(w().state.clearOnPreset);
}

} // namespace
