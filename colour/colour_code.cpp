#include "colour_code.h"

#include "channels.h"
#include "css_colour.h"
#include "named_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// 3 or 6 digits, or with `alphaAllowed` also 4 or 8 (the last one or two the
// alpha).
std::optional<ColourCodeRead> FromHex(std::string_view digits, bool alphaAllowed)
{
    const std::size_t size = digits.size();
    const bool alpha = size == 4 || size == 8;
    if (!(size == 3 || size == 6 || (alphaAllowed && alpha)))
        return std::nullopt;
    int values[8] = {};
    for (std::size_t i = 0; i < size; ++i)
        if ((values[i] = HexDigitValue(digits[i])) < 0)
            return std::nullopt;
    const bool shortForm = size <= 4;
    const auto channel = [&](int i) {
        return static_cast<std::uint8_t>(shortForm ? values[i] * 17
                                                   : values[2 * i] * 16 + values[2 * i + 1]);
    };
    ColourCodeRead read;
    read.colour = {channel(0), channel(1), channel(2)};
    read.alpha = alpha;
    return read;
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::uint8_t Level(double channel)
{
    return static_cast<std::uint8_t>(std::floor(std::clamp(channel, 0.0, 1.0) * 255 + 0.5));
}

// An sRGB colour whose channels are whole levels is that code exactly
// (rgb(30 144 255), hsl(120 100% 50%)); any other colour is its CIELAB, shown
// as the nearest code within sRGB; nothing for a colour so far beyond any
// that no screen value can be worked out (lch(50 1e300 0)).
std::optional<ColourCodeRead> FromCss(const CssColour &css)
{
    ColourCodeRead read;
    read.alpha = css.alpha;
    if (css.isSrgb) {
        const double channels[3] = {css.srgb.r * 255, css.srgb.g * 255, css.srgb.b * 255};
        const auto whole = [](double v) {
            return v >= 0 && v <= 255 && std::fabs(v - std::round(v)) < 1e-9;
        };
        if (std::all_of(channels, channels + 3, whole)) {
            read.colour = {Level(css.srgb.r), Level(css.srgb.g), Level(css.srgb.b)};
            return read;
        }
    }
    const LabColour lab = css.isSrgb ? LabFromSrgb(css.srgb) : css.lab;
    const RgbValues srgb = css.isSrgb ? css.srgb : SrgbFromLab(lab);
    if (!std::isfinite(srgb.r) || !std::isfinite(srgb.g) || !std::isfinite(srgb.b) ||
        !std::isfinite(lab.L) || !std::isfinite(lab.a) || !std::isfinite(lab.b))
        return std::nullopt;
    read.colour = {Level(srgb.r), Level(srgb.g), Level(srgb.b)};
    read.lab = lab;
    read.outsideSrgb = !WithinGamut(srgb);
    return read;
}

std::optional<ColourCodeRead> ReadWhole(std::string_view text)
{
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        return FromHex(text, true);
    }
    if (text.size() == 6)
        if (const auto code = FromHex(text, false))
            return code;
    if (const auto named = NamedColour(text)) {
        ColourCodeRead read;
        read.colour = *named;
        return read;
    }
    if (const auto css = ReadCssColourFunction(text))
        return FromCss(*css);
    return std::nullopt;
}

} // namespace

std::optional<ColourCodeRead> ReadColourCodeWithAlpha(std::string_view text) noexcept
{
    // One semicolon after the code, as a style sheet's declaration ends.
    if (!text.empty() && text.back() == ';') {
        text.remove_suffix(1);
        while (!text.empty() && IsBlank(text.back()))
            text.remove_suffix(1);
        if (text.empty() || text.back() == ';')
            return std::nullopt;
    }
    return ReadWhole(text);
}

std::optional<Rgb8> ReadColourCode(std::string_view text) noexcept
{
    const auto read = ReadColourCodeWithAlpha(text);
    return read ? std::optional<Rgb8>(read->colour) : std::nullopt;
}
