// Maps named *.lz in the window: opened through their LZ77 stream exactly as their raw bytes
// open, in either screenblock order, and saved back compressed; refused with the raw open's
// messages or the stream's own; the save dialog's LZ77 filter and the name it gives; Open Recent.
#include "support/Lz77Reference.h"
#include "support/Lz77Streams.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "app/EditorSettings.h"
#include "app/Messages.h"
#include "mapdata/Captions.h"
#include "mapdata/Lz77.h"

#include <QAction>
#include <QDir>

using namespace testsupport;

namespace {

const QString kWrongLengthText =
    QStringLiteral("I'm confused...\r\nThis file is to small or to big to be a TileMap!");

class CompressedMapFiles : public MapFileTest {
protected:
    void TearDown() override { EditorSettings().setScreenblockOrder(false); }

    // Save TileMap with the dialog answering path under filter (from 1); every box shown is
    // recorded and answered with answer.
    std::vector<MsgRequest> saveAs(const QString &path, int filter, MsgAnswer answer = MsgAnswer::Ok)
    {
        std::vector<MsgRequest> shown;
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, filter}; });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return answer;
        });
        Control<QAction>(w(), "mnuSaveTileMap")->trigger();
        return shown;
    }

    // The file's bytes after a save that must show only its success.
    ByteBuffer saved(const QString &name, int filter = 1)
    {
        const std::vector<MsgRequest> shown = saveAs(dir.filePath(name), filter);
        EXPECT_EQ(shown.size(), 1u);
        for (const MsgRequest &r : shown)
            EXPECT_EQ(r.text, Messages::TileMapSaved().text);
        return FileBytes(dir.filePath(name));
    }

    void openAt(const ByteBuffer &file, const QString &name, QSize size)
    {
        openMap(file, name);
        chooseSize(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
        ASSERT_EQ(mapSize(), size);
    }
};

ByteBuffer Decoded(const ByteBuffer &stream)
{
    return DecompressLz77(stream, kLz77LongestMade).bytes;
}

// A .bin.lz made by either encoder opens as its .bin: the same map, read in the order the option
// shows; saved under a .lz name, it is the raw save's bytes in a clean stream.
TEST_F(CompressedMapFiles, OpensAsItsBinInEitherOrderAndSavesBack)
{
    struct Case {
        ColourMode mode;
        QSize size;
        bool screenblocks;
        bool reference; // the disassemblies' encoder, else the editor's own
    };
    const Case cases[] = {
        {ColourMode::Bpp4, {64, 32}, true, false},      {ColourMode::Bpp4, {64, 32}, false, true},
        {ColourMode::Bpp4, {64, 64}, true, true},       {ColourMode::Bpp4, {30, 20}, false, false},
        {ColourMode::Bpp8, {32, 32}, true, true},       {ColourMode::Bpp8Text, {32, 64}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << ModeName(c.mode).toStdString() << " " << c.size.width() << "x"
                                        << c.size.height() << (c.screenblocks ? " blocks" : " rows")
                                        << (c.reference ? " reference" : " ours"));
        freshWindow();
        useMode(c.mode);
        if (c.screenblocks)
            TriggerAnswering(Control<QAction>(w(), "mnuScreenblockOrder"), MsgAnswer::Cancel);
        ASSERT_EQ(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked(), c.screenblocks);
        loadTileSet(8, 8);
        const ByteBuffer file = MixedMap(c.size.width() * c.size.height(), BytesPerEntry(c.mode));

        openAt(file, QStringLiteral("map.bin"), c.size);
        const ByteBuffer asRaw = w().state.mapData;
        const ByteBuffer rawSave = saved(QStringLiteral("saved.bin"));
        ASSERT_EQ(rawSave, file);

        const ByteBuffer stream = c.reference ? ReferenceLz77(file) : CompressLz77(file);
        openAt(stream, QStringLiteral("map.bin.lz"), c.size);
        EXPECT_EQ(w().state.mapData, asRaw);
        EXPECT_EQ(w().state.mapFilePath, dir.filePath(QStringLiteral("map.bin.lz")));
        EXPECT_TRUE(viewShowsBuffer());

        const ByteBuffer packed = saved(QStringLiteral("saved.bin.lz"));
        EXPECT_EQ(Lz77StreamFlaw(packed), "");
        EXPECT_EQ(Decoded(packed), rawSave);
        TearDown();
    }
}

