#pragma once

#include "colour_types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading ink texts the way the window's fields read them, without the
// colour update's flag: for everything that only looks (the details, the
// screen reader, the command line). The fields themselves go through
// ReadPercent.

// What keeps one ink text from being a usable percentage.
enum class InkTextProblem
{
    None,
    Empty,      // nothing typed
    NotANumber, // no whole number in the integer syntax
    OutOfRange  // a whole number, but not 0..100
};

struct InkText
{
    std::optional<std::int32_t> number; // what the text reads as, if anything
    InkTextProblem problem = InkTextProblem::None;
};

// One text, exactly as an ink field reads it.
InkText ReadInkText(std::string_view text);

// "C", "M", "Y" or "K".
const char *InkLetter(Ink ink);

// All four fields, C to K: the inks when every one is usable; otherwise
// what is missing, as the window says it ("No colour yet: K is empty.").
struct InkFields
{
    std::optional<InkMix> inks;
    std::string missing;
};
InkFields ReadInkFields(const std::array<std::string_view, 4> &texts);
