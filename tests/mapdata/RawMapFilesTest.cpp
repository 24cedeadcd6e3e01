// "From RAW file" and "Save TileMap" in the window: the dialogs, the length limits of each mode,
// refusals that leave the map alone, the first size shown, saving back byte for byte, and saves
// that fail or meet a file in use.
#include "support/FifoRescue.h"
#include "support/SaveFaults.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "mapdata/KeepRatioSizes.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// The caption spelled out, so that one test pins the words themselves. The other tests compare the
// title with state.baseCaption, which would follow any change of the caption.
const QString kBase4 = QStringLiteral("ORVEL [4BPP Mode]");
// Compared whole, line break included, so it has to change together with the message. It stands
// for lengths outside the mode's limits; a length inside them that gives no size has another text.
const QString kWrongLengthText =
    QStringLiteral("I'm confused...\r\nThis file is to small or to big to be a TileMap!");

// Shared by the plain tests and by both parameterised suites below. It drives the save menu with
// scripted answers, and compares the map before and after an open that is refused or cancelled.
class RawMapFiles : public MapFileTest {
protected:
    // Save through the menu with the dialog answering the paths in turn; returns the boxes shown,
    // each answered with answer.
    // afterDialog, when given, runs each time the dialog has chosen its path.
    std::vector<MsgRequest> save(const QStringList &paths, MsgAnswer answer = MsgAnswer::Ok,
                                 const std::function<void()> &afterDialog = {})
    {
        std::vector<MsgRequest> shown;
        // Index of the next path to hand out, so it also tells how many of the paths the window
        // has asked for.
        qsizetype next = 0;
        // Both responders must be in place before the action is triggered, because the dialogs and
        // boxes are answered while trigger() runs. They go out of scope when the function returns.
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &r) {
            EXPECT_EQ(r.kind, FileDialogRequest::Kind::Save);
            // When the paths are used up the answer is an empty path, the same as a cancel, so a
            // window that asks once more gets no file to write to.
            const QString chosen = next < paths.size() ? paths[next++] : QString();
            if (afterDialog)
                afterDialog();
            return FileDialogAnswer{chosen, 1};
        });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            // Every box gets the same answer, the success message too: a save answered with Yes
            // also closes its last box with Yes.
            return answer;
        });
        Control<QAction>(w(), "mnuSaveTileMap")->trigger();
        // A save that stops early leaves next behind. With three paths and one dialog shown, next
        // is 1 and the check fails.
        EXPECT_EQ(next, paths.size()) << "dialogs shown";
        return shown;
    }

    // The map as it stands before an open that must change nothing.
    struct Snapshot {
        ByteBuffer bytes;
        QSize size;
        QStringList items;
    };
    // The members are values, not references, so an open that changes the window's state
    // afterwards cannot change what was noted here.
    Snapshot snapshot() { return {w().state.mapData, mapSize(), sizeItems()}; }
    // state.mapFilePath is left out on purpose, since a refused file's path is kept. The title
    // check makes sure that the loading suffix is gone again, and the view check that the picture
    // still agrees with the bytes.
    void expectUnchanged(const Snapshot &before)
    {
        EXPECT_EQ(w().state.mapData, before.bytes);
        EXPECT_EQ(mapSize(), before.size);
        EXPECT_EQ(sizeItems(), before.items);
        EXPECT_EQ(w().windowTitle(), w().state.baseCaption);
        EXPECT_TRUE(viewShowsBuffer());
    }
};

