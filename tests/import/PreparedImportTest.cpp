// One import from the picture's path to its files: the first refusal with its heading, the summary,
// and all files written or none.
#include "import/PreparedImport.h"

#include "import/ImportMessages.h"
#include "ImportPictures.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Writes nothing: every new file fails to be made once `allowed` have been.
class FullDisk final : public OutputFileSystem {
public:
    // Counts down by one with each create call. At the default of 0 the first call already fails;
    // with 2, the calls see 2, 1 and 0, so the third is refused, and so is each one after it.
    int allowed = 0;
    // Everything but create goes to the real file system, so files made before the failure really
    // are on disk and must really be removed again.
    bool exists(const QString &path) override { return RealOutputFileSystem().exists(path); }
    QString create(const QString &path, const QByteArray &bytes, const QString &like) override
    {
        // The test comes before the decrement takes effect, and a text that is not empty stands
        // for the failure.
        if (allowed-- <= 0)
            return QStringLiteral("no room");
        return RealOutputFileSystem().create(path, bytes, like);
    }
    QString rename(const QString &from, const QString &to) override { return RealOutputFileSystem().rename(from, to); }
    QString remove(const QString &path) override { return RealOutputFileSystem().remove(path); }
};

// A temporary folder for each test, removed with its contents when the object goes out of scope.
struct Folder {
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // Hidden files are listed too, so a leftover under a hidden name would show up, and sorting by
    // name lets whole lists be compared.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // A 64 x 64 picture of 4 different tiles, repeated, of coloursPerTile colours each, written as PNG.
    QString picture(const char *name, int coloursPerTile = 2) const
    {
        // Each tile takes its own run of colour numbers: with 2 a tile, the tile at (8, 8) is
        // number 3 and uses colours 6 and 7, so the picture has 8. With 64, every pixel of a tile
        // has its own number.
        const QString file = path(name);
        Pixels(64, 64, [&](int x, int y) {
            const int tile = (y / 8 % 2) * 2 + x / 8 % 2;
            return Colour(tile * coloursPerTile + (x % 8 + 8 * (y % 8)) % coloursPerTile);
        }).save(file);
        return file;
    }
    // Options keep their defaults and the output paths follow from the picture's, so a test
    // changes only what it is about.
    ImportRequest request(const QString &picture) const
    {
        ImportRequest request;
        request.picture = picture;
        request.paths = DefaultImportPaths(picture);
        return request;
    }
};

TEST(PreparedImport, GivesTheFirstRefusalUnderItsHeading)
{
    Folder folder;
    const QString picture = folder.picture("title.png");
    const QString crowded = folder.picture("crowded.png", 64);
    struct Case {
        const char *name;
        ImportRequest request;
        QString reason;
    };
    ImportRequest missing = folder.request(folder.path("missing.png"));
    ImportRequest notPng = folder.request(picture);
    notPng.paths.tileSet = folder.path("title_tiles.bmp");
    // The picture's own refusal comes before that of the names.
    ImportRequest both = folder.request(crowded);
    both.paths.tileSet = folder.path("crowded_tiles.bmp");
    ImportRequest overPicture = folder.request(picture);
    overPicture.paths.map = picture;
    const Case cases[] = {
        {"missing picture", missing, QStringLiteral("It is not a picture that can be read.")},
        {"tile set not PNG", notPng,
         QStringLiteral("The tile set \"%1\" must be a PNG file, its name ending in .png.")
             .arg(QDir::toNativeSeparators(notPng.paths.tileSet))},
        {"too many colours and not PNG", both,
         QStringLiteral("These tiles have more than 15 colours besides colour 0: ")},
        {"map over the picture", overPicture,
         QStringLiteral("\"%1\" is the picture being imported: it cannot be written over.")
             .arg(QDir::toNativeSeparators(picture))},
    };
    // Taken once both pictures are saved, so any name added later comes from the import.
    const QStringList before = folder.entries();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PreparedImport prepared = PrepareImport(c.request);
        ASSERT_FALSE(prepared.ok());
        // A heading and one reason; the check stops the test before the two are indexed.
        ASSERT_EQ(prepared.refusal.size(), 2);
        EXPECT_EQ(prepared.refusal[0], ImportRefusalHeading(c.request.picture));
        // Only the start is compared, since the reason about colours ends in a colon here and its
        // text may go on.
        EXPECT_TRUE(prepared.refusal[1].startsWith(c.reason)) << prepared.refusal[1].toStdString();
        EXPECT_TRUE(prepared.files.isEmpty());
        // Writing a refused import writes nothing and tells the refusal again.
        EXPECT_EQ(WritePreparedImport(prepared), prepared.refusal);
        EXPECT_EQ(folder.entries(), before);
    }
}

