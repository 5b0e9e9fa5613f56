#pragma once

#include "colour_types.h"
#include "ink_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One ink value's text (a cell of a line, or an argument), read exactly as
// an ink field reads it, but for a trailing '%' ("20%"), as designers write
// inks.
InkText ReadInkValue(std::string_view text);

// The number the text stands for, usable or not; nothing when it is no
// whole number at all.
inline std::optional<std::int32_t> InkValue(std::string_view text)
{
    return ReadInkValue(text).number;
}

// Why `read`, the text of `ink`, gives no usable percentage ("C is '1e2',
// not a whole number", "C is 101, not from 0 to 100"), or nothing when it
// does. `cut` says the text was cut short, and is shown so; a cut text
// reads as no number.
std::optional<std::string> ValueProblem(Ink ink, std::string_view text, const InkText &read,
                                        bool cut = false);

// Four values, C to K, that ValueProblem found usable, as inks.
inline InkMix InksOf(const std::int32_t (&values)[4])
{
    return {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
            static_cast<std::uint8_t>(values[2]), static_cast<std::uint8_t>(values[3])};
}