TEST_F(RawMapFiles, OpenShowsTheFileAtItsFirstSize)
{
    loadTileSet(8, 8);
    // 600 entries of 2 bytes, so the file is 1200 bytes long, well inside the 4BPP limits.
    const ByteBuffer bytes = MixedMap(600, 2);
    const QString path = writeRaw(bytes);
    FileDialogRequest asked;
    ScopedFileDialogResponder dialog([&](const FileDialogRequest &r) {
        // The request is copied out, so that its fields can be checked once the open is over.
        asked = r;
        return FileDialogAnswer{path, 1};
    });
    Control<QAction>(w(), "mnuOpenTMRaw")->trigger();

    EXPECT_EQ(asked.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(asked.title, QStringLiteral("Select a tilemap (RAW)..."));
    EXPECT_EQ(asked.filter, QStringLiteral("RAW & TileMap Files (*.raw, *.tmap)|*.raw;*.tmap|All Files (*.*)|*.*|"
                                           "Console maps (*.bin, *.lz)|*.bin;*.lz"));
    EXPECT_EQ(asked.flags, 6148);
    EXPECT_TRUE(asked.initialDir.isEmpty());

    EXPECT_EQ(w().state.mapFilePath, path);
    EXPECT_EQ(w().state.mapData, bytes);
    // The first size of the list is the narrowest one allowed: 600 entries at width 8 give 75
    // rows.
    EXPECT_EQ(mapSize(), QSize(8, 75));
    // Tiles of 8 x 8 pixels: 8 columns make 64 pixels and 75 rows make 600.
    EXPECT_EQ(Control<PictureBox>(w(), "picPalMap")->size(), QSize(64, 600));
    // 600 splits into a width and height of 8 or more in twelve ways, with widths 8, 10, 12, 15,
    // 20, 24, 25, 30, 40, 50, 60 and 75.
    EXPECT_EQ(sizeItems().size(), 12);
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentText(), QStringLiteral("8x75"));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMPresetSizes")->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(w().windowTitle(), kBase4);
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->pos(), QPoint(-1, -1));
    EXPECT_TRUE(viewShowsBuffer());
}

// WrongLength is a length outside the mode's limits. NoSize is one inside them that still gives no
// map, because it ends in half an entry or because no width and height of 8 or more multiply to
// its entries.
enum class Outcome { Opened, WrongLength, NoSize };

struct LengthCase {
    const char *name;
    ColourMode mode;
    int length;
    Outcome outcome;
};

class RawMapLength : public RawMapFiles, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(RawMapLength, OpensWithinTheModesLimitsAndRefusesTheRestUntouched)
{
    const LengthCase &c = GetParam();
    useMode(c.mode);
    loadTileSet(8, 8);
    const int bytesPerEntry = BytesPerEntry(c.mode);
    // Taken after the mode and the tile set are in place, as both can change the map. Only the
    // open then lies between the snapshot and the comparison.
    const Snapshot before = snapshot();
    // Rounds up, so that the resize below only ever cuts. For 1201 bytes at 2 bytes an entry this
    // makes 601 entries, or 1202 bytes, and the last byte is dropped; 127 is cut from 128 in the
    // same way.
    ByteBuffer bytes = MixedMap((c.length + 1) / bytesPerEntry, bytesPerEntry);
    bytes.resize(std::size_t(c.length), 0x01);
    const QString path = writeRaw(bytes);

    // Declared outside the block, because the responders fill them and are gone by the time they
    // are checked.
    QString captionDuringBox;
    std::vector<MsgRequest> shown;
    {
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            // The title has to be read while the box is open. Once trigger() has returned, it is
            // the plain caption again.
            captionDuringBox = w().windowTitle();
            return MsgAnswer::Ok;
        });
        Control<QAction>(w(), "mnuOpenTMRaw")->trigger();
    }
    EXPECT_EQ(w().state.mapFilePath, path); // kept also for a refused file
    EXPECT_EQ(w().windowTitle(), w().state.baseCaption);

    if (c.outcome == Outcome::Opened) {
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(w().state.mapData, bytes);
        // The list must not be empty here, which holds for each row marked Opened. The shortest
        // 4BPP file, 128 bytes, has 64 entries, and these fit only as 8x8.
        const MapSize first = KeepRatioSizesForBytes(c.length, bytesPerEntry).front();
        EXPECT_EQ(mapSize(), QSize(first.width, first.height));
        EXPECT_TRUE(viewShowsBuffer());
        return;
    }
    // Asserted, not just expected: the lines below read shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(captionDuringBox, w().state.baseCaption + QStringLiteral(" - Loading..."));
    EXPECT_EQ(shown[0].title, w().state.baseCaption);
    EXPECT_EQ(shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(shown[0].icon, MsgIcon::Question);
    // The length message is fixed and names no file. The other refusal has to name the file,
    // written with the separators of the platform.
    if (c.outcome == Outcome::WrongLength)
        EXPECT_EQ(shown[0].text, kWrongLengthText);
    else
        EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(path))) << shown[0].text.toStdString();
    expectUnchanged(before);
}

