// The options and the rules for which options go with which command; what they say is in Messages.
#include "cli/CommandLine.h"

#include "app/FileKinds.h"
#include "app/Messages.h"
#include "import/PaletteBytes.h"
#include "mapdata/KeepRatioSizes.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace {

const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kExportPng = QStringLiteral("export-png");
const QString kSizes = QStringLiteral("sizes");
const QString kImportRmp = QStringLiteral("import-rmp");
const QString kConvertMap = QStringLiteral("convert-map");
const QString kSize = QStringLiteral("size");
const QString kMode = QStringLiteral("mode");
const QString kScreenblocks = QStringLiteral("screenblocks");
const QString kPaletteMap = QStringLiteral("palette-map");
const QString kOpacity = QStringLiteral("opacity");
const QString kPalette = QStringLiteral("palette");
const QString kImportPicture = QStringLiteral("import-picture");
const QString kNoFlips = QStringLiteral("no-flips");
const QString kBlankFirst = QStringLiteral("blank-first");
const QString kKeepNumbers = QStringLiteral("keep-numbers");
const QString kColourZero = QStringLiteral("colour-zero");
const QString kTileSetWidth = QStringLiteral("tileset-width");
const QString kAddTo = QStringLiteral("add-to");
constexpr int kLastBank = 15;

void DeclareOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(Messages::ProgramDescription());
    parser.addOptions({
        {{QStringLiteral("h"), kHelp}, Messages::HelpOptionHelp()},
        {{QStringLiteral("v"), kVersion}, Messages::VersionOptionHelp()},
        {kExportPng, Messages::ExportPngOptionHelp()},
        {kSize, Messages::SizeOptionHelp(), QStringLiteral("WxH")},
        {kMode, Messages::ModeOptionHelp(), QStringLiteral("4bpp|8bpp|8bpp-text")},
        {kScreenblocks, Messages::ScreenblocksOptionHelp()},
        {kPaletteMap, Messages::PaletteMapOptionHelp()},
        {kOpacity, Messages::OpacityOptionHelp(), QStringLiteral("N")},
        {kPalette, Messages::PaletteOptionHelp(), QStringLiteral("FILE[:BANK]")},
        {kSizes, Messages::SizesOptionHelp()},
        {kImportRmp, Messages::ImportRmpOptionHelp()},
        {kConvertMap, Messages::ConvertMapOptionHelp()},
        {kImportPicture, Messages::ImportPictureOptionHelp()},
        {kNoFlips, Messages::NoFlipsOptionHelp()},
        {kBlankFirst, Messages::BlankFirstOptionHelp()},
        {kKeepNumbers, Messages::KeepNumbersOptionHelp()},
        {kColourZero, Messages::ColourZeroOptionHelp(), QStringLiteral("RRGGBB")},
        {kTileSetWidth, Messages::TileSetWidthOptionHelp(), QStringLiteral("N")},
        {kAddTo, Messages::AddToOptionHelp(), QStringLiteral("TILESET")},
    });
}

std::optional<ColourMode> ModeNamed(const QString &text)
{
    if (text.compare(QLatin1String("4bpp"), Qt::CaseInsensitive) == 0)
        return ColourMode::Bpp4;
    if (text.compare(QLatin1String("8bpp"), Qt::CaseInsensitive) == 0)
        return ColourMode::Bpp8;
    if (text.compare(QLatin1String("8bpp-text"), Qt::CaseInsensitive) == 0)
        return ColourMode::Bpp8Text;
    return std::nullopt;
}

// The weights the opacity bar can stand at, written as plain digits.
std::optional<int> OpacityNamed(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < kOpacityMinimum || value > kOpacityMaximum ||
        (value - kOpacityMinimum) % kOpacityStep != 0)
        return std::nullopt;
    return value;
}

std::optional<MapSize> SizeNamed(const QString &text)
{
    const std::optional<MapSize> size = ParseSizeItemText(text);
    if (!size || size->width < 1 || size->height < 1)
        return std::nullopt;
    return size;
}

std::optional<int> TileSetWidthNamed(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    if (!digits.match(text).hasMatch() || !IsImportTileSetWidth(text.toInt()))
        return std::nullopt;
    return text.toInt();
}

// FILE:BANK where digits alone follow the last colon, else the whole text is FILE at bank 0: a
// name with colons of its own (a Windows drive, "title:v2.pal") stays whole. An empty error, or
// why the bank cannot be one.
QString TakePalette(const QString &text, PaletteArgument &palette)
{
    static const QRegularExpression bankSuffix(QStringLiteral(":([0-9]+)$"));
    const QRegularExpressionMatch match = bankSuffix.match(text);
    if (!match.hasMatch()) {
        palette = {text, 0};
        return {};
    }
    const QString digits = match.captured(1);
    bool isNumber = false;
    const int bank = digits.toInt(&isNumber);
    if (!isNumber || bank > kLastBank)
        return Messages::PaletteBankWrong(digits);
    palette = {text.left(match.capturedStart(0)), bank};
    return {};
}

