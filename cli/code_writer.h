#pragma once

#include "channels.h"
#include "printed_colour.h"

#include <cstddef>
#include <cstring>

// How each answer is written: "#b88a5c" or "rgb(184, 138, 92)".
enum class AnswerFormat
{
    Code,
    Rgb
};

// "00" to "ff" in the window's digits, so that a channel is one copy.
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

// Each writes one answer and a newline into `out`, which has room for 20
// bytes, and returns the number of bytes written.
inline std::size_t WriteCode(char *out, Rgb8 colour)
{
    // Built in a register and stored once: "#rrggbb\n" is eight bytes.
    char code[8];
    code[0] = '#';
    std::memcpy(code + 1, kHexPairs.pair[colour.r], 2);
    std::memcpy(code + 3, kHexPairs.pair[colour.g], 2);
    std::memcpy(code + 5, kHexPairs.pair[colour.b], 2);
    code[7] = '\n';
    std::memcpy(out, code, sizeof code);
    return sizeof code;
}
std::size_t WriteRgb(char *out, Rgb8 colour);
std::size_t WritePlaceholder(char *out);
