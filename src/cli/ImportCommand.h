#pragma once
// orvel --import-picture: a picture becomes a tile set, a map and palette files, by the import the
// window's dialog makes, without a window.
#include "cli/CommandLine.h"

#include <QTextStream>

// Prepares the import, with --add-to onto that tile set and the palette files placed for it, and
// writes every file or none. Prints the summary to out; the refusal or the failure to write to
// err, a line each, and returns kExitFileRefused for them.
int ImportPicture(const CommandLine &request, QTextStream &out, QTextStream &err);
