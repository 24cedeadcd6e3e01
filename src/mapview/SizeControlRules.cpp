// Limits and text rules of the map size controls, and the preset table.
#include "mapview/SizeControlRules.h"

#include <algorithm>
#include <array>

namespace {
constexpr int kEnterKey = 13;
constexpr int kBackspaceKey = 8;
// Far above any side, and far below overflow: "0000099999" still reads as a huge value.
constexpr int kValueBound = 1'000'000;

constexpr std::array<MapSize, kPresetCount> kPresets{{
    {30, 20}, // FR/LG World Map
    {32, 20}, // FR/LG Title Screen
    {64, 32}, // R/S World Map
    {32, 20}, // R/S Title Screen
    {64, 32}, // Emerald World Map
    {32, 32}, // Emerald Title Screen
}};
} // namespace

std::optional<MapSize> SteppedSize(MapSize current, SizeStep step)
{
    // Each step tests only the limit it moves towards and passes the other side through unchanged,
    // even one out of range. A width of 63 still grows to 64; 64 is refused.
    switch (step) {
    case SizeStep::WidthMore:
        if (current.width > kLargestSteppedSide - 1)
            return std::nullopt;
        return MapSize{current.width + 1, current.height};
    case SizeStep::WidthLess:
        if (current.width < kSmallestSteppedSide + 1)
            return std::nullopt;
        return MapSize{current.width - 1, current.height};
    case SizeStep::HeightMore:
        if (current.height > kLargestSteppedSide - 1)
            return std::nullopt;
        return MapSize{current.width, current.height + 1};
    case SizeStep::HeightLess:
        if (current.height < kSmallestSteppedSide + 1)
            return std::nullopt;
        return MapSize{current.width, current.height - 1};
    }
    return std::nullopt;
}

SizeBoxKey ClassifySizeBoxKey(int characterCode)
{
    if (characterCode == kEnterKey)
        return SizeBoxKey::Apply;
    if (characterCode == kBackspaceKey || (characterCode >= '0' && characterCode <= '9'))
        return SizeBoxKey::Type;
    return SizeBoxKey::Discard;
}

int SizeTextValue(const QString &text)
{
    int value = 0;
    for (const QChar c : text) {
        // Reading stops at the first character outside ASCII 0 to 9: "12a3" gives 12, and a
        // leading space or minus sign gives 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Capping after every digit keeps the next product at 10,000,009 or less, so an int holds
        // it however long the text is.
        value = std::min(value * 10 + (c.unicode() - '0'), kValueBound);
    }
    return value;
}

QString CapTypedSizeText(const QString &text)
{
    // The value decides, not the length: "065" becomes "64", while "064" and "12a" stay as typed.
    if (!text.isEmpty() && SizeTextValue(text) > kLargestSteppedSide)
        return QString::number(kLargestSteppedSide);
    return text;
}

QString AppliedSizeText(const QString &text)
{
    // A text without a leading digit counts as 0, so "abc" becomes "8". Only the lower limit is
    // applied here; CapTypedSizeText applies the upper one.
    if (text.isEmpty() || SizeTextValue(text) < kSmallestSteppedSide)
        return QString::number(kSmallestSteppedSide);
    return text;
}

MapSize PresetSize(int preset)
{
    if (preset < 0 || preset >= kPresetCount)
        return {};
    return kPresets[std::size_t(preset)];
}

int PresetForListItem(int item)
{
    // The -1 is outside PresetSize's range, which answers it with an empty size.
    return item >= 1 && item <= kPresetCount ? item - 1 : -1;
}
