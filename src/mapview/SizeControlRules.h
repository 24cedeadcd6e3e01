#pragma once
// The plain rules behind the map size controls: the one-tile steps and their limits, what the two
// size text boxes accept and make of their text, and the preset sizes of known game screens.
#include "mapdata/MapSize.h"

#include <QString>
#include <optional>

// The steps keep the map between 8 and 64 tiles each way; so do the size boxes.
constexpr int kSmallestSteppedSide = 8;
constexpr int kLargestSteppedSide = 64;

enum class SizeStep { WidthMore, WidthLess, HeightMore, HeightLess };

// The size one step asks for, or nothing when the step is refused: a "+" once the side is past
// 63, a "-" once it is below 9. A side the list or a Sphere map made larger than 64 can still
// shrink, and one smaller than 8 can still grow.
std::optional<MapSize> SteppedSize(MapSize current, SizeStep step);

enum class SizeBoxKey {
    Type,    // a digit or Backspace: goes into the box
    Apply,   // Enter: consumed, and the typed size is applied
    Discard, // anything else
};
SizeBoxKey ClassifySizeBoxKey(int characterCode);

// The number that the text's leading digits form; 0 for an empty text or one without a leading
// digit. Values too large for a side are held at a large bound rather than overflowing.
int SizeTextValue(const QString &text);
// While typing: a text whose value is above 64 becomes "64"; any other text stays as it is.
QString CapTypedSizeText(const QString &text);
// When applied: an empty text or a value below 8 becomes "8"; any other text stays as it is.
QString AppliedSizeText(const QString &text);

constexpr int kPresetCount = 6;
// Presets 0 to 5: FR/LG World Map 30x20, FR/LG Title Screen 32x20, R/S World Map 64x32,
// R/S Title Screen 32x20, Emerald World Map 64x32, Emerald Title Screen 32x32. Any other number
// gives 0 x 0.
MapSize PresetSize(int preset);
// The preset that an item of the preset list applies: item 0 ("Custom") none (-1), items 1 to 6
// the presets 0 to 5.
int PresetForListItem(int item);
