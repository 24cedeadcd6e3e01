#pragma once
// Hexadecimal and binary digit texts, and reading header fields of a file as such texts.
#include <QString>
#include <cstdint>

namespace HexFunctions {

// Two-digit groups in reverse order, so a little-endian field reads most significant byte first.
// An odd text gets a "0" in front first.
QString ReverseHexBytes(const QString &hex);

// The bytes at offset..offset+count-1 as upper-case hex digits, in file order; never fails: a byte
// that cannot be read (no file, before the start, past the end) reads as 00. With decimal set the
// digits are read as one unsigned number and written in decimal.
QString ReadHexFromFile(const QString &path, std::int32_t offset, std::int32_t count, bool reverse,
                        bool decimal);

// Binary digits, most significant first; the empty text gives 0.
std::int32_t BinToLong(const QString &bits);
// Binary digits without leading zeros; 0 gives "0".
QString LongToBin(std::int32_t value);

// The unsigned value of a text of hex digits written in decimal, however long it is.
QString HexToDecimal(const QString &hex);

} // namespace HexFunctions
