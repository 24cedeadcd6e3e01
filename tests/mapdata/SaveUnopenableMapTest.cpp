// Save TileMap with a map the raw open would refuse, as a Sphere layer or a mode switch leaves
// one: the question comes before the dialog, Yes writes the map as it is, No writes nothing. A
// map the open takes is saved without a question, and opens again.
#include "app/Messages.h"
#include "support/ImageBytes.h"
#include "support/PlainFiles.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"

#include <QComboBox>
#include <QFile>

using namespace testsupport;

namespace {

class SaveUnopenableMap : public WindowTest {
protected:
    frmMain &w() { return *window; }

    // Imports a Sphere layer of width x height, found by its 1.0, whose entries name tiles 0 to
    // 63 with every palette.
    void importLayer(int width, int height)
    {
        QByteArray layer(32, '\0');
        PutLE(layer, 0, quint32(width), 2);
        PutLE(layer, 2, quint32(height), 2);
        PutLE(layer, 6, 0x3F800000u, 4);
        for (int n = 0; n < width * height; ++n)
            layer += Bytes({n % 64, (n % 16) << 4});
        const QString path = dir.filePath(QStringLiteral("layer.rmp"));
        ASSERT_TRUE(WriteFile(path, QByteArray(10, 'x') + layer));
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        ScopedMsgResponder boxes([](const MsgRequest &r) {
            ADD_FAILURE() << "message box on importing: " << r.text.toStdString();
            return MsgAnswer::Ok;
        });
        Control<QAction>(w(), "mnuOpenTMRMP")->trigger();
        ASSERT_EQ(w().mapWidth(), width);
        ASSERT_EQ(w().mapHeight(), height);
    }

    struct Saving {
        std::vector<MsgRequest> boxes;
        int dialogs = 0;
    };

    // Save TileMap to path; a question is answered with answer, anything else with OK.
    Saving save(const QString &path, MsgAnswer answer)
    {
        Saving saving;
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) {
            ++saving.dialogs;
            return FileDialogAnswer{path, 1};
        });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            saving.boxes.push_back(r);
            return r.buttons == MsgButtons::YesNo ? answer : MsgAnswer::Ok;
        });
        Control<QAction>(w(), "mnuSaveTileMap")->trigger();
        return saving;
    }

    // From RAW file on path; returns the boxes it showed.
    std::vector<MsgRequest> openRaw(const QString &path)
    {
        std::vector<MsgRequest> shown;
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return MsgAnswer::Ok;
        });
        Control<QAction>(w(), "mnuOpenTMRaw")->trigger();
        return shown;
    }
};

TEST_F(SaveUnopenableMap, AsksFirstAndWritesOnlyOnYes)
{
    struct Case {
        const char *name;
        int width, height;
        ColourMode mode;
        const char *question;
    };
    const Case cases[] = {
        {"256 x 256", 256, 256, ColourMode::Bpp4,
         "This TileMap will be saved as 131072 bytes, but a 4BPP TileMap file must be 128 to 8192 bytes long "
         "and give a width and height of 8 or more, so ORVEL cannot open it again.\r\nSave it anyway?"},
        {"1 x 1", 1, 1, ColourMode::Bpp4,
         "This TileMap will be saved as 2 bytes, but a 4BPP TileMap file must be 128 to 8192 bytes long "
         "and give a width and height of 8 or more, so ORVEL cannot open it again.\r\nSave it anyway?"},
        // Within the limits, but 67 entries have no width and height of 8 or more.
        {"1 x 67", 1, 67, ColourMode::Bpp4,
         "This TileMap will be saved as 134 bytes, but a 4BPP TileMap file must be 128 to 8192 bytes long "
         "and give a width and height of 8 or more, so ORVEL cannot open it again.\r\nSave it anyway?"},
        // The switch clears the map at its size: one byte an entry, past the 8BPP limit.
        {"256 x 256 in 8BPP", 256, 256, ColourMode::Bpp8,
         "This TileMap will be saved as 65536 bytes, but a 8BPP TileMap file must be 64 to 4096 bytes long "
         "and give a width and height of 8 or more, so ORVEL cannot open it again.\r\nSave it anyway?"},
    };
    const QString out = dir.filePath(QStringLiteral("out.raw"));
    for (const Case &c : cases) {
        for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == MsgAnswer::Yes ? ", Yes" : ", No"));
            QFile::remove(out);
            freshWindow();
            loadTileSet(8, 8);
            importLayer(c.width, c.height);
            if (c.mode != ColourMode::Bpp4)
                useMode(c.mode);
            ASSERT_EQ(w().mapWidth(), c.width);
            const ByteBuffer map = w().state.mapData;

            const Saving saving = save(out, answer);
            ASSERT_FALSE(saving.boxes.empty());
            EXPECT_EQ(saving.boxes[0].text, QString::fromUtf8(c.question));
            EXPECT_EQ(saving.boxes[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(saving.boxes[0].icon, MsgIcon::Warning);
            EXPECT_EQ(saving.boxes[0].title, QStringLiteral("WARNING"));
            EXPECT_EQ(w().state.mapData, map);
            if (answer == MsgAnswer::No) {
                EXPECT_EQ(saving.dialogs, 0);
                EXPECT_EQ(saving.boxes.size(), 1u);
                EXPECT_FALSE(QFile::exists(out));
                EXPECT_FALSE(w().state.mapWasSaved);
                continue;
            }
            EXPECT_EQ(saving.dialogs, 1);
            ASSERT_EQ(saving.boxes.size(), 2u);
            EXPECT_EQ(saving.boxes[1].text, Messages::TileMapSaved().text);
            EXPECT_EQ(FileBytes(out), map);
            EXPECT_TRUE(w().state.mapWasSaved);
            // What was said holds: the raw open refuses the file, and the map stays.
            const std::vector<MsgRequest> opened = openRaw(out);
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].buttons, MsgButtons::Ok);
            EXPECT_EQ(w().state.mapData, map);
        }
    }
}

TEST_F(SaveUnopenableMap, AMapTheRawOpenTakesIsSavedWithoutAQuestionAndOpensAgain)
{
    struct Case {
        const char *name;
        int width, height; // a layer to import; 0 keeps the map the tile set load leaves
        ColourMode mode;
    };
    const Case cases[] = {
        {"the 30 x 20 start", 0, 0, ColourMode::Bpp4},
        {"8 x 8, the shortest", 8, 8, ColourMode::Bpp4},
        {"64 x 64, the longest", 64, 64, ColourMode::Bpp4},
        {"8 x 8 in 8BPP, the shortest", 8, 8, ColourMode::Bpp8},
        {"64 x 64 in 8BPP, the longest", 64, 64, ColourMode::Bpp8},
        {"1 x 64, shaped as 8 x 8 again", 1, 64, ColourMode::Bpp4},
    };
    const QString out = dir.filePath(QStringLiteral("out.raw"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(out);
        freshWindow();
        loadTileSet(8, 8);
        if (c.width > 0)
            importLayer(c.width, c.height);
        if (c.mode != ColourMode::Bpp4)
            useMode(c.mode);
        const ByteBuffer map = w().state.mapData;

        const Saving saving = save(out, MsgAnswer::No);
        EXPECT_EQ(saving.dialogs, 1);
        ASSERT_EQ(saving.boxes.size(), 1u);
        EXPECT_EQ(saving.boxes[0].text, Messages::TileMapSaved().text);
        EXPECT_EQ(FileBytes(out), map);
        EXPECT_TRUE(openRaw(out).empty());
        EXPECT_EQ(w().state.mapData, map);
    }
}

} // namespace
