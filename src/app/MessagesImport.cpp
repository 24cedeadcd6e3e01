// The texts of File > Import Picture...: the dialog's and its file dialogs' titles and filters,
// the boxes of a refused or unwritten import and the question before files are replaced.
#include "app/Messages.h"
#include "app/MessageText.h"

#include <QDir>

namespace Messages {
using messagetext::lines;
using messagetext::shownPath;

// Supplies the wording of the picture import: fixed titles and filters for its dialogs, and
// message boxes built from the lists the caller passes. The boxes gather their parts in a
// QStringList and join them with lines(), so the order of the list is the order on screen. Nothing
// here checks a file or a colour; the caller has done so before it asks for a text.
QString ImportDialogTitle()
{
    return QStringLiteral("Import Picture");
}

QString SaveImportedTileSetTitle()
{
    return QStringLiteral("Save the Imported TileSet As...");
}

QString SaveImportedMapTitle()
{
    return QStringLiteral("Save the Imported TileMap As...");
}

QString SaveImportedPaletteTitle()
{
    return QStringLiteral("Save the Imported Palette As...");
}

QString ImportedTileSetFilter()
{
    return QStringLiteral("Portable Network Graphics (*.png)|*.png");
}

QString ImportedPaletteFilter()
{
    // Label and pattern alternate between bars, and a semicolon separates patterns under one
    // label, so this holds two filters. It is not the ";;" form QFileDialog takes.
    return QStringLiteral("JASC-PAL Palette (*.pal)|*.pal|Console Palette (*.gbapal, *.bin)|*.gbapal;*.bin");
}

MsgRequest ImportFailed(const QStringList &headingAndReasons)
{
    // The list is shown as given, so the heading has to come first.
    return {lines(headingAndReasons), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("ERROR")};
}

MsgRequest ImportReplacesFiles(const QStringList &paths)
{
    // The heading and the closing question test the same count, so they agree in number. Two paths
    // give four parts: the plural heading, each path in quotes, then the plural question.
    QStringList parts{paths.size() == 1 ? QStringLiteral("This file already exists and will be replaced:")
                                        : QStringLiteral("These files already exist and will be replaced:")};
    for (const QString &path : paths)
        parts << QStringLiteral("\"%1\"").arg(shownPath(path));
    parts << (paths.size() == 1 ? QStringLiteral("Do you want to replace it?")
                                : QStringLiteral("Do you want to replace them?"));
    return {lines(parts), MsgButtons::YesNo, MsgIcon::Warning, QStringLiteral("WARNING")};
}

QString ColourZeroNotHex(const QString &typed)
{
    return QStringLiteral("Colour 0 \"%1\" is not a colour: give it as six hexadecimal digits, RRGGBB.").arg(typed);
}

} // namespace Messages
