// The Import Picture dialog: its controls, how the options follow the mode and each other, the
// preview made again on every change, and OK's question, write and refusals.
#include "app/ImportPictureDialog.h"

#include "app/FileKinds.h"
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/clsCommonDialog.h"
#include "import/ImportMessages.h"
#include "import/OutputFileSystem.h"
#include "mapdata/Captions.h"
#include "mapdata/ScreenblockOrder.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Each width is also its entry's item data, which request() reads back. The default width must be
// one of these: findData gives -1 for any other, and the box would then start with nothing
// selected.
constexpr int kTileSetWidths[] = {1, 2, 4, 8, 16, 32, 64};
// The modes in the order the box lists them. The mode the dialog starts with is looked up among
// them by its number, so a mode missing here could not be preselected.
constexpr ColourMode kModes[] = {ColourMode::Bpp4, ColourMode::Bpp8, ColourMode::Bpp8Text};
constexpr int kSwatchSide = 16;
// Room for a whole path in the file boxes; the browse buttons only as wide as their text.
constexpr int kFileBoxWidth = 360;
// Pixels added to the width of the button's text.
constexpr int kBrowseMargin = 24;

// Hands back the same pointer with its own type, so that a control can be made, named and stored
// in its member in one statement.
template <typename T> T *named(T *widget, const char *name, const QString &accessible)
{
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessible);
    return widget;
}

// The mask drops the alpha byte and the padding keeps leading zeros, so the text has six digits:
// 0xFF0080FF becomes "0080FF".
QString hexOf(QRgb colour)
{
    return QStringLiteral("%1").arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// A box for a file name with its browse button beside it.
QWidget *fileRow(QLineEdit *box, QPushButton *browse)
{
    // Made without a parent: the form layout it is added to takes it over, and its own layout
    // takes over the box and the button.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    box->setMinimumWidth(kFileBoxWidth);
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(browse->text()) + kBrowseMargin);
    layout->addWidget(box, 1);
    layout->addWidget(browse);
    return row;
}
} // namespace

// The controls get their first values before any handler is connected, so filling them starts no
// preview. The one optionsChanged() at the end then settles which options are usable and makes the
// first preview.
ImportPictureDialog::ImportPictureDialog(const Start &start, QWidget *parent)
    : QDialog(parent), start_(start), screenblocksWanted_(start.screenblocks)
{
    setObjectName(QStringLiteral("frmImportPicture"));
    setWindowTitle(Messages::ImportDialogTitle());
    buildControls();
    connectControls();
    optionsChanged();
}

