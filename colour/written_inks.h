#pragma once

// The four inks written out, each form in one place: as numbers alone, the
// way huebox-convert --inks answers them and reads them back and the window
// copies them; lettered, as prepress writes them; and as the window says them.
#include "colour_types.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t kInkNumbersMostSize = 15; // "100 100 100 100"

// "20 40 60 10" at out; returns the end.
inline char *WriteInkNumbers(char *out, InkMix inks)
{
    out = std::to_chars(out, out + 3, inks.c).ptr;
    for (const std::uint8_t ink : {inks.m, inks.y, inks.k}) {
        *out++ = ' ';
        out = std::to_chars(out, out + 3, ink).ptr;
    }
    return out;
}

// "20 40 60 10".
std::string InkNumbersText(InkMix inks);

// "C20 M40 Y60 K10".
std::string LetteredInksText(InkMix inks);

// "C 20, M 40, Y 60, K 10", as the window announces them.
std::string SpokenInksText(InkMix inks);
