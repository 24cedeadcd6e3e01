/*
 * Writes Qt values as text for GoogleTest, which finds each PrintTo by argument-dependent lookup,
 * so the overloads stay in the global namespace beside Qt's types.
 */
#pragma once
// Readable test failure output for Qt's string and geometry types.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// Hex keeps zero and unprintable bytes visible: 0x10 then 0x00 gives bytes(10 00).
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << "bytes(" << b.toHex(' ').toStdString() << ')';
}

inline void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}

// Size comes before position: QRect(1, 2, 3, 4) gives 3x4 at (1, 2).
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.width() << 'x' << r.height() << " at (" << r.x() << ", " << r.y() << ')';
}