// Both modes allow the same range of entries, 64 (8x8) to 4096 (64x64). At 2 bytes an entry that
// is 128 to 8192 bytes in 4BPP, at 1 byte an entry 64 to 4096 in 8BPP, and the rows sit on each
// limit and one byte past it. 70 entries are inside the range but split only as 1x70, 2x35, 5x14
// and 7x10, each with a side below 8.
INSTANTIATE_TEST_SUITE_P(
    Table, RawMapLength,
    ::testing::Values(LengthCase{"Bpp4Shortest", ColourMode::Bpp4, 128, Outcome::Opened},
                      LengthCase{"Bpp4Longest", ColourMode::Bpp4, 8192, Outcome::Opened},
                      LengthCase{"Bpp4OneShort", ColourMode::Bpp4, 127, Outcome::WrongLength},
                      LengthCase{"Bpp4OneLong", ColourMode::Bpp4, 8193, Outcome::WrongLength},
                      LengthCase{"Bpp4Empty", ColourMode::Bpp4, 0, Outcome::WrongLength},
                      LengthCase{"Bpp4TwoThousand", ColourMode::Bpp4, 2000, Outcome::Opened},
                      LengthCase{"Bpp4OddLength", ColourMode::Bpp4, 1201, Outcome::NoSize},
                      LengthCase{"Bpp4SeventyEntries", ColourMode::Bpp4, 140, Outcome::NoSize},
                      LengthCase{"Bpp8Shortest", ColourMode::Bpp8, 64, Outcome::Opened},
                      LengthCase{"Bpp8Longest", ColourMode::Bpp8, 4096, Outcome::Opened},
                      LengthCase{"Bpp8OneShort", ColourMode::Bpp8, 63, Outcome::WrongLength},
                      LengthCase{"Bpp8OneLong", ColourMode::Bpp8, 4097, Outcome::WrongLength},
                      LengthCase{"Bpp8Empty", ColourMode::Bpp8, 0, Outcome::WrongLength},
                      LengthCase{"Bpp8TwoThousand", ColourMode::Bpp8, 2000, Outcome::Opened},
                      LengthCase{"Bpp8SeventyEntries", ColourMode::Bpp8, 70, Outcome::NoSize}),
    [](const ::testing::TestParamInfo<LengthCase> &info) { return std::string(info.param.name); });

