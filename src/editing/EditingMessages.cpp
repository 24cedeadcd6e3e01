// The texts of the editing commands' messages.
#include "editing/EditingMessages.h"

QString BlockTileRefusalText(int tile, qint64 tileCount)
{
    return QStringLiteral("The block uses tile %1, but the TileSet has %2 tiles.").arg(tile).arg(tileCount);
}
