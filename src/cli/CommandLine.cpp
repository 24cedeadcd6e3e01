// The options and the rules for which options go with which command; what they say is in Messages.
#include "cli/CommandLine.h"

#include "app/FileKinds.h"
#include "app/Messages.h"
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
                                       std::pair{kConvertMap, CommandKind::ConvertMap}}) {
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
    case CommandKind::ShowHelp:
    case CommandKind::ShowVersion:
        break;
    }
    return {};
}

// An option that a command does not read is a mistake there: it would be ignored silently.
QString TakeOptions(const QCommandLineParser &parser, CommandLine &request)
{
    const bool exporting = request.command == CommandKind::ExportPng;
    const bool editing = request.command == CommandKind::StartEditor;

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
        if (!exporting && !editing)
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
    if (parser.isSet(kPalette)) {
        if (!exporting)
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