TEST_F(RawMapFiles, AFileThatCannotBeReadIsNamedWithTheReason)
{
    loadTileSet(8, 8);
    const QString notRegular = QStringLiteral("It is not a regular file (a device, a pipe or a folder).");
    const QString folder = dir.filePath(QStringLiteral("folder.raw"));
    QDir(dir.path()).mkdir(QStringLiteral("folder.raw"));
    // gone.raw is never created, so the reason has to be the system's own text for a missing file.
    std::vector<std::pair<QString, QString>> cases = {{folder, notRegular},
                                                      {dir.filePath(QStringLiteral("gone.raw")), SystemReason(ENOENT)}};
#if defined(Q_OS_UNIX)
    // A device that never ends, and a pipe whose open waits for a writer.
    const QString zero = dir.filePath(QStringLiteral("zero.raw"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString pipe = dir.filePath(QStringLiteral("pipe.raw"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Lives until the test ends, so it covers the open of the pipe in the loop below.
    const FifoRescue rescue(pipe);
    // The link is judged by what it points to: it gets the same reason as the folder, although its
    // own name looks like any raw file.
    cases.push_back({zero, notRegular});
    cases.push_back({pipe, notRegular});
#endif
    for (const auto &[path, reason] : cases) {
        SCOPED_TRACE(path.toStdString());
        // Taken anew for each path, so a failure is put down to the file that caused it.
        const Snapshot before = snapshot();
        const std::vector<MsgRequest> shown = openRaw(path);
        ASSERT_EQ(shown.size(), 1u);
        const QStringList lines = shown[0].text.split(QStringLiteral("\r\n"));
        // The message has exactly two lines, the first naming the file and the second giving the
        // reason.
        ASSERT_EQ(lines.size(), 2) << shown[0].text.toStdString();
        EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(path))) << lines[0].toStdString();
        EXPECT_EQ(lines[1], reason);
        // A file that cannot be read is an error with its own title. The length refusals use the
        // question icon and the window's caption instead.
        EXPECT_EQ(shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(shown[0].title, QStringLiteral("ERROR"));
        expectUnchanged(before);
    }
}

TEST_F(RawMapFiles, AFileOfGigabytesGetsTheLengthMessage)
{
    loadTileSet(8, 8);
    const QString huge = dir.filePath(QStringLiteral("huge.raw"));
    {
        // The inner block closes the file before the window opens it.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 2 << 30 is 2147483648, one more than a signed 32-bit int can hold, so the length has to
        // be compared as 64 bits. The cast keeps the shift itself from overflowing.
        ASSERT_TRUE(file.resize(qint64(2) << 30)); // sparse: no blocks on the disk
    }
    const Snapshot before = snapshot();
    const std::vector<MsgRequest> shown = openRaw(huge);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kWrongLengthText);
    expectUnchanged(before);
}

TEST_F(RawMapFiles, ASecondFileOfTheSameLengthIsDrawnFromItsOwnBytes)
{
    loadTileSet(8, 8);
    openMap(MixedMap(600, 2));
    ASSERT_EQ(mapSize(), QSize(8, 75));
    // Same length, so the same first size: the list's selection alone would draw nothing new.
    const ByteBuffer second = MixedMap(600, 2, 64, 5);
    // Guards the test itself: with equal bytes, a view still drawn from the first file would pass
    // the checks below.
    ASSERT_NE(second, w().state.mapData);
    openMap(second, QStringLiteral("second.raw"));
    EXPECT_EQ(w().state.mapData, second);
    EXPECT_EQ(mapSize(), QSize(8, 75));
    EXPECT_TRUE(viewShowsBuffer());
}

TEST_F(RawMapFiles, SavingRightAfterOpeningWritesTheSameFile)
{
    struct Case {
        ColourMode mode;
        QSize size;
    };
    for (const Case &c : {Case{ColourMode::Bpp4, {20, 18}}, Case{ColourMode::Bpp4, {30, 20}},
                          Case{ColourMode::Bpp4, {32, 32}}, Case{ColourMode::Bpp8, {30, 20}}}) {
        // A new window for each case, so that the mode, the chosen size and the saved flag of the
        // case before do not carry over.
        freshWindow();
        useMode(c.mode);
        loadTileSet(8, 8);
        const ByteBuffer bytes = MixedMap(c.size.width() * c.size.height(), BytesPerEntry(c.mode));
        openMap(bytes, QStringLiteral("in.raw"));
        // Builds the text of the list entry, such as 20x18. Without this step the map would stay
        // at the first size of its list.
        chooseSize(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()));
        ASSERT_EQ(mapSize(), c.size);
        // A step out and back changes nothing either.
        ClickButton(Control<QPushButton>(w(), "cmdWMore"));
        ClickButton(Control<QPushButton>(w(), "cmdWLess"));

        const QString out = dir.filePath(QStringLiteral("out.raw"));
        FileDialogRequest asked;
        std::vector<MsgRequest> shown;
        {
            // Uses its own responders instead of save(), because the request's title, filter and
            // flags are checked too.
            ScopedFileDialogResponder dialog([&](const FileDialogRequest &r) {
                asked = r;
                return FileDialogAnswer{out, 1};
            });
            ScopedMsgResponder boxes([&](const MsgRequest &r) {
                shown.push_back(r);
                return MsgAnswer::Ok;
            });
            Control<QAction>(w(), "mnuSaveTileMap")->trigger();
        }
        // The cases are 720, 1200, 2048 and 600 bytes long, so a file left by the case before
        // cannot pass for this one.
        EXPECT_EQ(FileBytes(out), bytes) << c.size.width() << "x" << c.size.height();
        // After a save the window's path is the file written, no longer the one opened.
        EXPECT_EQ(w().state.mapFilePath, out);
        EXPECT_TRUE(w().state.mapWasSaved);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("TileMap was saved successfully!"));
        EXPECT_EQ(shown[0].icon, MsgIcon::None);
        EXPECT_EQ(shown[0].title, QStringLiteral("INFO"));
        EXPECT_EQ(asked.kind, FileDialogRequest::Kind::Save);
        EXPECT_EQ(asked.title, QStringLiteral("Save TileMap File As..."));
        EXPECT_EQ(asked.filter, QStringLiteral("RAW Tilemap File (*.raw)|*.raw|TileMap File (*.tmap)|*.tmap|"
                                               "All Files (*.*)|*.*|LZ77-compressed map (*.lz)|*.lz"));
        EXPECT_EQ(asked.flags, 6146);
        EXPECT_TRUE(asked.initialName.isEmpty());
    }
}

