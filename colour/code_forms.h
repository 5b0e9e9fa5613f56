#pragma once

// The forms a colour is written in: the HTML code and CSS Color 4's
// functions, which also hold colours beyond sRGB (a printed colour, written
// unclipped).
#include "colour_types.h"
#include "lab_colour.h"
#include "written_code.h" // the code and rgb(): CodeOf, RgbFunction

#include <optional>
#include <string>
#include <string_view>

enum class CodeForm
{
    Hex,       // #1e90ff
    Rgb,       // rgb(30, 144, 255)
    Lab,       // lab(58.36 0.89 -64.78)
    Oklch,     // oklch(0.652 0.19012 253.21)
    DisplayP3, // color(display-p3 0.2721 0.5565 0.969)
};

// Every form, in the order help and menus list them.
inline constexpr CodeForm kEveryCodeForm[] = {CodeForm::Hex, CodeForm::Rgb, CodeForm::Lab,
                                              CodeForm::Oklch, CodeForm::DisplayP3};

// By its command-line key: "hex", "rgb", "lab", "oklch" or "p3" (any case).
std::optional<CodeForm> CodeFormFromKey(std::string_view key);
std::string_view CodeFormKey(CodeForm form);

// A colour in `form`: the code for hex and rgb(); for the functions its
// CIELAB (D50) when given, else the code's own colour as CSS reads it.
std::string WrittenIn(CodeForm form, Rgb8 code, const std::optional<LabColour> &lab = {});
