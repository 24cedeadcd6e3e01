#pragma once
// Maps for the window tests: raw map files of known bytes opened through "From RAW file" with a
// scripted dialog, the size chosen in the keep-ratio list as a person would, and checks that the
// map view shows what the buffer holds.
#include "support/PlainFiles.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"

#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QStringList>
#include <vector>

namespace testsupport {

// A map of entries that all differ from their neighbours: tiles below tileCount, and in 4BPP
// every flip and palette. Another seed gives other entries.
inline ByteBuffer MixedMap(int entries, int bytesPerEntry, int tileCount = 64, int seed = 0)
{
    ByteBuffer map;
    map.reserve(std::size_t(entries) * bytesPerEntry);
    for (int n = 0; n < entries; ++n) {
        const int tile = (n * 7 + 3 + seed) % tileCount;
        if (bytesPerEntry == 1) {
            map.push_back(std::uint8_t(tile));
            continue;
        }
        const std::uint16_t e = EncodeMapEntry(tile, FlipCodeFor((n + seed) & 1, (n + seed) & 2),
                                               (n / 3 + seed) % 16);
        map.push_back(std::uint8_t(e & 0xFF));
        map.push_back(std::uint8_t(e >> 8));
    }
    return map;
}

class MapFileTest : public WindowTest {
protected:
    frmMain &w() { return *window; }

    QString writeRaw(const ByteBuffer &bytes, const QString &name = QStringLiteral("map.raw"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(PutFile(path, bytes)) << path.toStdString();
        return path;
    }

    // "From RAW file" with the dialog answering path; returns the message boxes shown, each
    // answered with OK.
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

    // Writes the bytes and opens them; a message box fails the test.
    void openMap(const ByteBuffer &bytes, const QString &name = QStringLiteral("map.raw"))
    {
        const std::vector<MsgRequest> shown = openRaw(writeRaw(bytes, name));
        for (const MsgRequest &r : shown)
            ADD_FAILURE() << "message box on opening: " << r.text.toStdString();
    }

    // Selects an item of the keep-ratio list by its text, as a click in the list does.
    void chooseSize(const QString &item)
    {
        const int index = Control<QComboBox>(w(), "cmbTMSize")->findText(item);
        ASSERT_GE(index, 0) << item.toStdString() << " not in " << sizeItems().join(' ').toStdString();
        Control<QComboBox>(w(), "cmbTMSize")->setCurrentIndex(index);
    }

    QStringList sizeItems() const
    {
        QStringList items;
        for (int i = 0; i < Control<QComboBox>(*window, "cmbTMSize")->count(); ++i)
            items << Control<QComboBox>(*window, "cmbTMSize")->itemText(i);
        return items;
    }

    QSize mapSize() const { return {window->mapWidth(), window->mapHeight()}; }

    // True when every cell of the map view shows its entry of mapData, row by row at the
    // current width, with its mirror in 4BPP.
    bool viewShowsBuffer()
    {
        const int W = w().mapWidth(), H = w().mapHeight();
        const int b = w().bytesPerEntry();
        const ByteBuffer &d = w().state.mapData;
        if (d.size() != std::size_t(W) * H * b)
            return false;
        const QImage &image = Control<PictureBox>(w(), "picTileMap")->image();
        if (image.width() != 8 * W || image.height() != 8 * H)
            return false;
        for (int n = 0; n < W * H; ++n) {
            const MapEntry e = b == 2 ? DecodeMapEntry(d[2 * n], d[2 * n + 1]) : MapEntry{d[n]};
            if (!CellShows(image, n % W, n / W, e.tileNumber, e.flip)) {
                ADD_FAILURE() << "cell " << n % W << "," << n / W << " does not show entry " << n;
                return false;
            }
        }
        return true;
    }
};

} // namespace testsupport
