// One import, prepared in memory, then written.
#include "import/PreparedImport.h"

#include "import/ImportMessages.h"
#include "import/ImportWriter.h"
#include "import/PictureFile.h"

namespace {

// Reads prepared.picture for the heading, so the picture must be set before the first call. The
// two lines it stores make ok() false, which is what keeps WritePreparedImport from writing.
void Refuse(PreparedImport &prepared, const QString &reason)
{
    prepared.refusal = {ImportRefusalHeading(prepared.picture), reason};
}

} // namespace

PreparedImport PrepareImport(const ImportRequest &request)
{
    PreparedImport prepared;
    prepared.picture = request.picture;
    const PictureRead read = ReadPictureFile(request.picture);
    if (!read.ok()) {
        Refuse(prepared, PictureRefusalReason(read));
        return prepared;
    }
    prepared.result = ImportPictureTiles(read.picture, request.options, request.addTo);
    if (!prepared.result.ok()) {
        Refuse(prepared, ImportRefusalReason(prepared.result.refusal));
        return prepared;
    }
    // The request is const, so the names are checked on a copy that also carries the picture's
    // path, whatever paths.picture held before.
    ImportPaths paths = request.paths;
    paths.picture = request.picture;
    const PathCheck check = CheckImportPaths(paths);
    if (!check.ok()) {
        // A refusal from here on leaves result filled in, so a set result does not mean that the
        // files can be written: ask ok().
        Refuse(prepared, PathRefusalReason(check));
        return prepared;
    }
    prepared.files = EncodeImportFiles(prepared.result, paths, request.options.screenblocks);
    // An empty list is how a failed encoding shows.
    if (prepared.files.isEmpty()) {
        Refuse(prepared, TileSetNotEncodedReason());
        return prepared;
    }
    prepared.summary = ImportSummary(prepared.result);
    if (const QString note = MergedColoursNote(prepared.result.merged); !note.isEmpty())
        prepared.summary += QLatin1Char('\n') + note;
    return prepared;
}

QStringList WritePreparedImport(const PreparedImport &prepared, OutputFileSystem &system)
{
    if (!prepared.ok())
        return prepared.refusal;
    return WriteFailureLines(WriteAllOrNothing(prepared.picture, prepared.files, system));
}
