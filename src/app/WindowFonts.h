#pragma once
// The window's fonts: Verdana, falling back to what the desktop has.
#include <QFont>

inline QFont VerdanaFont(qreal pointSize, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

inline QFont SmallFont() { return VerdanaFont(6.75); }
inline QFont CaptionFont() { return VerdanaFont(8.25, true); }