// What the stream makes meets the raw open's rules with their messages; a stream that is none
// is refused naming the file, why and where. Either way the map stays as it was.
TEST_F(CompressedMapFiles, LengthsAndStreamsAreRefusedWithTheirMessages)
{
    ByteBuffer tooLong(9221, 0);
    tooLong[0] = 0x10;
    // The raw open's two messages, or the stream's own text with %1 for the file.
    const char *const wrongLength = "", *const noSize = "1201";
    struct Case {
        const char *name;
        ColourMode mode;
        ByteBuffer stream;
        const char *text;
        MsgIcon icon;
    };
    const Case cases[] = {
        {"makes one entry short", ColourMode::Bpp4, CompressLz77(MixedMap(63, 2)), wrongLength, MsgIcon::Question},
        {"makes nothing", ColourMode::Bpp8, CompressLz77(ByteBuffer()), wrongLength, MsgIcon::Question},
        {"header one byte long", ColourMode::Bpp4, {0x10, 0x01, 0x20, 0x00}, wrongLength, MsgIcon::Question},
        {"header long for 8BPP", ColourMode::Bpp8, CompressLz77(ByteBuffer(4097, 0)), wrongLength, MsgIcon::Question},
        {"makes half an entry", ColourMode::Bpp4, CompressLz77(ByteBuffer(1201, 1)), noSize, MsgIcon::Question},
        {"run-length", ColourMode::Bpp4, {0x30, 0x80, 0, 0},
         "Could not read \"%1\" as an LZ77 stream:\r\nIts first byte (offset 0) is 0x30: it is run-length "
         "compressed, which ORVEL does not read. An LZ77 stream starts with 0x10.",
         MsgIcon::Critical},
        {"ends early", ColourMode::Bpp4, {0x10, 0x80, 0, 0, 0x00, 'a'},
         "Could not read \"%1\" as an LZ77 stream:\r\nThe file ends early, in the item at offset 6 (0x6): its "
         "6 bytes make 1 of the 128 bytes the header gives.",
         MsgIcon::Critical},
        {"before the start", ColourMode::Bpp8, {0x10, 0x80, 0, 0, 0x40, 'a', 0x00, 0x01},
         "Could not read \"%1\" as an LZ77 stream:\r\nThe block at offset 6 (0x6) copies from 2 bytes back, "
         "before the start: only 1 bytes are made by then.",
         MsgIcon::Critical},
        {"longer than any stream", ColourMode::Bpp4, tooLong,
         "Could not read \"%1\" as an LZ77 stream:\r\nThe file is 9221 bytes long, more than the 9220 bytes "
         "of the longest stream that makes 8192 bytes.",
         MsgIcon::Critical},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        useMode(c.mode);
        loadTileSet(8, 8);
        openMap(MixedMap(600, BytesPerEntry(c.mode)), QStringLiteral("before.raw"));
        const ByteBuffer before = w().state.mapData;
        const QSize sizeBefore = mapSize();

        const QString path = writeRaw(c.stream, QStringLiteral("map.bin.lz"));
        const std::vector<MsgRequest> shown = openRaw(path);
        ASSERT_EQ(shown.size(), 1u);
        const MsgRequest &box = shown[0];
        if (c.text == wrongLength) {
            EXPECT_EQ(box.text, kWrongLengthText);
        } else if (c.text == noSize) {
            EXPECT_EQ(box.text, QStringLiteral("\"%1\" holds 1201 bytes, but a 4BPP TileMap has 2 bytes for every "
                                               "tile.\r\nThe TileMap was not changed.")
                                    .arg(QDir::toNativeSeparators(path)));
        } else {
            EXPECT_EQ(box.text, QString::fromLatin1(c.text).arg(QDir::toNativeSeparators(path)));
        }
        EXPECT_EQ(box.title, c.icon == MsgIcon::Critical ? QStringLiteral("ERROR") : w().state.baseCaption);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_EQ(w().state.mapData, before);
        EXPECT_EQ(mapSize(), sizeBefore);
        EXPECT_EQ(w().windowTitle(), w().state.baseCaption);
    }
}