// Which command the options name; an empty message, or why they name more than one.
QString TakeCommand(const QCommandLineParser &parser, CommandKind &command)
{
    command = CommandKind::StartEditor;
    int named = 0;
    for (const auto &[option, kind] : {std::pair{kExportPng, CommandKind::ExportPng},
                                       std::pair{kSizes, CommandKind::ListSizes},
                                       std::pair{kImportRmp, CommandKind::ImportRmp},
                                       std::pair{kConvertMap, CommandKind::ConvertMap},
                                       std::pair{kImportPicture, CommandKind::ImportPicture}}) {
        if (parser.isSet(option)) {
            command = kind;
            ++named;
        }
    }
    return named > 1 ? Messages::MoreThanOneCommand() : QString();
}

// A file manager hands the files over in the order they were selected: each one's ending says
// what it is, as for a drop on the window.
QString TakeEditorFiles(const QStringList &files, CommandLine &request)
{
    if (files.size() > 2)
        return Messages::EditorFilesWrong();
    for (const QString &file : files) {
        const bool tileSet = OpensAsTileSet(file);
        QString &slot = tileSet ? request.tileSetPath : request.mapPath;
        if (!slot.isEmpty())
            return tileSet ? Messages::EditorTileSetsTwice(slot, file) : Messages::EditorMapsTwice(slot, file);
        slot = file;
    }
    return {};
}

