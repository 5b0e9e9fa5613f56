// CSS Color 4's functions, read as CSS reads them: the text is cut into
// tokens (css_tokens.h), the components are read by their grammar
// (css_components.h), and each function here gives its colour.
#include "css_colour.h"

#include "ascii_case.h"
#include "css_components.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace css_syntax;

double Clamped(double value, double low, double high)
{
    return std::min(std::max(value, low), high);
}

std::optional<CssColour> FromRgb(Tokens &tokens)
{
    constexpr Slot kChannel = {true, true, 255};
    const Slot slots[3] = {kChannel, kChannel, kChannel};
    // The legacy form takes three numbers or three percentages, not a mix.
    Tokens lookahead = tokens;
    const TokenKind first = lookahead.next().kind;
    const Slot legacy = {first == TokenKind::Number, first == TokenKind::Percentage, 255};
    const Slot legacySlots[3] = {legacy, legacy, legacy};
    const auto read = ReadComponents(tokens, slots, -1, legacySlots);
    if (!read)
        return std::nullopt;
    CssColour colour;
    colour.isSrgb = true;
    colour.srgb = {Clamped(read->value[0] / 255, 0, 1), Clamped(read->value[1] / 255, 0, 1),
                   Clamped(read->value[2] / 255, 0, 1)};
    colour.alpha = read->alpha;
    return colour;
}

std::optional<CssColour> FromHsl(Tokens &tokens)
{
    constexpr Slot kPart = {true, true, 100};
    const Slot slots[3] = {kPart, kPart, kPart};
    constexpr Slot kLegacyPart = {false, true, 100};
    const Slot legacySlots[3] = {kLegacyPart, kLegacyPart, kLegacyPart};
    const auto read = ReadComponents(tokens, slots, 0, legacySlots);
    if (!read)
        return std::nullopt;
    CssColour colour;
    colour.isSrgb = true;
    // A saturation below zero is taken as zero, for historical reasons.
    colour.srgb =
        SrgbFromHsl(read->value[0], std::max(read->value[1], 0.0) / 100, read->value[2] / 100);
    colour.alpha = read->alpha;
    return colour;
}

std::optional<CssColour> FromHwb(Tokens &tokens)
{
    constexpr Slot kPart = {true, true, 100};
    const Slot slots[3] = {kPart, kPart, kPart};
    const auto read = ReadModern(tokens, slots, 0);
    if (!read)
        return std::nullopt;
    CssColour colour;
    colour.isSrgb = true;
    colour.srgb = SrgbFromHwb(read->value[0], read->value[1] / 100, read->value[2] / 100);
    colour.alpha = read->alpha;
    return colour;
}

// lab() and lch(); `polar` for lch().
std::optional<CssColour> FromLab(Tokens &tokens, bool polar)
{
    constexpr Slot kLightness = {true, true, 100};
    constexpr Slot kAxis = {true, true, 125};
    constexpr Slot kChroma = {true, true, 150};
    const Slot slots[3] = {kLightness, polar ? kChroma : kAxis, kAxis};
    const auto read = ReadModern(tokens, slots, polar ? 2 : -1);
    if (!read)
        return std::nullopt;
    CssColour colour;
    colour.lab = {Clamped(read->value[0], 0, 100), read->value[1], read->value[2]};
    if (polar)
        RectangularFromPolar({colour.lab.L, std::max(read->value[1], 0.0), read->value[2]},
                             colour.lab.a, colour.lab.b);
    colour.alpha = read->alpha;
    return colour;
}

// oklab() and oklch().
std::optional<CssColour> FromOklab(Tokens &tokens, bool polar)
{
    constexpr Slot kLightness = {true, true, 1};
    constexpr Slot kAxis = {true, true, 0.4};
    const Slot slots[3] = {kLightness, kAxis, kAxis};
    const auto read = ReadModern(tokens, slots, polar ? 2 : -1);
    if (!read)
        return std::nullopt;
    OklabColour oklab = {Clamped(read->value[0], 0, 1), read->value[1], read->value[2]};
    if (polar)
        RectangularFromPolar({oklab.L, std::max(read->value[1], 0.0), read->value[2]}, oklab.a,
                             oklab.b);
    CssColour colour;
    colour.lab = LabFromOklab(oklab);
    colour.alpha = read->alpha;
    return colour;
}

