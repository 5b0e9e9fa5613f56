#pragma once

#include "colour_types.h"

#include <optional>
#include <string_view>

// Reads a colour code as people copy one from a web page, a style sheet or
// a colour picker: `#rrggbb`, `rrggbb`, `#rgb` (each digit doubled: `#f80`
// is `#ff8800`), the same with an alpha (`#rrggbbaa`, `#rgba`),
// `rgb(r, g, b)` with channels 0..255 in decimal, blanks (spaces, tabs)
// allowed around each of them, CSS's space syntax `rgb(r g b)`, either with
// an alpha (`rgb(r, g, b, a)`, `rgb(r g b / a)`, a in 0..1 or percent) and
// `rgba()` alike, or a CSS colour name (`dodgerblue`). One `;` may follow, as
// in a style sheet. Letters in any case (ASCII only, so no locale is
// involved). The whole text must be the code: a caller that takes it from a
// clipboard or a line trims it first. Anything else gives nothing.
std::optional<Rgb8> ReadColourCode(std::string_view text) noexcept;

// The same, saying whether the code carried an alpha: inks print opaque, so
// it is read and left out.
struct ColourCodeRead
{
    Rgb8 colour;
    bool alpha = false;
};
std::optional<ColourCodeRead> ReadColourCodeWithAlpha(std::string_view text) noexcept;