// Under "LZ77-compressed map (*.lz)" the chosen name ends in .lz, whatever it ended in, and the
// question about replacing a file is for that name; the other filters take the name as it is.
TEST_F(CompressedMapFiles, TheLz77FilterGivesTheNameItsEndingAndAsksForThatName)
{
    loadTileSet(8, 8);
    const ByteBuffer map = MixedMap(600, 2);
    openMap(map);
    const ByteBuffer old{1, 2, 3, 4};

    struct Case {
        const char *name;
        const char *chosen;
        int filter;
        QStringList existing;
        MsgAnswer answer;
        const char *written; // nullptr: nothing written
        bool asked;
    };
    const Case cases[] = {
        {"new name", "map.bin", 4, {}, MsgAnswer::Ok, "map.bin.lz", false},
        {"the chosen name exists, not the final one", "map.bin", 4, {"map.bin"}, MsgAnswer::Ok, "map.bin.lz", false},
        {"the final name exists, replaced", "map.bin", 4, {"map.bin.lz"}, MsgAnswer::Yes, "map.bin.lz", true},
        {"the final name exists, kept", "map.bin", 4, {"map.bin.lz"}, MsgAnswer::No, nullptr, true},
        {"already ending in .lz, in any case", "map.LZ", 4, {}, MsgAnswer::Ok, "map.LZ", false},
        {"an ending of its own under All Files", "map.bin", 3, {}, MsgAnswer::Ok, "map.bin", false},
        {"a .lz name under another filter", "map.bin.lz", 1, {}, MsgAnswer::Ok, "map.bin.lz", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        for (const QString &name : c.existing)
            ASSERT_TRUE(PutFile(dir.filePath(name), old));

        const std::vector<MsgRequest> shown = saveAs(dir.filePath(QString::fromLatin1(c.chosen)), c.filter, c.answer);
        std::size_t next = 0;
        if (c.asked) {
            ASSERT_GE(shown.size(), 1u);
            const MsgRequest expected = Messages::ReplaceExistingFile(QStringLiteral("map.bin.lz"),
                                                                      QStringLiteral("Save TileMap File As..."));
            EXPECT_EQ(shown[0].text, expected.text);
            EXPECT_EQ(shown[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(shown[0].title, expected.title);
            ++next;
        }
        for (const QString &name : c.existing) {
            if (!c.written || name != QLatin1String(c.written)) {
                EXPECT_EQ(FileBytes(dir.filePath(name)), old) << name.toStdString();
            }
        }
        if (!c.written) {
            EXPECT_EQ(shown.size(), next);
            continue;
        }
        ASSERT_EQ(shown.size(), next + 1);
        EXPECT_EQ(shown[next].text, Messages::TileMapSaved().text);
        const QString written = dir.filePath(QString::fromLatin1(c.written));
        EXPECT_EQ(w().state.mapFilePath, written);
        const ByteBuffer bytes = FileBytes(written);
        EXPECT_EQ(written.endsWith(QLatin1String(".lz"), Qt::CaseInsensitive) ? Decoded(bytes) : bytes, map);
    }
}

// A saved .lz map goes into Open Recent as a map, and its entry opens it through its stream.
TEST_F(CompressedMapFiles, OpenRecentOpensACompressedMap)
{
    loadTileSet(8, 8);
    const ByteBuffer map = MixedMap(600, 2);
    openMap(map);
    ASSERT_EQ(saveAs(dir.filePath(QStringLiteral("level.bin")), 4).size(), 1u);
    openMap(MixedMap(600, 2, 64, 3), QStringLiteral("other.raw"));
    ASSERT_NE(w().state.mapData, map);

    const QList<QAction *> entries = w().recentFileEntries();
    ASSERT_GE(entries.size(), 2);
    ASSERT_EQ(entries[1]->data().toString(), dir.filePath(QStringLiteral("level.bin.lz")));
    EXPECT_TRUE(TriggerAnswering(entries[1], MsgAnswer::Ok).empty());
    EXPECT_EQ(w().state.mapData, map);
    EXPECT_EQ(w().state.mapFilePath, dir.filePath(QStringLiteral("level.bin.lz")));
    EXPECT_TRUE(viewShowsBuffer());
}

} // namespace
