// Writing an import's files all or none: a failure at any step leaves every file as it was, and a
// file that cannot be put back is named.
#include "import/ImportMessages.h"
#include "import/ImportWriter.h"
#include "import/PictureImport.h"
#include "import/PreparedImport.h"

#include "palette/PaletteFile.h"
#include "support/ImmutableFile.h"
#include "support/QtPrinters.h"
#include "tileset/TileSetFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

// The real file system, but for the one operation told to fail.
class FailingFileSystem final : public OutputFileSystem {
public:
    // Each hook decides by path whether its operation fails; the defaults let everything through,
    // so a test replaces just the one it needs. The tests' lambdas capture by reference, so what
    // they name must outlive the call to the writer.
    std::function<bool(const QString &path)> failCreate = [](const QString &) { return false; };
    std::function<bool(const QString &from, const QString &to)> failRename = [](const QString &, const QString &) {
        return false;
    };

    bool exists(const QString &path) override { return RealOutputFileSystem().exists(path); }
    QString create(const QString &path, const QByteArray &bytes, const QString &like) override
    {
        // A told failure returns its text in place of the real call, so the disk is not touched by
        // that step. An empty return means success, and the text reaches the user's message: the
        // "refused" below turns up in the lines that NamesAFileThatCannotBePutBack compares.
        return failCreate(path) ? QStringLiteral("no room") : RealOutputFileSystem().create(path, bytes, like);
    }
    QString rename(const QString &from, const QString &to) override
    {
        return failRename(from, to) ? QStringLiteral("refused") : RealOutputFileSystem().rename(from, to);
    }
    QString remove(const QString &path) override { return RealOutputFileSystem().remove(path); }
};

QByteArray Contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives "(none)" rather than empty contents, so a missing file
    // can be compared like any other. The fourth file's entry in before is "(none)", and a new
    // file left behind after a failure would no longer match it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Three files that exist and one that does not, and the new contents of all four.
struct Folder {
    QTemporaryDir dir;
    QList<OutputFile> files;
    QList<QByteArray> before;

    Folder()
    {
        for (const char *name : {"title_tiles.png", "title.raw", "title.pal", "title.gbapal"}) {
            const QString path = dir.filePath(QLatin1String(name));
            files.append({path, QByteArray("new ") + name});
            // The size is read after the append: it is 1, 2 and 3 for the first three names and 4
            // for title.gbapal, which is therefore not created. The block also closes each file,
            // so its bytes are on disk when Contents reads it back.
            if (files.size() < 4) {
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.write(QByteArray("old ") + name);
            }
            before.append(Contents(path));
        }
    }
    // Nothing creates a file of this name in the folder. It is a path the outputs must not take,
    // and the list of entries expected after a good write does not hold it.
    QString picture() const { return dir.filePath(QStringLiteral("title.png")); }
    QString target(int i) const { return files[i].path; }
    QList<QByteArray> now() const
    {
        QList<QByteArray> contents;
        for (const OutputFile &file : files)
            contents.append(Contents(file.path));
        return contents;
    }
    // Hidden files are listed too, since the writer's temporary files start with a dot and a
    // leftover one would otherwise go unseen. Sorting by name lets two listings be compared
    // directly.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

// Tells the writer's temporary files by both ends of the name: for title.raw it must start with
// ".title.raw" and end with what, which is ".new" for new contents and ".old" for a file moved
// aside. Whatever stands between is left open, and the folder is not compared.
bool IsHiddenBeside(const QString &path, const QString &target, const char *what)
{
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(QLatin1Char('.') + QFileInfo(target).fileName()) && name.endsWith(QLatin1String(what));
}

TEST(ImportWriter, WritesEveryFileAndLeavesNothingBeside)
{
    Folder folder;
    // Owner-only rights differ from what a newly made file usually gets, so a replacement that did
    // not take over the old file's rights would show. QFile::permissions reports the current
    // user's rights as well, hence the User bits masked out of the comparison below.
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(folder.target(1), own));
    const WriteOutcome outcome = WriteAllOrNothing(folder.picture(), folder.files);
    ASSERT_TRUE(outcome.ok());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Contents(folder.target(i)), folder.files[i].bytes);
    // A replaced file keeps its permissions.
    EXPECT_EQ(QFile::permissions(folder.target(1)) & ~(QFile::ReadUser | QFile::WriteUser), own);
    EXPECT_EQ(folder.entries(), (QStringList{"title.gbapal", "title.pal", "title.raw", "title_tiles.png"}));
    EXPECT_TRUE(WriteFailureLines(outcome).isEmpty());
}