void ImportPictureDialog::buildControls()
{
    cmbMode = named(new QComboBox, "cmbMode", QStringLiteral("Mode"));
    for (ColourMode mode : kModes)
        cmbMode->addItem(ModeName(mode), int(mode));
    cmbMode->setCurrentIndex(cmbMode->findData(int(start_.mode)));

    cmbTileSetWidth = named(new QComboBox, "cmbTileSetWidth", QStringLiteral("TileSet width in tiles"));
    for (int width : kTileSetWidths)
        cmbTileSetWidth->addItem(QString::number(width), width);
    cmbTileSetWidth->setCurrentIndex(cmbTileSetWidth->findData(kDefaultTileSetWidth));

    chkUseFlips = named(new QCheckBox(QStringLiteral("Use flips")), "chkUseFlips", QStringLiteral("Use flips"));
    chkUseFlips->setChecked(true);
    chkBlankFirst = named(new QCheckBox(QStringLiteral("Blank tile 0")), "chkBlankFirst", QStringLiteral("Blank tile 0"));
    chkAddToLoaded = named(new QCheckBox(QStringLiteral("Add to the loaded tile set")), "chkAddToLoaded",
                           QStringLiteral("Add to the loaded tile set"));
    chkAddToLoaded->setEnabled(start_.loaded != nullptr);
    chkKeepNumbers = named(new QCheckBox(QStringLiteral("Keep colour numbers")), "chkKeepNumbers",
                           QStringLiteral("Keep colour numbers"));
    chkKeepNumbers->setEnabled(start_.indexedPicture);
    // Neither ticked nor disabled here: fitOptionsToMode() sets both from screenblocksWanted_ and
    // the mode before the dialog is shown.
    chkScreenblocks = named(new QCheckBox(QStringLiteral("Screenblock order")), "chkScreenblocks",
                            QStringLiteral("Map in screenblock order"));

    optColourZeroAuto = named(new QRadioButton(QStringLiteral("Automatic")), "optColourZeroAuto",
                              QStringLiteral("Colour 0 found in the picture"));
    optColourZeroAuto->setChecked(true);
    optColourZeroChosen = named(new QRadioButton(QStringLiteral("Chosen:")), "optColourZeroChosen",
                                QStringLiteral("Colour 0 chosen"));
    txtColourZero = named(new QLineEdit(QStringLiteral("000000")), "txtColourZero",
                          QStringLiteral("Colour 0 as RRGGBB"));
    txtColourZero->setMaxLength(6);
    // Zero to six digits are let through so that a half-typed colour can stand in the box. Whether
    // the text is a colour is decided later, in typedColourZero().
    txtColourZero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), txtColourZero));
    cmdColourZero = named(new QPushButton, "cmdColourZero", QStringLiteral("Choose colour 0"));
    cmdColourZero->setIconSize(QSize(kSwatchSide, kSwatchSide));

    const ImportPaths paths = DefaultImportPaths(start_.picture);
    txtTileSetFile = named(new QLineEdit(paths.tileSet), "txtTileSetFile", QStringLiteral("TileSet file"));
    txtMapFile = named(new QLineEdit(paths.map), "txtMapFile", QStringLiteral("TileMap file"));
    // value(0) gives an empty string when no palette path is proposed; an empty box then means
    // that request() names no palette file.
    txtPaletteFile = named(new QLineEdit(paths.palettes.value(0)), "txtPaletteFile", QStringLiteral("Palette file"));
    cmdBrowseTileSet = named(new QPushButton(QStringLiteral("...")), "cmdBrowseTileSet", QStringLiteral("Browse for the TileSet file"));
    cmdBrowseMap = named(new QPushButton(QStringLiteral("...")), "cmdBrowseMap", QStringLiteral("Browse for the TileMap file"));
    cmdBrowsePalette = named(new QPushButton(QStringLiteral("...")), "cmdBrowsePalette", QStringLiteral("Browse for the Palette file"));

    lblImportPreview = named(new QLabel, "lblImportPreview", QStringLiteral("What the picture becomes"));
    lblImportPreview->setWordWrap(true);
    // A file name holding something like "<b>" is shown as it is spelled instead of being taken
    // for rich text.
    lblImportPreview->setTextFormat(Qt::PlainText);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    cmdOK = named(buttons->button(QDialogButtonBox::Ok), "cmdOK", QStringLiteral("Import"));
    cmdCancel = named(buttons->button(QDialogButtonBox::Cancel), "cmdCancel", QStringLiteral("Cancel"));
    // OK leads to this class's accept(), which may return without closing the dialog; Cancel
    // closes it at once.
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportPictureDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ImportPictureDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Mode:"), cmbMode);
    form->addRow(QStringLiteral("TileSet &width (tiles):"), cmbTileSetWidth);

    auto *options = new QGroupBox(QStringLiteral("Options"));
    auto *optionRows = new QVBoxLayout(options);
    for (QCheckBox *box : {chkUseFlips, chkBlankFirst, chkAddToLoaded, chkKeepNumbers, chkScreenblocks})
        optionRows->addWidget(box);

    auto *colourZero = new QGroupBox(QStringLiteral("Colour 0"));
    auto *colourRow = new QHBoxLayout(colourZero);
    colourRow->addWidget(optColourZeroAuto);
    colourRow->addWidget(optColourZeroChosen);
    colourRow->addWidget(txtColourZero);
    colourRow->addWidget(cmdColourZero);
    colourRow->addStretch();

    auto *outputs = new QGroupBox(QStringLiteral("Files written"));
    auto *outputRows = new QFormLayout(outputs);
    outputRows->addRow(QStringLiteral("&TileSet:"), fileRow(txtTileSetFile, cmdBrowseTileSet));
    outputRows->addRow(QStringLiteral("Tile&Map:"), fileRow(txtMapFile, cmdBrowseMap));
    outputRows->addRow(QStringLiteral("&Palette:"), fileRow(txtPaletteFile, cmdBrowsePalette));

    // Set on the dialog itself, this layout makes the groups and the controls in them its
    // children, so Qt deletes them with the dialog and the members need no freeing.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(options);
    layout->addWidget(colourZero);
    layout->addWidget(outputs);
    layout->addWidget(lblImportPreview);
    layout->addWidget(buttons);
}

