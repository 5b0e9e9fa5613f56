#pragma once

// The two plain forms of a screen colour, "#rrggbb" and "rgb(r, g, b)",
// written here alone for the window, its details and huebox-convert. The
// writers write in place and allocate nothing: the converter's per-line
// loop writes millions of codes a second with them, inlined.
#include "channels.h"
#include "colour_types.h"

#include <cstddef>
#include <cstring>
#include <string>

inline constexpr std::size_t kHexCodeSize = 7;          // "#1e90ff"
inline constexpr std::size_t kRgbFunctionMostSize = 18; // "rgb(255, 255, 255)"

// "#rrggbb", lowercase, at out; returns the end.
inline char *WriteHexCode(char *out, Rgb8 colour)
{
    out[0] = '#';
    std::memcpy(out + 1, kHexPairs.pair[colour.r], 2);
    std::memcpy(out + 3, kHexPairs.pair[colour.g], 2);
    std::memcpy(out + 5, kHexPairs.pair[colour.b], 2);
    return out + kHexCodeSize;
}

namespace written_code {

// A channel in decimal, as std::to_string writes it; returns the end.
inline char *WriteChannel(char *out, unsigned value)
{
    if (value >= 100)
        *out++ = static_cast<char>('0' + value / 100);
    if (value >= 10)
        *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

} // namespace written_code

// "rgb(30, 144, 255)" at out; returns the end.
inline char *WriteRgbFunction(char *out, const Rgb8 &colour)
{
    using written_code::WriteChannel;
    std::memcpy(out, "rgb(", 4);
    out = WriteChannel(out + 4, colour.r);
    std::memcpy(out, ", ", 2);
    out = WriteChannel(out + 2, colour.g);
    std::memcpy(out, ", ", 2);
    out = WriteChannel(out + 2, colour.b);
    *out++ = ')';
    return out;
}

// The same as text.
inline std::string CodeOf(Rgb8 colour)
{
    char code[kHexCodeSize];
    WriteHexCode(code, colour);
    return std::string(code, sizeof code);
}

inline std::string RgbFunction(Rgb8 colour)
{
    char text[kRgbFunctionMostSize];
    // Made by its length: the (first, last) constructor, which WrittenIn's
    // numbers use, then stays inlined there.
    const char *end = WriteRgbFunction(text, colour);
    return std::string(text, static_cast<std::size_t>(end - text));
}
