#pragma once

// The colour functions of CSS Color 4: rgb(), rgba(), hsl(), hsla(), hwb(),
// lab(), lch(), oklab(), oklch() and color() with srgb, srgb-linear,
// display-p3, xyz, xyz-d50 or xyz-d65, each with the grammar CSS Color 4
// gives it: the space-separated form (with `none` for a
// missing component and `/ alpha`), the comma-separated legacy form for
// rgb() and hsl(), numbers and percentages where CSS allows either, angles in
// deg, grad, rad or turn, and CSS's clamping of what lies out of range (an
// rgb() channel to 0..255, an alpha to 0..1, a lightness of lab() to
// 0..100).
#include "colour_spaces.h"
#include "lab_colour.h"

#include <optional>
#include <string_view>

struct CssColour
{
    // The sRGB functions (rgb(), hsl(), hwb(), color(srgb ...)) give their
    // encoded channels, the others their CIELAB (D50).
    bool isSrgb = false;
    RgbValues srgb{};
    LabColour lab{};
    bool alpha = false; // an alpha was written (inks print opaque)
};

// `text` must be the function whole: its name in any case, "(" straight
// after it, and nothing after the ")". Nothing for anything else.
std::optional<CssColour> ReadCssColourFunction(std::string_view text) noexcept;

// Whether `text` opens as one of those functions: its name, then "(".
bool OpensCssColourFunction(std::string_view text) noexcept;