void ImportPictureDialog::connectControls()
{
    // For the controls that other controls depend on, or that may change the swatch: the options
    // are fitted again before the preview is made.
    const auto changed = [this] { optionsChanged(); };
    connect(cmbMode, &QComboBox::currentIndexChanged, this, changed);
    connect(cmbTileSetWidth, &QComboBox::currentIndexChanged, this, changed);
    // The mode and the picture take some options away; what the user asked comes back with them.
    connect(chkUseFlips, &QCheckBox::toggled, this, [this](bool on) {
        // Only a tick made while the box is usable counts as the user's wish. The wish outlives a
        // mode that takes the option away, and fitOptionsToMode() puts it back afterwards.
        if (chkUseFlips->isEnabled())
            flipsWanted_ = on;
        showPreview();
    });
    connect(chkScreenblocks, &QCheckBox::toggled, this, [this](bool on) {
        if (chkScreenblocks->isEnabled())
            screenblocksWanted_ = on;
        showPreview();
    });
    for (QCheckBox *box : {chkBlankFirst, chkAddToLoaded, chkKeepNumbers})
        connect(box, &QCheckBox::toggled, this, changed);
    // Radio buttons in one group exclude each other, so this one toggles on every switch between
    // the two and the other needs no connection.
    connect(optColourZeroChosen, &QRadioButton::toggled, this, changed);
    // Also fires when chooseColourZero() sets the text, which is how a colour picked there reaches
    // the swatch and the preview.
    connect(txtColourZero, &QLineEdit::textChanged, this, changed);
    connect(cmdColourZero, &QPushButton::clicked, this, &ImportPictureDialog::chooseColourZero);
    // No option depends on the file names, so the preview alone is made again.
    for (QLineEdit *box : {txtTileSetFile, txtMapFile, txtPaletteFile})
        connect(box, &QLineEdit::textChanged, this, [this] { showPreview(); });

    connect(cmdBrowseTileSet, &QPushButton::clicked, this, [this] {
        browseOutput(txtTileSetFile, Messages::SaveImportedTileSetTitle(), Messages::ImportedTileSetFilter(), {});
    });
    // The raw map's own filters and endings are used, so under the LZ77 filter, the fourth, the
    // chosen name is given ".lz", while the first three take the name as the dialog gives it. The
    // tile set and palette buttons pass no endings at all.
    connect(cmdBrowseMap, &QPushButton::clicked, this, [this] {
        const FileKindRow &raw = FileKindRowOf(FileKind::RawMap);
        browseOutput(txtMapFile, Messages::SaveImportedMapTitle(), raw.saveFilter, raw.saveFilterEndings);
    });
    connect(cmdBrowsePalette, &QPushButton::clicked, this, [this] {
        browseOutput(txtPaletteFile, Messages::SaveImportedPaletteTitle(), Messages::ImportedPaletteFilter(), {});
    });
}

// The order matters: the preview reads the boxes through request(), so they must already fit the
// mode.
void ImportPictureDialog::optionsChanged()
{
    fitOptionsToMode();
    showPreview();
}

// Makes each option usable or not from the mode, the picture and the other options. It can run any
// number of times, since it reads the wishes and never alters them.
void ImportPictureDialog::fitOptionsToMode()
{
    const ColourMode mode = ColourMode(cmbMode->currentData().toInt());
    // Quietly: the boxes' own handlers would take the change for the user's.
    const auto fit = [](QCheckBox *box, bool usable, bool wanted) {
        const QSignalBlocker quiet(box);
        box->setEnabled(usable);
        box->setChecked(usable && wanted);
    };
    // With "Use flips" wanted, a mode without flips leaves the box disabled and unticked; going
    // back to a mode that has them ticks it again, because flipsWanted_ stayed true.
    fit(chkUseFlips, HasFlips(mode), flipsWanted_);
    // The first argument is fixed at true instead of the box's state, so whether the box is usable
    // depends on the picture's tiles and the mode's bytes per entry, not on its own tick.
    fit(chkScreenblocks, StoresInScreenblocks(true, start_.pictureTiles, BytesPerEntry(mode)), screenblocksWanted_);
    // Adding keeps the loaded tile set's width.
    cmbTileSetWidth->setEnabled(!chkAddToLoaded->isChecked());
    const bool chosen = optColourZeroChosen->isChecked();
    txtColourZero->setEnabled(chosen);
    cmdColourZero->setEnabled(chosen);
    showColourZeroSwatch();
}