// The faults of every save, and one only the window meets: the folder deleted while the user
// looks at the dialog's answer.
std::vector<SaveFault> WindowSaveFaults()
{
    std::vector<SaveFault> faults = CommonSaveFaults();
    faults.push_back({"FolderDeletedAfterTheDialog", [](const QDir &dir, const QByteArray &old) {
                          const QString folder = dir.filePath(QStringLiteral("gone"));
                          dir.mkdir(QStringLiteral("gone"));
                          const QString target = folder + QStringLiteral("/saved.raw");
                          PutOldFile(target, old);
                          // No path is named for the old bytes: they go with the folder, so the
                          // test expects the target to be missing afterwards.
                          SaveSetup setup = Keeping(target, {});
                          setup.reason = SystemReason(ENOENT);
                          // folder is captured by value, because this runs during the save, long
                          // after the preparing function has returned.
                          setup.afterDialog = [folder] { QDir(folder).removeRecursively(); };
                          return setup;
                      }});
    return faults;
}

class SaveFaults : public RawMapFiles, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaults, KeepTheOldFileAndSayWhy)
{
    loadTileSet(8, 8);
    openMap(MixedMap(600, 2));
    // A save that worked before must not vouch for this one.
    save({dir.filePath(QStringLiteral("earlier.raw"))});
    // The flag must be true here, or finding it false after the failed save would prove nothing.
    ASSERT_TRUE(w().state.mapWasSaved);

    // The length is given because the fifth byte is zero: without it the array would end there,
    // with 4 bytes instead of 6.
    const QByteArray oldBytes("\x34\x12\xFF\xFF\x00\x0C", 6);
    const ByteBuffer old(oldBytes.begin(), oldBytes.end());
    const SaveSetup setup = GetParam().prepare(QDir(dir.path()), oldBytes);
    // Declared at the level of the test, so that it lasts through the save and the checks that
    // follow.
    ImmutableUntilEnd unlock;
    // A non-empty answer tells why the fault could not be set up here, and the test is skipped
    // with that text instead of failing.
    if (const std::string why = ArmSaveFault(setup, unlock); !why.empty())
        GTEST_SKIP() << why;

    // Listed once the fault is in place and before the save, so that files made by the setup are
    // not taken for leftovers. Where the folder is deleted after the dialog, nothing can be left,
    // and an empty list is expected.
    const QStringList before = setup.afterDialog ? QStringList() : FolderListing(setup.target);
    const std::vector<MsgRequest> shown = save({setup.target}, MsgAnswer::Ok, setup.afterDialog);

    ASSERT_EQ(shown.size(), 1u);
    const QStringList lines = shown[0].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2) << shown[0].text.toStdString();
    EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(setup.target))) << lines[0].toStdString();
    EXPECT_FALSE(lines[1].isEmpty());
    // Some faults give no fixed reason; for those the second line only has to say something.
    if (!setup.reason.isEmpty()) {
        EXPECT_EQ(lines[1], setup.reason);
    }
    EXPECT_EQ(shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(shown[0].title, QStringLiteral("ERROR"));
    EXPECT_FALSE(w().state.mapWasSaved);
    // keeps is the path where the old bytes must still be found, and is empty when no file may be
    // left at the target.
    if (setup.keeps.isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(setup.target));
    } else {
        EXPECT_EQ(FileBytes(setup.keeps), old);
    }
    // Nor is a temporary file left beside the target.
    EXPECT_EQ(FolderListing(setup.target), before);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFaults, ::testing::ValuesIn(WindowSaveFaults()),
                         [](const ::testing::TestParamInfo<SaveFault> &info) { return std::string(info.param.name); });

