#pragma once
// What the editor remembers between runs: the recent files, the folder last used for each kind of
// file, where the window was and how large, whether the status line shows, whether raw maps are
// kept in screenblock order, the width each tile data file was laid out in and the palette files
// placed for the tile sets used last. Kept by
// QSettings under organisation and application "ORVEL"; every key the editor uses is spelled here
// alone.
#include "app/FileKinds.h"
#include "app/FileStamp.h"
#include "app/RecentFileList.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

// A palette file placed for a tile set, as kept: its colours are read again when it comes back.
struct KeptPaletteFile {
    QString path;
    int bank = 0; // 0 to 15

    bool operator==(const KeptPaletteFile &) const = default;
};

// What is kept of a tile set's palettes: its placed files in placing order, and the Real Colours
// mark.
struct KeptPalettes {
    QList<KeptPaletteFile> files;
    bool realColours = false;

    bool operator==(const KeptPalettes &) const = default;
};

// The palettes of this many tile sets are kept, the ones used last.
constexpr int kMostPaletteTileSets = 8;

// One object serves a window for its whole life while another editor may run beside it. A read
// first takes in what was written to the settings since, unless changes of this object wait to
// be written. Changes are written together once the command that made them is over: Qt writes
// them when its event loop runs again (a lock and a sync to disk each time), and when the object
// goes at the latest.
class EditorSettings {
public:
    // The user's settings.
    EditorSettings();
    // Settings kept in the INI file at path instead.
    explicit EditorSettings(const QString &iniPath);
    ~EditorSettings();
    EditorSettings(const EditorSettings &) = delete;
    EditorSettings &operator=(const EditorSettings &) = delete;

    // What a settings file holds is read with care: it may have been edited by hand. Entries of
    // an unknown kind or without a path are left out, and at most the limit are taken.
    QList<RecentFile> recentFiles() const;
    void setRecentFiles(const QList<RecentFile> &files);

    // Empty when none was used yet.
    QString folderFor(FileKind kind) const;
    void setFolderFor(FileKind kind, const QString &folder);

    std::optional<QPoint> windowPosition() const;
    void setWindowPosition(QPoint position);
    // The client area's size; nothing when never kept or not a size.
    std::optional<QSize> windowSize() const;
    void setWindowSize(QSize size);

    // View > Status Line; off when never set.
    bool statusLine() const;
    void setStatusLine(bool on);

    // File > Screenblock Order; off when never set.
    bool screenblockOrder() const;
    void setScreenblockOrder(bool on);

    // The View menu's marks over the map views; as at first start when never set: only the
    // screen outline on.
    enum class ViewMark { TileGrid, ScreenblockLines, ScreenOutline };
    bool viewMark(ViewMark mark) const;
    void setViewMark(ViewMark mark, bool on);

    // The palettes kept for the tile set at path (as given, compared exactly); none when nothing
    // is kept for it. Files with an empty path or a bank outside 0 to 15 are left out.
    KeptPalettes palettesOf(const QString &tileSetPath) const;
    // Keeps them for the tile set, which becomes the one used last; the palettes of the tile sets
    // beyond the limit are forgotten. Without files the tile set is forgotten.
    void setPalettesOf(const QString &tileSetPath, const KeptPalettes &kept);

    // The tiles a row the tile data file at path was last laid out in, and the last width chosen
    // for any file; nothing when none was, or a hand-edited value is not a width of 1 to 64. The
    // widths of the latest files are kept, at most kMostTileDataWidths of them.
    std::optional<int> tileDataWidth(const QString &path) const;
    std::optional<int> lastTileDataWidth() const;
    // Makes tilesPerRow the file's width and the last chosen.
    void setTileDataWidth(const QString &path, int tilesPerRow);
    static constexpr int kMostTileDataWidths = 100;

    // Forgets everything above.
    void clear();

private:
    // Takes in what another editor wrote to the settings since, unless changes wait: reading the
    // file again would make Qt write them first. The file is only read again when its stamp
    // differs from the one it had when this object last read or wrote it.
    void refresh() const;
    // Marks that a change waits for Qt's write.
    void changed();
    // Qt's deferred write, made when its event loop asks for it; the file's stamp is taken
    // straight after, so that this object's own write is not taken for another editor's.
    void writeWaitingChanges();

    mutable QSettings settings_;
    // Sees Qt's own write request go by and makes the write.
    class WriteWatch;
    std::unique_ptr<WriteWatch> watch_;
    // The file as last read or written here; unknown before the first look.
    mutable FileStamp stamp_;
    mutable bool stampKnown_ = false;
    // The recent files as the settings hold them now, kept from the last read or write; empty
    // when they must be read again.
    mutable std::optional<QList<RecentFile>> recentFiles_;
    // Whether the stored list is exactly the kept one, with no entry left out as senseless.
    mutable bool recentFilesStoredAsKept_ = false;
    // Set (or cleared) here since the last write, so that the write stores exactly the kept list.
    bool recentFilesSet_ = false;
};
