#include "colour_code.h"

#include "channels.h"
#include "named_colours.h"

#include <cstdint>

namespace {

// 0..15, or -1 for anything that is not a hexadecimal digit.
int HexValue(char ch)
{
    const char lower = (ch >= 'A' && ch <= 'F') ? static_cast<char>(ch - 'A' + 'a') : ch;
    const std::string_view digits(kHexDigits, 16);
    const auto at = digits.find(lower);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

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
        if ((values[i] = HexValue(digits[i])) < 0)
            return std::nullopt;
    const bool shortForm = size <= 4;
    const auto channel = [&](int i) {
        return static_cast<std::uint8_t>(shortForm ? values[i] * 17
                                                   : values[2 * i] * 16 + values[2 * i + 1]);
    };
    return ColourCodeRead{Rgb8{channel(0), channel(1), channel(2)}, alpha};
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

void SkipBlanks(std::string_view &text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
}

// Decimal digits worth 0..255, then the digits are consumed.
std::optional<std::uint8_t> TakeChannel(std::string_view &text)
{
    int value = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && IsDigit(text[digits]); ++digits)
        if ((value = value * 10 + (text[digits] - '0')) > 255)
            return std::nullopt;
    if (digits == 0)
        return std::nullopt;
    text.remove_prefix(digits);
    return static_cast<std::uint8_t>(value);
}

// An alpha: a number from 0 to 1 (`0.8`, `.8`, `1`) or a percentage from
// 0 to 100 (`80%`, `12.5%`), at most three whole digits; its value is of no
// use to inks. Judged by its digits, so no rounding can let 1.0000001 in.
bool TakeAlpha(std::string_view &text)
{
    std::size_t at = 0;
    int whole = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        if (at < 3) // more are refused below; no overflow on the way
            whole = whole * 10 + (text[at] - '0');
    const std::size_t wholeDigits = at;
    bool fractionZero = true;
    if (at < text.size() && text[at] == '.') {
        const std::size_t point = ++at;
        for (; at < text.size() && IsDigit(text[at]); ++at)
            fractionZero = fractionZero && text[at] == '0';
        if (at == point)
            return false;
    } else if (wholeDigits == 0) {
        return false;
    }
    if (wholeDigits > 3)
        return false;
    const bool percent = at < text.size() && text[at] == '%';
    const int most = percent ? 100 : 1;
    if (whole > most || (whole == most && !fractionZero))
        return false;
    text.remove_prefix(at + (percent ? 1 : 0));
    return true;
}

bool TakeChar(std::string_view &text, char ch)
{
    SkipBlanks(text);
    if (text.empty() || text.front() != ch)
        return false;
    text.remove_prefix(1);
    SkipBlanks(text);
    return true;
}

// `opening` in any case at the start of `text`, then consumed.
bool TakeOpening(std::string_view &text, std::string_view opening)
{
    if (text.size() < opening.size())
        return false;
    for (std::size_t i = 0; i < opening.size(); ++i) {
        const char ch = text[i];
        const char lower = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        if (lower != opening[i])
            return false;
    }
    text.remove_prefix(opening.size());
    return true;
}

// rgb(r, g, b) and rgb(r g b), each with an optional alpha (", a" or
// " / a"), and rgba() the same.
std::optional<ColourCodeRead> FromRgbFunction(std::string_view text)
{
    if (!TakeOpening(text, "rgba(") && !TakeOpening(text, "rgb("))
        return std::nullopt;
    SkipBlanks(text);
    const auto r = TakeChannel(text);
    if (!r)
        return std::nullopt;
    // The first separator says which syntax: a comma, or blanks.
    std::string_view afterR = text;
    const bool commas = TakeChar(afterR, ',');
    if (!commas) {
        if (text.empty() || !IsBlank(text.front()))
            return std::nullopt;
        SkipBlanks(text);
    } else {
        text = afterR;
    }
    const auto g = TakeChannel(text);
    if (!g)
        return std::nullopt;
    if (commas ? !TakeChar(text, ',') : (text.empty() || !IsBlank(text.front())))
        return std::nullopt;
    SkipBlanks(text);
    const auto b = TakeChannel(text);
    if (!b)
        return std::nullopt;
    SkipBlanks(text);
    bool alpha = false;
    if (!text.empty() && text.front() == (commas ? ',' : '/')) {
        text.remove_prefix(1);
        SkipBlanks(text);
        if (!TakeAlpha(text))
            return std::nullopt;
        alpha = true;
    }
    if (!TakeChar(text, ')') || !text.empty())
        return std::nullopt;
    return ColourCodeRead{Rgb8{*r, *g, *b}, alpha};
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
    if (const auto named = NamedColour(text))
        return ColourCodeRead{*named, false};
    return FromRgbFunction(text);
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
