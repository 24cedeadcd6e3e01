#pragma once
// What a refused palette file is told with, in one place for the window's message and the command
// line's error.
#include "palette/PaletteFile.h"

#include <QString>

// The first line of the window's message, naming the file: Could not use "palette.pal" as a palette:
QString PaletteRefusalHeading(const QString &path);

// Why, on one line, with the line of the file where there is one: Line 3 gives 16 colours, but
// only 15 colour lines follow it. Empty for a read that was not refused.
QString PaletteRefusalReason(const PaletteRead &read);
