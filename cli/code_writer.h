#pragma once

#include "channels.h"
#include "printed_colour.h"

#include <cstddef>
#include <cstring>

#include "code_forms.h" // CodeForm: how each answer is written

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

// Each writes one answer and a newline into `out`, which has room for
// OutputBuffer::kReserveLimit (64) bytes, and returns the number of bytes
// written: 8 for a code, at most 44 for a CSS function.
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
// Any form: the code's own colour, or `lab` (a printed colour, unclipped)
// for CSS's functions.
std::size_t WriteInForm(char *out, CodeForm form, Rgb8 colour, const LabColour *lab = nullptr);
std::size_t WritePlaceholder(char *out);
