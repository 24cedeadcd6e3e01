// The size controls' rules: step limits, the size boxes' keys and texts, and the presets.
#include "mapview/SizeControlRules.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeSteps, StayWithinEightToSixtyFour)
{
    struct Case {
        MapSize from;
        SizeStep step;
        std::optional<MapSize> to;
    };
    // An empty result means the step is refused. The side being stepped is judged alone: {100, 10}
    // may lose a column although its height is near the lower limit, and {1, 511} may gain one
    // although its height is far past 64.
    const Case cases[] = {
        {{64, 64}, SizeStep::WidthMore, std::nullopt},
        {{64, 64}, SizeStep::HeightMore, std::nullopt},
        {{63, 63}, SizeStep::WidthMore, MapSize{64, 63}},
        {{63, 63}, SizeStep::HeightMore, MapSize{63, 64}},
        {{8, 8}, SizeStep::WidthLess, std::nullopt},
        {{8, 8}, SizeStep::HeightLess, std::nullopt},
        {{9, 9}, SizeStep::WidthLess, MapSize{8, 9}},
        {{9, 9}, SizeStep::HeightLess, MapSize{9, 8}},
        // Sizes the list or a Sphere map gave: past 64 only shrinks, below 8 only grows.
        {{100, 10}, SizeStep::WidthLess, MapSize{99, 10}},
        {{100, 10}, SizeStep::WidthMore, std::nullopt},
        {{1, 511}, SizeStep::WidthMore, MapSize{2, 511}},
        {{1, 511}, SizeStep::HeightLess, MapSize{1, 510}},
        {{5, 5}, SizeStep::HeightLess, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SteppedSize(c.from, c.step), c.to)
            << c.from.width << "x" << c.from.height << " step " << int(c.step);
}

TEST(SizeBoxes, KeysThatGoIn)
{
    for (int digit = '0'; digit <= '9'; ++digit)
        EXPECT_EQ(ClassifySizeBoxKey(digit), SizeBoxKey::Type) << char(digit);
    EXPECT_EQ(ClassifySizeBoxKey(8), SizeBoxKey::Type); // Backspace
    EXPECT_EQ(ClassifySizeBoxKey(13), SizeBoxKey::Apply);
    // '/' and ':' are the neighbours of '0' and '9', and 9 and 10 come right after Backspace, so a
    // range one too wide fails here. 0x0660 is a digit in Unicode but not in ASCII.
    const int others[] = {'/', ':', 'a', 'x', ' ', '-', '+', 0, 9, 10, 27, 127, 0x0660};
    for (int other : others)
        EXPECT_EQ(ClassifySizeBoxKey(other), SizeBoxKey::Discard) << other;
}

TEST(SizeBoxes, TextWhileTypingAndWhenApplied)
{
    // The upper limit works while typing and the lower one on applying: "65" is cut to "64" in
    // typed but stays in applied, and "7" stays in typed but becomes "8" in applied.
    struct Case {
        const char *text;
        int value;
        const char *typed;
        const char *applied;
    };
    // Leading digits give the value, so "12ab" reads as 12 and "ab12" as 0. A text whose value
    // needs no change keeps its spelling, as "08" does. Twenty nines read as 1,000,000 instead of
    // overflowing the int.
    const Case cases[] = {
        {"", 0, "", "8"},
        {"0", 0, "0", "8"},
        {"7", 7, "7", "8"},
        {"8", 8, "8", "8"},
        {"08", 8, "08", "08"},
        {"64", 64, "64", "64"},
        {"65", 65, "64", "65"},
        {"70", 70, "64", "70"}, // typing 7, then 0
        {"99", 99, "64", "99"},
        {"12ab", 12, "12ab", "12ab"},
        {"ab12", 0, "ab12", "8"},
        {"511", 511, "64", "511"},
        {"99999999999999999999", 1'000'000, "64", "99999999999999999999"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(SizeTextValue(text), c.value) << c.text;
        EXPECT_EQ(CapTypedSizeText(text), QString::fromLatin1(c.typed)) << c.text;
        EXPECT_EQ(AppliedSizeText(text), QString::fromLatin1(c.applied)) << c.text;
    }
}

TEST(Presets, SizesAndTheListItemsThatApplyThem)
{
    const MapSize expected[kPresetCount] = {{30, 20}, {32, 20}, {64, 32},
                                            {32, 20}, {64, 32}, {32, 32}};
    for (int preset = 0; preset < kPresetCount; ++preset)
        EXPECT_EQ(PresetSize(preset), expected[preset]) << preset;
    // Indexes just outside either end give a default MapSize.
    EXPECT_EQ(PresetSize(-1), (MapSize{}));
    EXPECT_EQ(PresetSize(kPresetCount), (MapSize{}));

    EXPECT_EQ(PresetForListItem(0), -1); // "Custom" applies nothing
    for (int item = 1; item <= kPresetCount; ++item)
        EXPECT_EQ(PresetForListItem(item), item - 1);
    // Items run one ahead of presets, so 7 would be preset 6, one past the last.
    EXPECT_EQ(PresetForListItem(7), -1);
    EXPECT_EQ(PresetForListItem(-1), -1);
}

} // namespace