// PICTURE TILESET.png MAP PALETTE...: the endings of the files written are checked here, where
// they are a mistake of the command; the names' clashes on disk are the import's own check.
QString TakeImportFiles(const QStringList &files, CommandLine &request)
{
    if (files.size() < 4)
        return Messages::ImportPictureFilesWrong();
    if (!files[1].endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return Messages::ImportTileSetNotPng(files[1]);
    for (const QString &palette : files.mid(3))
        if (!IsWritablePaletteName(palette))
            return Messages::ImportPaletteEnding(palette);
    request.importPaths = {files[0], files[1], files[2], files.mid(3)};
    return {};
}

QString TakeFiles(const QStringList &files, CommandLine &request)
{
    switch (request.command) {
    case CommandKind::StartEditor:
        return TakeEditorFiles(files, request);
    case CommandKind::ExportPng:
        if (files.size() != 3)
            return Messages::ExportPngFilesWrong();
        // The picture is always a PNG: another ending would name it wrongly.
        if (!files[2].endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return Messages::ExportOutputNotPng(files[2]);
        request.tileSetPath = files[0];
        request.mapPath = files[1];
        request.outputPath = files[2];
        return {};
    case CommandKind::ListSizes:
        if (files.size() != 1)
            return Messages::SizesFilesWrong();
        request.mapPath = files[0];
        return {};
    case CommandKind::ImportRmp:
        if (files.size() != 2)
            return Messages::ImportRmpFilesWrong();
        request.mapPath = files[0];
        request.outputPath = files[1];
        return {};
    case CommandKind::ConvertMap:
        // Either name may end in .lz: the names say what is compressed.
        if (files.size() != 2)
            return Messages::ConvertMapFilesWrong();
        request.mapPath = files[0];
        request.outputPath = files[1];
        return {};
    case CommandKind::ImportPicture:
        return TakeImportFiles(files, request);
    case CommandKind::ShowHelp:
    case CommandKind::ShowVersion:
        break;
    }
    return {};
}

// The options of --import-picture alone; the mode and screenblocks are read before.
QString TakeImportOptions(const QCommandLineParser &parser, CommandLine &request)
{
    if (request.command != CommandKind::ImportPicture) {
        for (const QString &option : {kNoFlips, kBlankFirst, kKeepNumbers, kColourZero, kTileSetWidth, kAddTo})
            if (parser.isSet(option))
                return Messages::OptionOfImportPicture(option);
        return {};
    }
    ImportOptions &options = request.importOptions;
    options.mode = request.mode;
    options.screenblocks = request.screenblocks;
    if (parser.isSet(kNoFlips)) {
        if (!HasFlips(request.mode))
            return Messages::NoFlipsOf8Bpp();
        options.flips = false;
    }
    options.blankFirst = parser.isSet(kBlankFirst);
    options.keepNumbers = parser.isSet(kKeepNumbers);
    if (parser.isSet(kColourZero)) {
        options.colourZero = ColourFromHexDigits(parser.value(kColourZero));
        if (!options.colourZero)
            return Messages::ColourZeroValueWrong(parser.value(kColourZero));
    }
    if (parser.isSet(kAddTo)) {
        if (parser.isSet(kTileSetWidth))
            return Messages::TileSetWidthWhenAdding();
        if (options.keepNumbers)
            return Messages::KeepNumbersWhenAdding();
        request.addToPath = parser.value(kAddTo);
        if (request.addToPath.isEmpty())
            return Messages::AddToWithoutTileSet();
    }
    if (parser.isSet(kTileSetWidth)) {
        const std::optional<int> width = TileSetWidthNamed(parser.value(kTileSetWidth));
        if (!width)
            return Messages::TileSetWidthValueWrong(parser.value(kTileSetWidth));
        options.tileSetWidth = *width;
    }
    return {};
}

// An option that a command does not read is a mistake there: it would be ignored silently.
QString TakeOptions(const QCommandLineParser &parser, CommandLine &request)
{
    const bool exporting = request.command == CommandKind::ExportPng;
    const bool editing = request.command == CommandKind::StartEditor;
    const bool importing = request.command == CommandKind::ImportPicture;

    if (parser.isSet(kSize)) {
        // The editor chooses the size in its map's list, so it needs a map to choose it for.
        if (!exporting && !(editing && !request.mapPath.isEmpty()))
            return Messages::SizeWithoutExportOrMap();
        request.size = SizeNamed(parser.value(kSize));
        if (!request.size)
            return Messages::SizeValueWrong(parser.value(kSize));
    }
    if (parser.isSet(kMode)) {
        if (request.command == CommandKind::ImportRmp)
            return Messages::ModeOfImportRmp();
        const std::optional<ColourMode> mode = ModeNamed(parser.value(kMode));
        if (!mode)
            return Messages::ModeValueWrong(parser.value(kMode));
        request.mode = *mode;
    }
    if (parser.isSet(kScreenblocks)) {
        if (!exporting && !editing && !importing)
            return Messages::ScreenblocksWithoutExportOrEditor();
        // The console lays out only 16-bit entries in screenblocks.
        if (!HasSixteenBitEntries(request.mode))
            return Messages::ScreenblocksOf8Bpp();
        request.screenblocks = true;
    }
    if (parser.isSet(kPaletteMap)) {
        if (!exporting)
            return Messages::PaletteMapWithoutExport();
        if (request.mode == ColourMode::Bpp8)
            return Messages::PaletteMapOf8Bpp();
        if (!HasPalettes(request.mode))
            return Messages::PaletteMapOf8BppText();
        request.paletteMap = true;
    }
    if (parser.isSet(kOpacity)) {
        if (!request.paletteMap)
            return Messages::OpacityWithoutPaletteMap();
        const std::optional<int> opacity = OpacityNamed(parser.value(kOpacity));
        if (!opacity)
            return Messages::OpacityValueWrong(parser.value(kOpacity));
        request.opacity = *opacity;
    }
    if (const QString error = TakeImportOptions(parser, request); !error.isEmpty())
        return error;
    if (parser.isSet(kPalette)) {
        // The import reads palette files only for the tile set it adds to.
        if (!exporting && !(importing && !request.addToPath.isEmpty()))
            return Messages::PaletteWithoutExport();
        for (const QString &value : parser.values(kPalette)) {
            PaletteArgument palette;
            if (const QString error = TakePalette(value, palette); !error.isEmpty())
                return error;
            request.palettes << palette;
        }
    }
    return {};
}

} // namespace

CommandLineParse ParseCommandLine(const QStringList &arguments)
{
    CommandLineParse result;
    QCommandLineParser parser;
    DeclareOptions(parser);
    // parse(), not process(): process() would print and exit with status 1 on a wrong use.
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    // Qt starts the usage line with the program's path as it was called; the help names the
    // program as a user types it.
    const QString help = parser.helpText();
    result.helpText = Messages::UsageLine() + help.mid(help.indexOf(QLatin1Char('\n')) + 1);

    CommandLine &request = result.request;
    if (parser.isSet(kHelp)) {
        request.command = CommandKind::ShowHelp;
        return result;
    }
    if (parser.isSet(kVersion)) {
        request.command = CommandKind::ShowVersion;
        return result;
    }
    result.error = TakeCommand(parser, request.command);
    if (result.error.isEmpty())
        result.error = TakeFiles(parser.positionalArguments(), request);
    if (result.error.isEmpty())
        result.error = TakeOptions(parser, request);
    return result;
}

bool RunsWithoutWindow(const QStringList &arguments)
{
    // The long options the editor takes, each with whether a value follows it.
    static const std::pair<QString, bool> editorOptions[] = {{kMode, true}, {kSize, true}, {kScreenblocks, false}};
    static const QRegularExpression shortOptions(QStringLiteral("^-[hv]+$"));
    bool leftForQt = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--"))
            break; // everything after it is a file name
        // Qt's own options are single-dash words; every long option is the program's.
        if (argument.startsWith(QLatin1String("--"))) {
            const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
            const auto *option = std::find_if(std::begin(editorOptions), std::end(editorOptions),
                                              [&](const auto &known) { return known.first == name; });
            if (option == std::end(editorOptions))
                return true;
            // The parser takes the next argument as the value, whatever it looks like.
            if (option->second && !argument.contains(QLatin1Char('=')))
                ++i;
            continue;
        }
        // -h, -v and their compacted forms such as -hv.
        if (shortOptions.match(argument).hasMatch())
            return true;
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-')))
            leftForQt = true;
    }
    // With nothing for QApplication to take out, the arguments are the editor's as they stand.
    return !leftForQt && !ParseCommandLine(arguments).ok();
}