TEST(PreparedImport, EncodesEveryFileBeforeWritingThemAll)
{
    Folder folder;
    const QString picture = folder.picture("title.png");
    ImportRequest request = folder.request(picture);
    // A second palette beside the default title.pal, so the import has four files.
    request.paths.palettes.append(folder.path("title.gbapal"));
    const PreparedImport prepared = PrepareImport(request);
    ASSERT_TRUE(prepared.ok()) << prepared.refusal.join(' ').toStdString();
    // Four tiles of 2 colours each, none shared, make 8 colours, few enough for one bank.
    EXPECT_EQ(prepared.summary, QStringLiteral("4 tiles, 1 banks, 8 colours"));
    QStringList names;
    for (const OutputFile &file : prepared.files) {
        names.append(QFileInfo(file.path).fileName());
        EXPECT_FALSE(file.bytes.isEmpty());
    }
    // The order matters below: title.pal is third, so it is the one that meets the full disk.
    EXPECT_EQ(names, (QStringList{"title_tiles.png", "title.raw", "title.pal", "title.gbapal"}));
    // Preparing has encoded all four files, yet the folder still holds the picture alone.
    EXPECT_EQ(folder.entries(), QStringList{"title.png"});

    // The third file cannot be made: nothing is left of the first two.
    FullDisk full;
    full.allowed = 2;
    const QStringList failure = WritePreparedImport(prepared, full);
    ASSERT_EQ(failure.size(), 1);
    EXPECT_TRUE(failure[0].startsWith(QStringLiteral("Could not write \"%1\"")
                                          .arg(QDir::toNativeSeparators(folder.path("title.pal")))));
    EXPECT_EQ(folder.entries(), QStringList{"title.png"});

    // The same prepared import is written again after the failure, this time with room for all of
    // its files.
    EXPECT_TRUE(WritePreparedImport(prepared).isEmpty());
    for (const OutputFile &file : prepared.files) {
        QFile written(file.path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), file.bytes);
    }
}

TEST(PreparedImport, TheSummaryTellsOfMergedColoursOnALineOfItsOwn)
{
    Folder folder;
    const QString file = folder.path("merged.png");
    // Colour 1 and the same console colour with other low bits.
    const QRgb twin = Colour(1) ^ 0x00010101u;
    // Without this equality there would be nothing to merge, and the checks below would fail for a
    // misleading reason.
    ASSERT_EQ(Written(twin), Written(Colour(1)));
    // The colours change at x = 8 and x = 16, on tile edges, so each tile has a single colour.
    Pixels(64, 64, [&](int x, int) { return x < 8 ? Colour(0) : x < 16 ? Colour(1) : twin; }).save(file);
    ImportRequest request = folder.request(file);
    request.options.mode = ColourMode::Bpp8;
    const PreparedImport prepared = PrepareImport(request);
    ASSERT_TRUE(prepared.ok());
    EXPECT_EQ(prepared.summary, ImportSummary(prepared.result) + QLatin1Char('\n') + MergedColoursNote(1));
    // Ties the 1 given to the note above to the count the import itself reports.
    EXPECT_EQ(prepared.result.merged, 1);
}

} // namespace
