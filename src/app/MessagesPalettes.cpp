// The texts of palette files and of drawing in the console's colours: the boxes, the tips and the
// command line's --palette.
#include "app/Messages.h"
#include "app/MessageText.h"

#include "mapdata/Captions.h"
#include "palette/PaletteMessages.h"

#include <QDir>
#include <QStringList>

namespace Messages {
using messagetext::lines;
using messagetext::shownPath;

// Words what can go wrong with palette files and with drawing in their colours, as boxes, tips and
// command line texts. A refused file gets an error box; files left out or not read again get a
// warning, as the work goes on without them. Each function only formats the verdict, reasons or
// banks it is handed.
MsgRequest PaletteRefusal(const PaletteRead &read, const QString &path)
{
    return {lines({PaletteRefusalHeading(path), PaletteRefusalReason(read)}), MsgButtons::Ok,
            MsgIcon::Critical, QStringLiteral("ERROR")};
}

MsgRequest PalettesLeftOut(const QString &tileSetPath, const QList<PaletteLeftOut> &files)
{
    QStringList text{files.size() == 1
                         ? QStringLiteral("A palette file placed for \"%1\" was left out:").arg(shownPath(tileSetPath))
                         : QStringLiteral("Palette files placed for \"%1\" were left out:").arg(shownPath(tileSetPath))};
    // Each file takes one line with its own reason, in the caller's order. Path and reason are
    // filled in one pass, so a "%2" in a path stays as it is.
    for (const PaletteLeftOut &file : files)
        text << QStringLiteral("\"%1\": %2").arg(shownPath(file.path), file.reason);
    return {lines(text), MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("WARNING")};
}

MsgRequest PaletteNotReloaded(const QString &path, const QString &reason)
{
    // The last line tells the user that the failed reading changed nothing on screen.
    return {lines({QStringLiteral("The palette \"%1\" was not read again:").arg(shownPath(path)), reason,
                   QStringLiteral("Its colours read before are kept.")}),
            MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("WARNING")};
}

QString TileSetNotIndexed()
{
    return QStringLiteral("The TileSet has no colour numbers: only a PNG, BMP or GIF with a colour "
                          "table, or tile data, can be drawn in a palette's colours.");
}

QString TileDataHasNoPalette()
{
    return QStringLiteral("Tile data holds no palette of its own: its colours show as greys until a "
                          "palette file is opened.");
}

QString NoPalettePlaced()
{
    return QStringLiteral("No palette is placed: open a palette file, or use the TileSet's own palette.");
}

QString BanksWithoutColours(const QList<int> &banks)
{
    QStringList named;
    for (int bank : banks)
        named << PaletteListItem(bank);
    // takeLast must not be called on an empty list, hence the test. It also shortens the list, and
    // the next line relies on that.
    const QString last = named.isEmpty() ? QString() : named.takeLast();
    // An empty list now means at most one bank, shown without "and". For banks 1, 4 and 7 the
    // items of 1 and 4 are joined by a comma, then " and " and the item of 7 follow.
    const QString all = named.isEmpty() ? last : named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("No palette placed gives colours of %1: the check pattern stands for them.").arg(all);
}

QString PaletteOptionHelp()
{
    // The bank range and default are repeated in words here; PaletteBankWrong names the same 0 to
    // 15.
    return QStringLiteral("Places a palette file (.pal, .gbapal, .bin, .png, .bmp, .gif) at BANK "
                          "(0 to 15, default 0): the export draws in the console's colours, the import "
                          "adds to those colours; give it again for more files, placed in order.");
}

QString PaletteWithoutExport()
{
    // Covers the import as well, despite the function's name: --palette is also accepted beside
    // --add-to.
    return QStringLiteral("--palette goes with --export-png, and with --add-to of --import-picture.");
}

QString PaletteBankWrong(const QString &value)
{
    return QStringLiteral("--palette places a file at bank 0 to 15, not '%1'.").arg(value);
}

} // namespace Messages