// Three outcomes: Automatic gives nothing with wrong false, a readable chosen colour gives that
// colour, and unreadable text gives nothing with wrong true. The result alone cannot tell the
// first from the last, so prepare() passes the flag; callers that need just the colour leave it
// null.
std::optional<QRgb> ImportPictureDialog::typedColourZero(bool *wrong) const
{
    if (wrong)
        *wrong = false;
    if (!optColourZeroChosen->isChecked())
        return std::nullopt;
    const std::optional<QRgb> colour = ColourFromHexDigits(txtColourZero->text());
    if (!colour && wrong)
        *wrong = true;
    return colour;
}

void ImportPictureDialog::showColourZeroSwatch()
{
    QPixmap swatch(kSwatchSide, kSwatchSide);
    const std::optional<QRgb> colour = typedColourZero();
    // Transparent both for Automatic and for text that is not yet a colour, so the button shows a
    // colour only when one would be used.
    swatch.fill(colour ? QColor(*colour) : QColor(Qt::transparent));
    cmdColourZero->setIcon(QIcon(swatch));
}

void ImportPictureDialog::chooseColourZero()
{
    // Starts from black when no colour can be read from the box. Cancelling gives an invalid
    // colour, and the box then keeps its text.
    const QColor chosen = QColorDialog::getColor(QColor(typedColourZero().value_or(qRgb(0, 0, 0))), this,
                                                 QStringLiteral("Colour 0"));
    if (chosen.isValid())
        txtColourZero->setText(hexOf(chosen.rgb()));
}

// Opens on the folder and name now in the box. An empty answer leaves the box as it was; any other
// goes in as text, and the box's textChanged makes the new preview.
void ImportPictureDialog::browseOutput(QLineEdit *box, const QString &title, const QString &filter,
                                       const QStringList &endings)
{
    const QFileInfo current(box->text());
    clsCommonDialog dialog;
    dialog.SetFilterEndings(endings);
    // No question here about a file that exists: OK asks once about all of them.
    const QString path = dialog.ShowSave(this, title, current.fileName(), current.absolutePath(), filter,
                                         DialogFlags::PathMustExist);
    if (!path.isEmpty())
        box->setText(path);
}

// Gathers the controls' present state without judging it. A mistyped colour 0 would look like
// Automatic here, so prepare() turns it away before calling this.
ImportRequest ImportPictureDialog::request() const
{
    ImportRequest asked;
    asked.picture = start_.picture;
    ImportOptions &options = asked.options;
    options.mode = ColourMode(cmbMode->currentData().toInt());
    options.screenblocks = chkScreenblocks->isChecked();
    options.flips = chkUseFlips->isChecked();
    options.blankFirst = chkBlankFirst->isChecked();
    options.keepNumbers = chkKeepNumbers->isChecked();
    options.colourZero = typedColourZero();
    options.tileSetWidth = cmbTileSetWidth->currentData().toInt();
    // A name without a folder is beside the picture.
    const QDir folder = QFileInfo(start_.picture).absoluteDir();
    // An empty name must stay empty, since absoluteFilePath would turn it into the folder itself.
    // For a picture in /p/q, "a.bin" becomes /p/q/a.bin, "../a.bin" becomes /p/a.bin, and an
    // absolute name keeps its own folder.
    const auto output = [&folder](const QLineEdit *box) {
        const QString name = box->text().trimmed();
        return name.isEmpty() ? name : QDir::cleanPath(folder.absoluteFilePath(name));
    };
    asked.paths.picture = start_.picture;
    asked.paths.tileSet = output(txtTileSetFile);
    asked.paths.map = output(txtMapFile);
    // An empty box adds no entry, so the list never gets an empty path from here.
    if (const QString palette = output(txtPaletteFile); !palette.isEmpty())
        asked.paths.palettes = {palette};
    asked.addTo = chkAddToLoaded->isChecked() ? start_.loaded : nullptr;
    return asked;
}