TEST(ImportWriter, AFailurePartWayLeavesEveryFileAsItWas)
{
    // The failing index picks the situation: 1 has an existing file before it that must be undone,
    // 3 is the file that did not exist and must be gone again. If creating is set, movingAside is
    // not looked at.
    struct Case {
        const char *name;
        int failing;          // the output that fails
        bool creating;        // its new contents cannot be written; else it cannot be put in place
        bool movingAside;     // the old file cannot be moved aside (else the new one not renamed in)
        WriteStage stage;
    };
    const Case cases[] = {
        {"second written", 1, true, false, WriteStage::Writing},
        {"last, a new file, written", 3, true, false, WriteStage::Writing},
        {"second moved aside", 1, false, true, WriteStage::Replacing},
        {"second renamed into place", 1, false, false, WriteStage::Replacing},
        {"last, a new file, renamed into place", 3, false, false, WriteStage::Replacing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const QStringList entries = folder.entries();
        const QString target = folder.target(c.failing);
        FailingFileSystem system;
        // Each hook matches one step of one output. Moving aside is known by its source, the
        // target itself. Renaming into place also asks for a ".new" source, because putting the
        // old file back has the same destination and must still succeed here.
        if (c.creating)
            system.failCreate = [&](const QString &path) { return IsHiddenBeside(path, target, ".new"); };
        else if (c.movingAside)
            system.failRename = [&](const QString &from, const QString &) { return from == target; };
        else
            system.failRename = [&](const QString &from, const QString &to) {
                return to == target && IsHiddenBeside(from, target, ".new");
            };
        const WriteOutcome outcome = WriteAllOrNothing(folder.picture(), folder.files, system);
        EXPECT_EQ(outcome.stage, c.stage);
        // The output's own path is reported, though the step that failed may have worked on the
        // hidden file beside it.
        EXPECT_EQ(outcome.failedPath, target);
        EXPECT_TRUE(outcome.notPutBack.isEmpty());
        EXPECT_EQ(folder.now(), folder.before);
        EXPECT_EQ(folder.entries(), entries);
        EXPECT_EQ(WriteFailureLines(outcome).size(), 1);
    }
}

TEST(ImportWriter, NamesAFileThatCannotBePutBack)
{
    Folder folder;
    FailingFileSystem system;
    // The second file cannot take its place, and the first one's old contents cannot go back.
    system.failRename = [&](const QString &from, const QString &to) {
        // Traced: file 0 is replaced, file 1 is moved aside, and its ".new" is refused. File 1's
        // ".old" matches neither condition and goes back, then file 0's ".old" is refused. That
        // leaves exactly one file stuck, file 0, although the failure was at file 1.
        return (to == folder.target(1) && IsHiddenBeside(from, folder.target(1), ".new"))
            || (to == folder.target(0) && IsHiddenBeside(from, folder.target(0), ".old"));
    };
    const WriteOutcome outcome = WriteAllOrNothing(folder.picture(), folder.files, system);
    ASSERT_EQ(outcome.stage, WriteStage::Replacing);
    // This must stop the test when it fails, as the next line takes element 0.
    ASSERT_EQ(outcome.notPutBack.size(), 1);
    const NotPutBack &stuck = outcome.notPutBack[0];
    EXPECT_EQ(stuck.path, folder.target(0));
    // Its old contents are kept where the message says.
    EXPECT_EQ(Contents(stuck.keptIn), folder.before[0]);
    EXPECT_EQ(Contents(folder.target(1)), folder.before[1]);
    const QStringList lines = WriteFailureLines(outcome);
    // One line for the failure itself and one more for each file that could not be put back.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Could not replace \"%1\": refused. The files already replaced were put back, "
                                       "but for these:")
                            .arg(QDir::toNativeSeparators(folder.target(1))));
    EXPECT_EQ(lines[1], QStringLiteral("\"%1\" could not be put back as it was: refused. Its old contents are in \"%2\".")
                            .arg(QDir::toNativeSeparators(folder.target(0)), QDir::toNativeSeparators(stuck.keptIn)));
}

