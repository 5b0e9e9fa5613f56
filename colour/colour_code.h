#pragma once

#include "colour_types.h"

#include <optional>
#include <string_view>

// Reads a colour code as people copy one from a web page or a colour
// picker: `#rrggbb`, `rrggbb`, `#rgb` (each digit doubled: `#f80` is
// `#ff8800`) or `rgb(r, g, b)` with channels 0..255 in decimal, blanks
// (spaces, tabs) allowed around each of them. Letters in any case (ASCII
// only, so no locale is involved). The whole text must be the code: a
// caller that takes it from a clipboard or a line trims it first.
// Anything else gives nothing.
std::optional<Rgb8> ReadColourCode(std::string_view text) noexcept;
