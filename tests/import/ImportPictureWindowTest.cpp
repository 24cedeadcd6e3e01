// File > Import Picture... through the menu: the save offer, the picture chosen, the dialog
// worked as a person would, and what the editor holds afterwards; a refusal, Cancel, the replace
// question's No and a write failing part-way leave every file as it was.
#include "app/ImportPictureDialog.h"
#include "app/Messages.h"
#include "import/ImportMessages.h"
#include "import/ImportPictures.h"
#include "import/OutputFileSystem.h"
#include "mapdata/Captions.h"
#include "mapdata/ScreenblockOrder.h"
#include "support/PlainFiles.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoStack>

#include <functional>
#include <vector>

using namespace testsupport;
using importtest::Backdrop;
using importtest::Colour;
using importtest::Written;

namespace {

// A picture of width x height pixels on the backdrop, with tiles drawn on its top row: A (left
// half one colour, right half another), A mirrored left to right, and a checker of a third colour,
// which the last tile of the row repeats. With flips it has 3 unique tiles, without them 4; 4
// colours with colour 0.
QImage Scene(int width, int height)
{
    return importtest::Pixels(width, height, [width](int x, int y) {
        const int column = x / 8;
        const int tile = y >= 8 ? 0 : column == width / 8 - 1 ? 3 : column;
        const int px = x % 8, py = y % 8;
        switch (tile) {
        case 1: return px < 4 ? Colour(1) : Colour(2);
        case 2: return px < 4 ? Colour(2) : Colour(1);
        case 3: return (px + py) % 2 ? Colour(3) : Backdrop();
        default: return Backdrop();
        }
    });
}

// Seventeen colours in the first tile: more than 15 besides colour 0.
QImage TooColourful()
{
    return importtest::Pixels(64, 64, [](int x, int y) { return x < 8 && y < 8 ? Colour((x + 8 * y) % 17) : Backdrop(); });
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Every file in the folder, hidden ones too, with its contents.
std::vector<std::pair<QString, QByteArray>> FolderContents(const QString &folder)
{
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files.emplace_back(name, Contents(QDir(folder).filePath(name)));
    return files;
}

void ChooseMode(ImportPictureDialog &dialog, ColourMode mode)
{
    QComboBox *modes = Control<QComboBox>(dialog, "cmbMode");
    modes->setCurrentIndex(modes->findData(int(mode)));
}

void PressOk(ImportPictureDialog &dialog)
{
    ClickButton(Control<QPushButton>(dialog, "cmdOK"));
}

// Renames to or from one path fail, as a file held by another program makes them.
class RenameFails final : public OutputFileSystem {
public:
    explicit RenameFails(QString path) : path_(std::move(path)) {}
    bool exists(const QString &path) override { return RealOutputFileSystem().exists(path); }
    QString create(const QString &path, const QByteArray &bytes, const QString &like) override
    {
        return RealOutputFileSystem().create(path, bytes, like);
    }
    QString rename(const QString &from, const QString &to) override
    {
        if (from == path_ || to == path_)
            return QStringLiteral("the file is locked");
        return RealOutputFileSystem().rename(from, to);
    }
    QString remove(const QString &path) override { return RealOutputFileSystem().remove(path); }

private:
    QString path_;
};

class PictureImport : public WindowTest {
protected:
    QString picturePath() const { return dir.filePath(QStringLiteral("title.png")); }
    QString tileSetPath() const { return dir.filePath(QStringLiteral("title_tiles.png")); }
    QString mapPath() const { return dir.filePath(QStringLiteral("title.raw")); }
    QString palettePath() const { return dir.filePath(QStringLiteral("title.pal")); }

    // Import Picture... from the menu with the picture chosen and the dialog worked by work; the
    // save offer is declined, the replace question answered replace. Returns the boxes shown.
    std::vector<MsgRequest> importPicture(const std::function<void(ImportPictureDialog &)> &work,
                                          MsgAnswer replace = MsgAnswer::Yes)
    {
        std::vector<MsgRequest> shown;
        ScopedFileDialogResponder chooser([&](const FileDialogRequest &request) {
            EXPECT_EQ(request.title, QStringLiteral("Import a Picture..."));
            return FileDialogAnswer{picturePath(), 1};
        });
        ScopedMsgResponder boxes([&](const MsgRequest &request) {
            shown.push_back(request);
            return request.buttons == MsgButtons::YesNoCancel ? MsgAnswer::No
                 : request.buttons == MsgButtons::YesNo       ? replace
                                                              : MsgAnswer::Ok;
        });
        dialogShown = false;
        ScopedImportDialogResponder person([&](ImportPictureDialog &dialog) {
            dialogShown = true;
            work(dialog);
        });
        Control<QAction>(*window, "mnuImportPicture")->trigger();
        return shown;
    }

    bool dialogShown = false;
};

TEST_F(PictureImport, SitsBelowOpenTileSetAndIsAlwaysUsable)
{
    const QList<QAction *> entries = Control<QMenu>(*window, "mnuFile")->actions();
    const qsizetype open = entries.indexOf(Control<QAction>(*window, "mnuOpenTileSet"));
    ASSERT_GE(open, 0);
    EXPECT_EQ(entries.value(open + 1), Control<QAction>(*window, "mnuImportPicture"));
    EXPECT_EQ(Control<QAction>(*window, "mnuImportPicture")->text(), QStringLiteral("&Import Picture..."));
    // Usable before any tile set, with one loaded, and after a refused load has swept the
    // controls off.
    EXPECT_TRUE(Control<QAction>(*window, "mnuImportPicture")->isEnabled());
    loadTileSet(4, 4);
    EXPECT_TRUE(Control<QAction>(*window, "mnuImportPicture")->isEnabled());
    const QString broken = writeImage(Scene(60, 64), QStringLiteral("broken.bmp"));
    ScopedFileDialogResponder chooser([&](const FileDialogRequest &) { return FileDialogAnswer{broken, 1}; });
    const std::vector<MsgRequest> shown = TriggerAnswering(Control<QAction>(*window, "mnuOpenTileSet"), MsgAnswer::No);
    ASSERT_EQ(shown.size(), 2u) << "the save offer and the refusal";
    ASSERT_FALSE(Control<QAction>(*window, "mnuSaveTileMap")->isEnabled());
    EXPECT_TRUE(Control<QAction>(*window, "mnuImportPicture")->isEnabled());
}

// A tile set of another mode is loaded first: the import switches without the mode's question.
TEST_F(PictureImport, LoadsTheTileSetTheMapAndThePaletteInTheModeChosen)
{
    struct Case {
        ColourMode mode;
        QSize picture;
        bool screenblocks;
    };
    const Case cases[] = {
        {ColourMode::Bpp4, {64, 64}, false},
        {ColourMode::Bpp8, {128, 64}, false},
        {ColourMode::Bpp8Text, {512, 256}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(ModeName(c.mode).toStdString());
        freshWindow();
        for (const QString &path : {tileSetPath(), mapPath(), palettePath()})
            QFile::remove(path);
        useMode(c.mode == ColourMode::Bpp8 ? ColourMode::Bpp4 : ColourMode::Bpp8);
        loadTileSet(4, 4);
        const QImage scene = Scene(c.picture.width(), c.picture.height());
        ASSERT_TRUE(scene.save(picturePath()));

        const std::vector<MsgRequest> shown = importPicture([&](ImportPictureDialog &dialog) {
            ChooseMode(dialog, c.mode);
            Control<QCheckBox>(dialog, "chkScreenblocks")->setChecked(c.screenblocks);
            PressOk(dialog);
        });
        ASSERT_EQ(shown.size(), 1u) << "the save offer alone";
        EXPECT_EQ(shown[0].text, Messages::SaveBeforeNewTileSet().text);

        EXPECT_EQ(window->colourMode(), c.mode);
        EXPECT_EQ(window->state.tileSetPath, tileSetPath());
        EXPECT_EQ(window->state.tileSet.tileCount, 16) << "one row of 16, padded";
        const MapSize size{c.picture.width() / 8, c.picture.height() / 8};
        EXPECT_EQ(window->mapSize(), size);
        // The map as its file holds it, read back in the order it was written in.
        const QByteArray file = Contents(mapPath());
        const ByteBuffer stored(file.begin(), file.end());
        EXPECT_EQ(window->state.mapData, MapFromStoredBytes(stored, size, c.screenblocks));
        EXPECT_EQ(window->state.mapData != stored, c.screenblocks);
        EXPECT_EQ(window->state.screenblockOrder, c.screenblocks);
        EXPECT_EQ(window->state.mapFilePath, mapPath());

        ASSERT_EQ(window->state.palettes.placed().size(), 1);
        EXPECT_EQ(window->state.palettes.placed()[0].path, palettePath());
        EXPECT_EQ(window->state.palettes.placed()[0].bank, 0);
        EXPECT_TRUE(Control<QAction>(*window, "mnuRealColours")->isChecked());
        ASSERT_TRUE(window->drawsRealColours());
        // Drawn in the console's colours, the map is the picture at 5 bits a channel.
        const QImage view = Control<PictureBox>(*window, "picTileMap")->image();
        ASSERT_EQ(view.size(), c.picture);
        int wrong = 0;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                wrong += (view.pixel(x, y) | 0xFF000000u) != Written(scene.pixel(x, y));
        EXPECT_EQ(wrong, 0);

        // A fresh history, the map counted as saved.
        QUndoStack *history = Control<QUndoStack>(*window, "mapHistory");
        EXPECT_EQ(history->count(), 0);
        EXPECT_TRUE(history->isClean());
        EXPECT_FALSE(Control<QAction>(*window, "mnuUndo")->isEnabled());
    }
}

TEST_F(PictureImport, PreviewFollowsTheOptions)
{
    ASSERT_TRUE(Scene(64, 64).save(picturePath()));
    struct Step {
        std::function<void(ImportPictureDialog &)> change;
        QString preview; // empty: the tile set's name refused
        bool flipsUsable;
        bool flipsOn;
    };
    const QString colourNotHex = Messages::ColourZeroNotHex(QStringLiteral("12AB"));
    const std::vector<Step> steps = {
        {[](ImportPictureDialog &) {}, QStringLiteral("3 tiles, 1 banks, 4 colours"), true, true},
        {[](ImportPictureDialog &d) { Control<QCheckBox>(d, "chkUseFlips")->setChecked(false); },
         QStringLiteral("4 tiles, 1 banks, 4 colours"), true, false},
        // 8BPP has no mirrors: the box goes off, and comes back as it was left.
        {[](ImportPictureDialog &d) { ChooseMode(d, ColourMode::Bpp8); }, QStringLiteral("4 tiles, 4 colours"), false,
         false},
        {[](ImportPictureDialog &d) { ChooseMode(d, ColourMode::Bpp8Text); }, QStringLiteral("4 tiles, 4 colours"),
         true, false},
        {[](ImportPictureDialog &d) { Control<QCheckBox>(d, "chkUseFlips")->setChecked(true); },
         QStringLiteral("3 tiles, 4 colours"), true, true},
        {[](ImportPictureDialog &d) {
             Control<QRadioButton>(d, "optColourZeroChosen")->setChecked(true);
             Control<QLineEdit>(d, "txtColourZero")->setText(QStringLiteral("12AB"));
         },
         colourNotHex, true, true},
        {[](ImportPictureDialog &d) { Control<QRadioButton>(d, "optColourZeroAuto")->setChecked(true); },
         QStringLiteral("3 tiles, 4 colours"), true, true},
        {[](ImportPictureDialog &d) { Control<QLineEdit>(d, "txtTileSetFile")->setText(QStringLiteral("tiles.bmp")); },
         QString(), true, true},
    };
    // A name without a folder is beside the picture.
    const QString notPng = PathRefusalReason({PathFault::TileSetNotPng, dir.filePath(QStringLiteral("tiles.bmp"))});
    std::vector<QString> previews;
    std::vector<bool> flipsUsable, flipsOn;
    const std::vector<MsgRequest> shown = importPicture([&](ImportPictureDialog &dialog) {
        // Only what the picture and the editor allow can be asked for.
        EXPECT_FALSE(Control<QCheckBox>(dialog, "chkAddToLoaded")->isEnabled()) << "no tile set is loaded";
        EXPECT_FALSE(Control<QCheckBox>(dialog, "chkKeepNumbers")->isEnabled()) << "no colour numbers";
        EXPECT_EQ(Control<QComboBox>(dialog, "cmbTileSetWidth")->currentText(), QStringLiteral("16"));
        EXPECT_EQ(Control<QLineEdit>(dialog, "txtTileSetFile")->text(), tileSetPath());
        EXPECT_EQ(Control<QLineEdit>(dialog, "txtMapFile")->text(), mapPath());
        EXPECT_EQ(Control<QLineEdit>(dialog, "txtPaletteFile")->text(), palettePath());
        for (const Step &step : steps) {
            step.change(dialog);
            previews.push_back(Control<QLabel>(dialog, "lblImportPreview")->text());
            flipsUsable.push_back(Control<QCheckBox>(dialog, "chkUseFlips")->isEnabled());
            flipsOn.push_back(Control<QCheckBox>(dialog, "chkUseFlips")->isChecked());
        }
        ClickButton(Control<QPushButton>(dialog, "cmdCancel"));
    });
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(previews.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].preview.isEmpty())
            EXPECT_TRUE(previews[i].contains(notPng)) << i << ": " << previews[i].toStdString();
        else
            EXPECT_EQ(previews[i], steps[i].preview) << i;
        EXPECT_EQ(flipsUsable[i], steps[i].flipsUsable) << i;
        EXPECT_EQ(flipsOn[i], steps[i].flipsOn) << i;
    }
    EXPECT_EQ(FolderContents(dir.path()).size(), 1u) << "the picture alone";
}

// The options a picture or a mode has no use for cannot be ticked: colour numbers are kept only
// from an indexed picture, and screenblocks are only for 16-bit entries at a size that has them.
TEST_F(PictureImport, OffersOnlyTheOptionsThePictureAndTheModeCanTake)
{
    struct Case {
        QSize picture;
        bool indexed;
        ColourMode mode;
        bool keepUsable;
        bool screenblocksUsable;
    };
    const Case cases[] = {
        {{64, 64}, false, ColourMode::Bpp4, false, false},
        {{512, 256}, true, ColourMode::Bpp4, true, true},
        {{512, 256}, true, ColourMode::Bpp8, true, false},
        {{256, 512}, false, ColourMode::Bpp8Text, false, true},
    };
    // The editor's screenblock order is the dialog's at first, where the map can have it.
    Control<QAction>(*window, "mnuScreenblockOrder")->trigger();
    ASSERT_TRUE(window->state.screenblockOrder);
    for (const Case &c : cases) {
        const QImage scene = Scene(c.picture.width(), c.picture.height());
        ASSERT_TRUE((c.indexed ? scene.convertToFormat(QImage::Format_Indexed8) : scene).save(picturePath()));
        bool keepUsable = !c.keepUsable, screenblocksUsable = !c.screenblocksUsable, screenblocks = false;
        importPicture([&](ImportPictureDialog &dialog) {
            ChooseMode(dialog, c.mode);
            keepUsable = Control<QCheckBox>(dialog, "chkKeepNumbers")->isEnabled();
            screenblocksUsable = Control<QCheckBox>(dialog, "chkScreenblocks")->isEnabled();
            screenblocks = Control<QCheckBox>(dialog, "chkScreenblocks")->isChecked();
        });
        SCOPED_TRACE(std::to_string(c.picture.width()) + " " + ModeName(c.mode).toStdString());
        EXPECT_EQ(keepUsable, c.keepUsable);
        EXPECT_EQ(screenblocksUsable, c.screenblocksUsable);
        EXPECT_EQ(screenblocks, c.screenblocksUsable);
    }
}

// Nothing the import refuses, nor anything the user turns down, writes a file or touches the
// editor.
TEST_F(PictureImport, WritesNothingWhenRefusedCancelledOrNotToReplace)
{
    struct Case {
        const char *name;
        QImage picture;
        bool pressOk;
        bool dialog;
        QString reason; // the box's reason; empty for none
    };
    ImportPicture colourful{TooColourful(), {}};
    const ImportRefusal tooMany = ImportPictureTiles(colourful, ImportOptions{}).refusal;
    ASSERT_EQ(tooMany.fault, ImportFault::TileColours);
    const Case cases[] = {
        {"cancelled", Scene(64, 64), false, true, {}},
        {"not to replace", Scene(64, 64), true, true, {}},
        {"too many colours in a tile", TooColourful(), true, true, ImportRefusalReason(tooMany)},
        {"a side of 60 pixels", Scene(60, 64), true, false,
         PictureRefusalReason({PictureVerdict::BadSize, {60, 64}, {}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        ASSERT_TRUE(c.picture.save(picturePath()));
        // The map file is there from before: replacing it is asked about.
        ASSERT_TRUE(PutFile(mapPath(), ByteBuffer{1, 2, 3}));
        const auto before = FolderContents(dir.path());

        const std::vector<MsgRequest> shown = importPicture(
            [&](ImportPictureDialog &dialog) {
                if (c.pressOk)
                    PressOk(dialog);
                // Still open: a person would then cancel.
                ClickButton(Control<QPushButton>(dialog, "cmdCancel"));
            },
            MsgAnswer::No);

        EXPECT_EQ(dialogShown, c.dialog);
        std::vector<QString> texts;
        for (const MsgRequest &box : shown)
            texts.push_back(box.text);
        if (!c.reason.isEmpty()) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, ImportRefusalHeading(picturePath()) + QStringLiteral("\r\n") + c.reason);
            EXPECT_EQ(shown[0].icon, MsgIcon::Critical);
        } else if (c.pressOk) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, Messages::ImportReplacesFiles({mapPath()}).text);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(FolderContents(dir.path()), before);
        EXPECT_TRUE(window->state.tileSetPath.isEmpty());
        EXPECT_FALSE(Control<QAction>(*window, "mnuSaveTileMap")->isEnabled());
    }
}

TEST_F(PictureImport, AWriteFailingPartWayLeavesEveryFileAsItWas)
{
    loadTileSet(4, 4);
    const QString loaded = window->state.tileSetPath;
    ASSERT_TRUE(Scene(64, 64).save(picturePath()));
    for (const QString &path : {tileSetPath(), mapPath(), palettePath()})
        ASSERT_TRUE(PutFile(path, ByteBuffer{9, 8, 7}));
    const auto before = FolderContents(dir.path());

    // The tile set is written first and put back when the map cannot take its place.
    RenameFails locked(mapPath());
    ScopedImportOutputFileSystem files(locked);
    const std::vector<MsgRequest> shown = importPicture([&](ImportPictureDialog &dialog) {
        PressOk(dialog);
        ClickButton(Control<QPushButton>(dialog, "cmdCancel"));
    });

    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].text, Messages::ImportReplacesFiles({tileSetPath(), mapPath(), palettePath()}).text);
    EXPECT_TRUE(shown[2].text.startsWith(ImportRefusalHeading(picturePath()) + QStringLiteral("\r\n")));
    EXPECT_TRUE(shown[2].text.contains(QStringLiteral("the file is locked"))) << shown[2].text.toStdString();
    EXPECT_TRUE(shown[2].text.contains(QDir::toNativeSeparators(mapPath()))) << shown[2].text.toStdString();
    EXPECT_EQ(FolderContents(dir.path()), before);
    EXPECT_EQ(window->state.tileSetPath, loaded);
}

