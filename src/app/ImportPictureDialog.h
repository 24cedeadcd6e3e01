#pragma once
// The dialog of File > Import Picture...: the mode, the tile set's width, the import's options,
// colour 0 and the files written, with what the picture becomes under them (its unique tiles,
// banks and colours, or why it cannot be imported) shown before anything is written. OK asks
// once before replacing files, then writes them all or none; the dialog closes only once they
// are written.
#include "import/PreparedImport.h"
#include "mapdata/ColourMode.h"
#include "mapdata/MapSize.h"

#include <QDialog>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class OutputFileSystem;
struct LoadedTileSet;

class ImportPictureDialog : public QDialog {
    Q_OBJECT

public:
    // What the dialog starts from.
    struct Start {
        QString picture;
        MapSize pictureTiles;        // the picture's size in tiles
        bool indexedPicture = false; // it has colour numbers to keep
        ColourMode mode = ColourMode::Bpp4;
        bool screenblocks = false;   // the editor's screenblock order
        // The tile set loaded now, which the import may add to; nullptr when none is.
        const LoadedTileSet *loaded = nullptr;
    };

    ImportPictureDialog(const Start &start, QWidget *parent = nullptr);

    // The import the controls ask for now.
    ImportRequest request() const;
    // The import whose files were written, once OK has written them.
    const std::optional<PreparedImport> &written() const { return written_; }

    void accept() override;

private:
    void buildControls();
    void connectControls();
    // The options follow the mode, the picture and each other; then the preview is made again.
    void optionsChanged();
    void fitOptionsToMode();
    void showPreview();
    // Colour 0 as typed: nothing while it is automatic; a typed text that is no colour is a fault.
    std::optional<QRgb> typedColourZero(bool *wrong = nullptr) const;
    void chooseColourZero();
    void showColourZeroSwatch();
    void browseOutput(QLineEdit *box, const QString &title, const QString &filter, const QStringList &endings);
    // The import asked for, in memory; refused with colour 0 typed wrong.
    PreparedImport prepare() const;

    Start start_;
    std::optional<PreparedImport> written_;
    // What the user asked of the options the mode or the picture can take away.
    bool flipsWanted_ = true;
    bool screenblocksWanted_ = false;

    QComboBox *cmbMode = nullptr;
    QComboBox *cmbTileSetWidth = nullptr;
    QCheckBox *chkUseFlips = nullptr;
    QCheckBox *chkBlankFirst = nullptr;
    QCheckBox *chkAddToLoaded = nullptr;
    QCheckBox *chkKeepNumbers = nullptr;
    QCheckBox *chkScreenblocks = nullptr;
    QRadioButton *optColourZeroAuto = nullptr;
    QRadioButton *optColourZeroChosen = nullptr;
    QLineEdit *txtColourZero = nullptr;
    QPushButton *cmdColourZero = nullptr;
    QLineEdit *txtTileSetFile = nullptr;
    QLineEdit *txtMapFile = nullptr;
    QLineEdit *txtPaletteFile = nullptr;
    QPushButton *cmdBrowseTileSet = nullptr;
    QPushButton *cmdBrowseMap = nullptr;
    QPushButton *cmdBrowsePalette = nullptr;
    QLabel *lblImportPreview = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};

// Shows the dialog modally; true when OK wrote the files. A responder set by a test works the
// dialog's controls instead of a person, pressing OK or Cancel as it would.
bool RunImportDialog(ImportPictureDialog &dialog);

using ImportDialogResponder = std::function<void(ImportPictureDialog &dialog)>;

// Replaces the person at the dialog for as long as the object lives (tests only).
class ScopedImportDialogResponder {
public:
    explicit ScopedImportDialogResponder(ImportDialogResponder responder);
    ~ScopedImportDialogResponder();
    ScopedImportDialogResponder(const ScopedImportDialogResponder &) = delete;
    ScopedImportDialogResponder &operator=(const ScopedImportDialogResponder &) = delete;

private:
    ImportDialogResponder previous_;
};

// The file system the import writes to: the real one, unless a test puts a stand-in in its place
// for as long as the object lives.
OutputFileSystem &ImportOutputFileSystem();

class ScopedImportOutputFileSystem {
public:
    explicit ScopedImportOutputFileSystem(OutputFileSystem &files);
    ~ScopedImportOutputFileSystem();
    ScopedImportOutputFileSystem(const ScopedImportOutputFileSystem &) = delete;
    ScopedImportOutputFileSystem &operator=(const ScopedImportOutputFileSystem &) = delete;

private:
    OutputFileSystem *previous_;
};