TEST(ImportWriter, AnUnchangeableSecondFileLeavesEveryFileAsItWas)
{
    Folder folder;
    const QStringList entries = folder.entries();
    // Declared after folder, so it is destroyed first, while the temporary directory still exists.
    // It gets its path only once the file has really been made immutable, so a skipped test leaves
    // it without one.
    ImmutableUntilEnd unlock;
    const QString why = SetImmutable(folder.target(1), true);
    if (!why.isEmpty())
        GTEST_SKIP() << "cannot make a file immutable here: " << why.toStdString();
    unlock.path = folder.target(1);
    const WriteOutcome outcome = WriteAllOrNothing(folder.picture(), folder.files);
    EXPECT_EQ(outcome.stage, WriteStage::Replacing);
    EXPECT_EQ(outcome.failedPath, folder.target(1));
    // The real file system refuses here, so the wording depends on the platform and only its
    // presence is checked.
    EXPECT_FALSE(outcome.reason.isEmpty());
    EXPECT_EQ(folder.now(), folder.before);
    EXPECT_EQ(folder.entries(), entries);
}

TEST(ImportWriter, RefusesTheOutputThatIsThePictureOrAnotherOutput)
{
    Folder folder;
    QList<OutputFile> overPicture = folder.files;
    overPicture[2].path = folder.picture();
    QList<OutputFile> twice = folder.files;
    // This is file 1 spelled another way: filePath keeps the "./", so comparing the paths as plain
    // text would miss that both name title.raw.
    twice[3].path = QDir(folder.dir.path()).filePath(QStringLiteral("./title.raw"));
    for (const auto &files : {overPicture, twice}) {
        const WriteOutcome outcome = WriteAllOrNothing(folder.picture(), files);
        EXPECT_EQ(outcome.stage, WriteStage::Refused);
        EXPECT_EQ(folder.now(), folder.before);
    }
    EXPECT_EQ(WriteAllOrNothing(folder.picture(), overPicture).refusal.fault, PathFault::IsThePicture);
    EXPECT_EQ(WriteAllOrNothing(folder.picture(), twice).refusal.fault, PathFault::NamedTwice);
}

TEST(ImportWriter, AnImportsFilesOpenAsTheEditorOpensThem)
{
    // The picture lives in a folder of its own, so the output folder is empty until something is
    // written and a refused import can be checked by that alone.
    QTemporaryDir pictureDir;
    QTemporaryDir dir;
    QImage pixels(64, 64, QImage::Format_ARGB32);
    // The channels step by 32, which is 4 in the top 5 bits, so the 8 x 8 colours of a tile stay
    // distinct when reduced to the console's. Every tile is the same.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.setPixel(x, y, qRgb(x % 8 * 32, y % 8 * 32, 0x80));
    const QString picture = pictureDir.filePath(QStringLiteral("ramp.png"));
    ASSERT_TRUE(pixels.save(picture));
    ImportRequest request;
    request.picture = picture;
    request.paths = DefaultImportPaths(dir.filePath(QStringLiteral("ramp.png")));
    // 64 colours in every tile: too many for 4BPP, fine for 8BPP.
    const PreparedImport refused = PrepareImport(request);
    ASSERT_FALSE(refused.result.ok());
    EXPECT_FALSE(refused.ok());
    // Writing a refused import hands back the refusal it was prepared with, and the folder stays
    // empty.
    EXPECT_EQ(WritePreparedImport(refused), refused.refusal);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    request.options.mode = ColourMode::Bpp8;
    const PreparedImport fitting = PrepareImport(request);
    ASSERT_TRUE(fitting.ok());
    ASSERT_TRUE(WritePreparedImport(fitting).isEmpty());
    const ImportPaths &paths = request.paths;
    const TileSetRead tiles = ReadTileSetFile(paths.tileSet, ColourMode::Bpp8);
    ASSERT_EQ(tiles.verdict, TileSetVerdict::Loaded);
    EXPECT_EQ(tiles.colourTable, fitting.result.table);
    // 64 x 64 pixels are 8 x 8 cells, and an 8BPP map entry is one byte, so 64 bytes.
    EXPECT_EQ(Contents(paths.map).size(), 64);
    const PaletteRead palette = ReadPaletteFile(paths.palettes[0], 0);
    ASSERT_TRUE(palette.ok());
    EXPECT_EQ(palette.colours, fitting.result.table);
    // The names are checked before anything is written.
    request.paths.map = picture;
    const PreparedImport overPicture = PrepareImport(request);
    EXPECT_TRUE(overPicture.files.isEmpty());
    EXPECT_EQ(overPicture.refusal.value(1), PathRefusalReason({PathFault::IsThePicture, picture}));
}

} // namespace