// The preview and OK both come through here, so both judge the controls by the same rules.
PreparedImport ImportPictureDialog::prepare() const
{
    bool wrong = false;
    typedColourZero(&wrong);
    if (!wrong)
        return PrepareImport(request());
    // A colour 0 typed wrong has no import to make.
    PreparedImport refused;
    refused.picture = start_.picture;
    // The heading comes first and the reasons after it, the shape showPreview() relies on when it
    // drops the first entry.
    refused.refusal = {ImportRefusalHeading(start_.picture), Messages::ColourZeroNotHex(txtColourZero->text())};
    return refused;
}

void ImportPictureDialog::showPreview()
{
    const PreparedImport prepared = prepare();
    // The reasons alone: the dialog is the picture's.
    lblImportPreview->setText(prepared.ok() ? prepared.summary : prepared.refusal.mid(1).join(QLatin1Char('\n')));
}

// Each early return leaves the dialog open with its settings, so the user can change something and
// press OK again. Only a completed write reaches QDialog::accept().
void ImportPictureDialog::accept()
{
    // Made again: the picture or the files may have changed since the preview.
    const PreparedImport prepared = prepare();
    if (!prepared.ok()) {
        MsgBox(this, Messages::ImportFailed(prepared.refusal));
        return;
    }
    // The check for existing files and the write use the same file system, so a replacement set by
    // ScopedImportOutputFileSystem serves both.
    OutputFileSystem &files = ImportOutputFileSystem();
    QStringList existing;
    for (const OutputFile &file : prepared.files)
        if (files.exists(file.path))
            existing << file.path;
    // One question names all the files that would be replaced; any answer but Yes goes back to the
    // dialog before anything is written.
    if (!existing.isEmpty() && MsgBox(this, Messages::ImportReplacesFiles(existing)) != MsgAnswer::Yes)
        return;
    // An empty list means success; otherwise it holds the reasons, and the heading is put in front
    // of them for the message.
    const QStringList failure = WritePreparedImport(prepared, files);
    if (!failure.isEmpty()) {
        MsgBox(this, Messages::ImportFailed(QStringList{ImportRefusalHeading(start_.picture)} + failure));
        return;
    }
    // Kept before the dialog closes, so the result is already there when exec() returns in
    // RunImportDialog.
    written_ = prepared;
    QDialog::accept();
}

namespace {
// A static inside a function is made at its first use, so it does not depend on the order in which
// files set up their globals. The reference lets the scoped object below swap the responder.
ImportDialogResponder &currentResponder()
{
    static ImportDialogResponder responder;
    return responder;
}

OutputFileSystem *&currentFileSystem()
{
    // Null stands for the real file system. The object pointed to is not owned here.
    static OutputFileSystem *files = nullptr;
    return files;
}
} // namespace

// True only when the dialog was accepted and a written import is there. A responder takes the
// place of exec() and has to finish the dialog itself, through accept() for instance: without
// that, result() is still Rejected and the answer is false.
bool RunImportDialog(ImportPictureDialog &dialog)
{
    if (currentResponder()) {
        currentResponder()(dialog);
        return dialog.result() == QDialog::Accepted && dialog.written();
    }
    return dialog.exec() == QDialog::Accepted && dialog.written();
}

// Moves the current responder aside and installs the new one for this object's lifetime. Such
// objects may be nested if they end in reverse order: with B made inside A, B's end puts A's
// responder back, and A's end the one before it.
ScopedImportDialogResponder::ScopedImportDialogResponder(ImportDialogResponder responder)
    : previous_(std::move(currentResponder()))
{
    currentResponder() = std::move(responder);
}

ScopedImportDialogResponder::~ScopedImportDialogResponder()
{
    currentResponder() = std::move(previous_);
}

// Looked up at each call, so a replacement takes effect at the next OK, even for a dialog that is
// already open.
OutputFileSystem &ImportOutputFileSystem()
{
    return currentFileSystem() ? *currentFileSystem() : RealOutputFileSystem();
}

// Keeps just the address, so files must live at least as long as this object.
ScopedImportOutputFileSystem::ScopedImportOutputFileSystem(OutputFileSystem &files)
    : previous_(currentFileSystem())
{
    currentFileSystem() = &files;
}

ScopedImportOutputFileSystem::~ScopedImportOutputFileSystem()
{
    // Puts back what was in force before, null included, so nested replacements must end in
    // reverse order.
    currentFileSystem() = previous_;
}
