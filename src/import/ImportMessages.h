#pragma once
// What an import tells: its refusals, the failures of writing its files, and its summary. The
// window shows the heading above the reason; the command line prints each on a line of its own.
#include "import/ImportFiles.h"
#include "import/ImportWriter.h"
#include "import/PictureFile.h"
#include "import/PictureImport.h"

#include <QString>
#include <QStringList>

// Could not import "title.png":
QString ImportRefusalHeading(const QString &picture);

// Why the picture file was refused; empty for a picture that was read.
QString PictureRefusalReason(const PictureRead &read);

// Why the import was refused, naming the tiles at fault; empty when it was not.
QString ImportRefusalReason(const ImportRefusal &refusal);

// Why the tile set's PNG could not be made from an import that was not refused.
QString TileSetNotEncodedReason();

// Why the files cannot be written under those names; empty when they can.
QString PathRefusalReason(const PathCheck &check);

// What went wrong writing the files, a line each: the file that failed and why, then every file
// that could not be put back. Empty when all were written.
QStringList WriteFailureLines(const WriteOutcome &outcome);

// "N tiles, B banks, C colours"; the 8-bit modes have no banks: "N tiles, C colours".
QString ImportSummary(const ImportResult &result);

// How many colours merged at 5 bits a channel; empty when none did.
QString MergedColoursNote(int merged);
