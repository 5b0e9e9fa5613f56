#pragma once

#include "colour_types.h"
#include "lab_colour.h"

#include <optional>
#include <string_view>

// Reads a colour code as people copy one from a web page, a style sheet or
// a colour picker: `#rrggbb`, `rrggbb`, `#rgb` (each digit doubled: `#f80`
// is `#ff8800`), the same with an alpha (`#rrggbbaa`, `#rgba`), a CSS colour
// name (`dodgerblue`), or a CSS Color 4 function (css_colour.h: rgb(),
// hsl(), hwb(), lab(), lch(), oklab(), oklch(), color()). One `;` may
// follow, as in a style sheet. Letters in any case (ASCII only, so no locale
// is involved). The whole text must be the code: a caller that takes it from
// a clipboard or a line trims it first. Anything else gives nothing.
struct ColourCodeRead
{
    // The code on an sRGB screen: the colour itself when a code holds it,
    // else the nearest level of each channel, clipped to sRGB.
    Rgb8 colour{};
    // An alpha was written: inks print opaque, so it is read and left out.
    bool alpha = false;
    // The colour's own CIELAB (D50) when no code holds it exactly: a
    // fraction of a level (rgb(1.5 0 0)), or beyond sRGB (lab(55 -37 -50)).
    std::optional<LabColour> lab;
    // Beyond sRGB, so `colour` is a clipped stand-in.
    bool outsideSrgb = false;
};
std::optional<ColourCodeRead> ReadColourCodeWithAlpha(std::string_view text) noexcept;

// The same, as the code on screen.
std::optional<Rgb8> ReadColourCode(std::string_view text) noexcept;
