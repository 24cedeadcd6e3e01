#pragma once
// JASC-PAL palette text, the kind Paint Shop Pro writes and most tile editors read.
#include "palette/PaletteFile.h"

#include <QIODevice>

// The colours of a JASC-PAL file, read from the device's position to its end by the rules
// ReadPalette gives for the kind. Memory stays small whatever the file holds: a line is kept only
// as far as a valid one can reach (its runs of spaces counted as one), so a line longer than that
// is judged by its start and refused.
PaletteRead ReadJascPalette(QIODevice &device);