// Added to the tile set it made, the picture brings no tile of its own, and the tile set keeps
// its width.
TEST_F(PictureImport, AddedToItsOwnTileSetThePictureAddsNoTile)
{
    ASSERT_TRUE(Scene(64, 64).save(picturePath()));
    importPicture([](ImportPictureDialog &dialog) {
        EXPECT_FALSE(Control<QCheckBox>(dialog, "chkAddToLoaded")->isEnabled());
        Control<QComboBox>(dialog, "cmbTileSetWidth")->setCurrentText(QStringLiteral("8"));
        PressOk(dialog);
    });
    ASSERT_EQ(window->state.tileSet.tilesPerRow(), 8);
    const ByteBuffer map = window->state.mapData;

    QString preview;
    bool widthUsable = true;
    importPicture([&](ImportPictureDialog &dialog) {
        Control<QCheckBox>(dialog, "chkAddToLoaded")->setChecked(true);
        preview = Control<QLabel>(dialog, "lblImportPreview")->text();
        widthUsable = Control<QComboBox>(dialog, "cmbTileSetWidth")->isEnabled();
        PressOk(dialog);
    });
    EXPECT_EQ(preview, QStringLiteral("0 tiles, 1 banks, 4 colours"));
    EXPECT_FALSE(widthUsable);
    EXPECT_EQ(window->state.tileSet.tilesPerRow(), 8);
    EXPECT_EQ(window->state.tileSet.tileCount, 8);
    EXPECT_EQ(window->state.mapData, map);
}

