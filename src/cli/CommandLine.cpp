// The options, the usage text, and the rules for which options go with which command.
#include "cli/CommandLine.h"

#include "Version.h"
#include "mapdata/KeepRatioSizes.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kExportPng = QStringLiteral("export-png");
const QString kSizes = QStringLiteral("sizes");
const QString kImportRmp = QStringLiteral("import-rmp");
const QString kSize = QStringLiteral("size");
const QString kMode = QStringLiteral("mode");
const QString kScreenblocks = QStringLiteral("screenblocks");
const QString kPaletteMap = QStringLiteral("palette-map");
const QString kOpacity = QStringLiteral("opacity");

QString Description()
{
    return VersionText() + QStringLiteral(
        ": an editor of Game Boy Advance background tile maps.\n"
        "\n"
        "  orvel [TILESET [MAP]]\n"
        "      Starts the editor and opens the tile set and the raw map.\n"
        "  orvel --export-png TILESET MAP OUTPUT.png [--size WxH]\n"
        "        [--mode 4bpp|8bpp|8bpp-text] [--screenblocks] [--palette-map [--opacity N]]\n"
        "      Draws the map as the editor does and writes it as a PNG, 8 x 8 pixels a tile.\n"
        "  orvel --sizes MAP [--mode 4bpp|8bpp|8bpp-text]\n"
        "      Prints the sizes the raw map can take, one a line (30x20).\n"
        "  orvel --import-rmp MAP.rmp OUTPUT.raw\n"
        "      Writes the first layer of a Sphere map as a raw 4BPP map and prints its size.\n"
        "\n"
        "These three commands need no display. Exit status: 0 done; 1 a file that cannot be\n"
        "read or written, or that is refused; 2 a wrong use of the options.");
}

void DeclareOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(Description());
    parser.addOptions({
        {{QStringLiteral("h"), kHelp}, QStringLiteral("Shows this help.")},
        {{QStringLiteral("v"), kVersion}, QStringLiteral("Shows the version.")},
        {kExportPng, QStringLiteral("Draws MAP from TILESET and writes the picture to OUTPUT.png.")},
        {kSize,
         QStringLiteral("The map's width x height in tiles, one of its --sizes (default: the "
                        "first)."),
         QStringLiteral("WxH")},
        {kMode,
         QStringLiteral("Map entries of 2 bytes with 16-colour tiles (4bpp, the default), of 1 byte "
                        "(8bpp), or of 2 bytes with 256-colour tiles (8bpp-text)."),
         QStringLiteral("4bpp|8bpp|8bpp-text")},
        {kScreenblocks,
         QStringLiteral("MAP is stored in 32x32-tile screenblocks, as the console keeps "
                        "backgrounds of 64x32, 32x64 and 64x64 tiles (16-bit entries only).")},
        {kPaletteMap,
         QStringLiteral("Exports the palette map instead: every cell tinted by its palette "
                        "(4bpp only).")},
        {kOpacity,
         QStringLiteral("The strength of the palette tint: 75 to 205 in steps of 10 (default "
                        "95)."),
         QStringLiteral("N")},
        {kSizes, QStringLiteral("Prints the sizes MAP can take, one a line.")},
        {kImportRmp,
         QStringLiteral("Writes the first layer of the Sphere map MAP.rmp to OUTPUT.raw.")},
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

// Which command the options name; an empty message, or why they name more than one.
QString TakeCommand(const QCommandLineParser &parser, CommandKind &command)
{
    command = CommandKind::StartEditor;
    int named = 0;
    for (const auto &[option, kind] : {std::pair{kExportPng, CommandKind::ExportPng},
                                       std::pair{kSizes, CommandKind::ListSizes},
                                       std::pair{kImportRmp, CommandKind::ImportRmp}}) {
        if (parser.isSet(option)) {
            command = kind;
            ++named;
        }
    }
    return named > 1 ? QStringLiteral("Give one command: --export-png, --sizes or --import-rmp.")
                     : QString();
}

QString TakeFiles(const QStringList &files, CommandLine &request)
{
    switch (request.command) {
    case CommandKind::StartEditor:
        if (files.size() > 2)
            return QStringLiteral("The editor takes at most TILESET and MAP.");
        request.tileSetPath = files.value(0);
        request.mapPath = files.value(1);
        return {};
    case CommandKind::ExportPng:
        if (files.size() != 3)
            return QStringLiteral("--export-png takes TILESET MAP OUTPUT.png.");
        request.tileSetPath = files[0];
        request.mapPath = files[1];
        request.outputPath = files[2];
        return {};
    case CommandKind::ListSizes:
        if (files.size() != 1)
            return QStringLiteral("--sizes takes one MAP.");
        request.mapPath = files[0];
        return {};
    case CommandKind::ImportRmp:
        if (files.size() != 2)
            return QStringLiteral("--import-rmp takes MAP.rmp OUTPUT.raw.");
        request.mapPath = files[0];
        request.outputPath = files[1];
        return {};
    case CommandKind::ShowHelp:
    case CommandKind::ShowVersion:
        break;
    }
    return {};
}

// An option that only one command reads is a mistake anywhere else: it would be ignored silently.
QString TakeOptions(const QCommandLineParser &parser, CommandLine &request)
{
    const bool exporting = request.command == CommandKind::ExportPng;
    const bool listing = request.command == CommandKind::ListSizes;

    if (parser.isSet(kSize)) {
        if (!exporting)
            return QStringLiteral("--size is an option of --export-png.");
        request.size = SizeNamed(parser.value(kSize));
        if (!request.size)
            return QStringLiteral("--size takes WxH in tiles, such as 30x20, not '%1'.")
                .arg(parser.value(kSize));
    }
    if (parser.isSet(kMode)) {
        if (!exporting && !listing)
            return QStringLiteral("--mode is an option of --export-png and --sizes.");
        const std::optional<ColourMode> mode = ModeNamed(parser.value(kMode));
        if (!mode)
            return QStringLiteral("--mode takes 4bpp, 8bpp or 8bpp-text, not '%1'.")
                .arg(parser.value(kMode));
        request.mode = *mode;
    }
    if (parser.isSet(kScreenblocks)) {
        if (!exporting)
            return QStringLiteral("--screenblocks is an option of --export-png.");
        request.screenblocks = true;
    }
    if (parser.isSet(kPaletteMap)) {
        if (!exporting)
            return QStringLiteral("--palette-map is an option of --export-png.");
        if (request.mode == ColourMode::Bpp8)
            return QStringLiteral("--palette-map needs --mode 4bpp: 8bpp entries carry no palette.");
        if (!HasPalettes(request.mode))
            return QStringLiteral("--palette-map needs --mode 4bpp: 256-colour tiles take no palette.");
        request.paletteMap = true;
    }
    if (parser.isSet(kOpacity)) {
        if (!request.paletteMap)
            return QStringLiteral("--opacity is an option of --palette-map.");
        const std::optional<int> opacity = OpacityNamed(parser.value(kOpacity));
        if (!opacity)
            return QStringLiteral("--opacity takes 75 to 205 in steps of 10, not '%1'.")
                .arg(parser.value(kOpacity));
        request.opacity = *opacity;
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
    result.helpText = QStringLiteral("Usage: orvel [options] [TILESET [MAP]]\n") +
                      help.mid(help.indexOf(QLatin1Char('\n')) + 1);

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
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--"))
            return false; // everything after it is a file name
        // Qt's own options are single-dash words; every long option is the program's.
        if (argument.startsWith(QLatin1String("--")))
            return true;
        // -h, -v and their compacted forms such as -hv.
        static const QRegularExpression shortOptions(QStringLiteral("^-[hv]+$"));
        if (shortOptions.match(argument).hasMatch())
            return true;
    }
    return false;
}

QString VersionText()
{
    return QStringLiteral("ORVEL " ORVEL_VERSION_STRING);
}
