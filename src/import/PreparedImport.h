#pragma once
// One import from the picture's path to every output's bytes, as the window's dialog shows it and
// the command line runs it: the picture read, imported, the names checked and every file encoded,
// all before the first write. Then all the files are written, or none.
#include "import/ImportFiles.h"
#include "import/ImportOptions.h"
#include "import/LoadedTileSet.h"
#include "import/OutputFileSystem.h"
#include "import/PictureImport.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ImportRequest {
    QString picture;      // the picture's path
    ImportOptions options;
    ImportPaths paths;    // the outputs; the picture is taken from picture above
    const LoadedTileSet *addTo = nullptr; // "Add to the loaded tile set"
};

struct PreparedImport {
    QString picture;
    // The heading and the reason of the first refusal: the picture file, the import, then the
    // names. Empty when the files can be written.
    QStringList refusal;
    ImportResult result;    // set once the picture was read
    QList<OutputFile> files; // every output's bytes, the tile set first
    // "N tiles, B banks, C colours", and on a line of its own how many colours merged, if any.
    QString summary;

    bool ok() const { return refusal.isEmpty(); }
};

PreparedImport PrepareImport(const ImportRequest &request);

// Writes every file or none; an import that was refused writes nothing and gives its refusal.
// The lines of what went wrong (WriteFailureLines), empty when all were written.
QStringList WritePreparedImport(const PreparedImport &prepared,
                                OutputFileSystem &system = RealOutputFileSystem());