// The import's own write of the files loaded is no change for the watch to follow: the tile set
// and the palette written over those loaded are not read again.
TEST_F(PictureImport, TheWatchIgnoresTheImportsOwnWrite)
{
    ASSERT_TRUE(Scene(64, 64).save(picturePath()));
    importPicture(PressOk);
    ASSERT_EQ(window->state.tileSetPath, tileSetPath());
    const QByteArray first = Contents(tileSetPath());

    const std::vector<MsgRequest> shown = importPicture([](ImportPictureDialog &dialog) {
        Control<QCheckBox>(dialog, "chkUseFlips")->setChecked(false);
        PressOk(dialog);
    });
    ASSERT_EQ(shown.size(), 2u) << "the save offer and the replace question";
    ASSERT_NE(Contents(tileSetPath()), first);
    EXPECT_EQ(window->state.tileSet.tileCount, 16);
    // Whatever the system has told the watchers of the write by now; then another file in the
    // folder, which has the watchers look at theirs again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Control<QTimer>(*window, "tmrTileSetReload")->isActive());
    EXPECT_FALSE(Control<QTimer>(*window, "tmrPaletteReload")->isActive());
    ASSERT_TRUE(PutFile(dir.filePath(QStringLiteral("notes.txt")), ByteBuffer{1}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Control<QTimer>(*window, "tmrTileSetReload")->isActive());
    EXPECT_FALSE(Control<QTimer>(*window, "tmrPaletteReload")->isActive());
}

} // namespace
