#pragma once

#include "ascii_case.h"

#include <cstdint>
#include <string>

// Lowercase, as HTML colour codes are usually written.
inline constexpr char kHexDigits[] = "0123456789abcdef";

// 0..15 for a hexadecimal digit in either case, -1 for any other byte.
inline int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    const char lower = AsciiLower(ch);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "00" to "ff" in those digits, so that writing a channel is one copy.
struct HexPairs
{
    char pair[256][2] = {};
    constexpr HexPairs()
    {
        for (unsigned v = 0; v < 256; ++v) {
            pair[v][0] = kHexDigits[v >> 4];
            pair[v][1] = kHexDigits[v & 0xf];
        }
    }
};
inline constexpr HexPairs kHexPairs;

// The channel value for n = (100-k) * (100-x), 0..10000: 255 * n / 10000
// rounded to nearest, exact halves to the even neighbour.
std::int32_t ChannelFromProduct(std::int32_t n);

// One red, green or blue value (0..255) from the black percentage k and the
// channel's own ink percentage x, both 0..100.
std::int32_t ChannelFromPercents(std::int32_t k, std::int32_t x);

// Moves a channel value 0..255 to the nearest web-safe level (a multiple of 51).
void SnapToSafe(std::int32_t &v);

// Two lowercase hexadecimal digits for a value 0..255; 10 gives "0a".
std::string ByteToHex(std::int32_t v);