// Holds a lock on a file as another program would; IsFileInUse looks through a new open.
struct HeldFile {
    // Stays -1 when the file could not be opened or locked, which the test checks before it relies
    // on the lock.
    int fd = -1;
    explicit HeldFile(const QString &path)
    {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        // flock ties the lock to this one open of the file, so another open conflicts with it even
        // inside the same process. That is why the test needs no second program.
        if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~HeldFile()
    {
        // Closing the descriptor also gives up the lock, as no copy of it was made.
        if (fd >= 0)
            ::close(fd);
    }
};

TEST_F(RawMapFiles, AFileInUseAsksForAnotherPlaceAsLongAsTheAnswerIsYes)
{
    loadTileSet(8, 8);
    const ByteBuffer bytes = MixedMap(600, 2);
    openMap(bytes);
    const ByteBuffer old{1, 2, 3, 4};
    const QString held = dir.filePath(QStringLiteral("held.raw"));
    // The file must exist before it is locked, since HeldFile opens it without creating it.
    ASSERT_TRUE(PutFile(held, old));
    HeldFile lock(held);
    ASSERT_GE(lock.fd, 0);
    const QString free = dir.filePath(QStringLiteral("free.raw"));

    // Two rounds on the locked file, then a free one: three dialogs and three boxes, two questions
    // and the success message.
    std::vector<MsgRequest> shown = save({held, held, free}, MsgAnswer::Yes);
    ASSERT_EQ(shown.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(shown[i].text, QStringLiteral("The file you want to save to is currently in use.\r\n"
                                                "Close the file or program it's opened in and try again.\r\n\r\n"
                                                "Or, do you want to select a new location to save to?"));
        EXPECT_EQ(shown[i].buttons, MsgButtons::YesNo);
        EXPECT_EQ(shown[i].icon, MsgIcon::Warning);
        EXPECT_EQ(shown[i].title, QStringLiteral("ERROR"));
    }
    EXPECT_EQ(shown[2].text, QStringLiteral("TileMap was saved successfully!"));
    EXPECT_EQ(FileBytes(free), bytes);
    // Neither refused round may have touched the locked file, not even by emptying it.
    EXPECT_EQ(FileBytes(held), old);

    // No gives up: nothing written, nothing claimed.
    w().state.mapWasSaved = false;
    // One path and No: the save has to end after its first dialog.
    shown = save({held}, MsgAnswer::No);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].buttons, MsgButtons::YesNo);
    EXPECT_FALSE(w().state.mapWasSaved);
    EXPECT_EQ(FileBytes(held), old);
}

TEST_F(RawMapFiles, CancelledDialogsChangeNothing)
{
    loadTileSet(8, 8);
    const Snapshot before = snapshot();
    // An empty path is how the responder plays a cancelled dialog. No box may follow it.
    EXPECT_TRUE(openRaw(QString()).empty());
    expectUnchanged(before);
    EXPECT_TRUE(save({QString()}).empty());
    EXPECT_FALSE(w().state.mapWasSaved);
}

TEST_F(RawMapFiles, TheSaveATileSetLoadOffersWritesTheMapAndTheLoadGoesOn)
{
    loadTileSet(8, 8);
    const ByteBuffer bytes = MixedMap(600, 2);
    openMap(bytes);
    const QString out = dir.filePath(QStringLiteral("kept.raw"));
    const QString sheet = writeImage(TileSheet(2, 2), QStringLiteral("second.bmp"));
    std::vector<MsgRequest> shown;
    QStringList dialogs;
    {
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &r) {
            dialogs << r.title;
            // One responder serves both dialogs and tells them apart by kind, so the path fits
            // whichever comes first; their order is checked below.
            return FileDialogAnswer{r.kind == FileDialogRequest::Kind::Save ? out : sheet, 1};
        });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            // Yes goes only to the offer to save, the box with three buttons. The success message
            // gets OK.
            return r.buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes : MsgAnswer::Ok;
        });
        Control<QAction>(w(), "mnuOpenTileSet")->trigger();
    }
    // The map has to be saved before the tile set dialog opens.
    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("Save TileMap File As..."), QStringLiteral("Open a TileSet Image...")}));
    ASSERT_EQ(shown.size(), 2u); // the offer and the success: no "you didn't save" question
    EXPECT_EQ(shown[1].text, QStringLiteral("TileMap was saved successfully!"));
    EXPECT_EQ(FileBytes(out), bytes);
    // Two tiles of 8 pixels side by side: the new sheet was loaded after the save, so the load was
    // not dropped.
    EXPECT_EQ(Control<PictureBox>(w(), "picTileSet")->width(), 16);
}

} // namespace