std::optional<CssColour> FromColorFunction(Tokens &tokens)
{
    const Token space = tokens.next();
    if (space.kind != TokenKind::Ident)
        return std::nullopt;
    constexpr Slot kValue = {true, true, 1};
    const Slot slots[3] = {kValue, kValue, kValue};
    const auto read = ReadModern(tokens, slots);
    if (!read)
        return std::nullopt;
    const RgbValues rgb = {read->value[0], read->value[1], read->value[2]};
    const XyzColour xyz = {read->value[0], read->value[1], read->value[2]};
    CssColour colour;
    colour.alpha = read->alpha;
    if (EqualsIgnoringAsciiCase(space.name, "srgb")) {
        colour.isSrgb = true;
        colour.srgb = rgb;
    } else if (EqualsIgnoringAsciiCase(space.name, "srgb-linear")) {
        colour.lab = LabFromLinearSrgb(rgb);
    } else if (EqualsIgnoringAsciiCase(space.name, "display-p3")) {
        colour.lab = LabFromDisplayP3(rgb);
    } else if (EqualsIgnoringAsciiCase(space.name, "xyz-d50")) {
        colour.lab = LabFromXyzD50(xyz);
    } else if (EqualsIgnoringAsciiCase(space.name, "xyz") ||
               EqualsIgnoringAsciiCase(space.name, "xyz-d65")) {
        colour.lab = LabFromXyzD50(XyzD50FromD65(xyz));
    } else {
        return std::nullopt;
    }
    return colour;
}

bool Finite(const CssColour &colour)
{
    const double values[6] = {colour.srgb.r, colour.srgb.g, colour.srgb.b,
                              colour.lab.L,  colour.lab.a,  colour.lab.b};
    return std::all_of(values, values + 6, [](double v) { return std::isfinite(v); });
}

std::optional<CssColour> FromLabFunction(Tokens &tokens)
{
    return FromLab(tokens, false);
}
std::optional<CssColour> FromLchFunction(Tokens &tokens)
{
    return FromLab(tokens, true);
}
std::optional<CssColour> FromOklabFunction(Tokens &tokens)
{
    return FromOklab(tokens, false);
}
std::optional<CssColour> FromOklchFunction(Tokens &tokens)
{
    return FromOklab(tokens, true);
}

// Each function by its name (its CSS alias too), and how it is read.
struct ColourFunction
{
    std::string_view name;
    std::optional<CssColour> (*read)(Tokens &tokens);
};

constexpr ColourFunction kFunctions[] = {
    {"rgb", FromRgb},
    {"rgba", FromRgb},
    {"hsl", FromHsl},
    {"hsla", FromHsl},
    {"hwb", FromHwb},
    {"lab", FromLabFunction},
    {"lch", FromLchFunction},
    {"oklab", FromOklabFunction},
    {"oklch", FromOklchFunction},
    {"color", FromColorFunction},
};

const ColourFunction *FunctionOf(std::string_view text)
{
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos)
        return nullptr;
    for (const ColourFunction &function : kFunctions)
        if (EqualsIgnoringAsciiCase(text.substr(0, open), function.name))
            return &function;
    return nullptr;
}

} // namespace

bool OpensCssColourFunction(std::string_view text) noexcept
{
    return FunctionOf(text) != nullptr;
}

std::optional<CssColour> ReadCssColourFunction(std::string_view text) noexcept
{
    const ColourFunction *function = FunctionOf(text);
    if (!function)
        return std::nullopt;
    Tokens tokens(text.substr(text.find('(') + 1));
    std::optional<CssColour> colour = function->read(tokens);
    if (colour && !Finite(*colour))
        return std::nullopt;
    return colour;
}
