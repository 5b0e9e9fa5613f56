#include "colour_code.h"

#include "channels.h"

#include <cstdint>

namespace {

// 0..15, or -1 for anything that is not a hexadecimal digit.
int HexValue(char ch)
{
    const char lower = (ch >= 'A' && ch <= 'F') ? static_cast<char>(ch - 'A' + 'a') : ch;
    const std::string_view digits(HexDigits, 16);
    const auto at = digits.find(lower);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::optional<Rgb8> FromHex(std::string_view digits)
{
    if (digits.size() != 3 && digits.size() != 6)
        return std::nullopt;
    int values[6] = {};
    for (std::size_t i = 0; i < digits.size(); ++i)
        if ((values[i] = HexValue(digits[i])) < 0)
            return std::nullopt;
    const auto channel = [&](int i) {
        return static_cast<std::uint8_t>(
            digits.size() == 3 ? values[i] * 17 : values[2 * i] * 16 + values[2 * i + 1]);
    };
    return Rgb8{channel(0), channel(1), channel(2)};
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

void SkipBlanks(std::string_view &text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
}

// One channel of rgb(): blanks, decimal digits worth 0..255, blanks, then
// `end`, which is consumed.
std::optional<std::uint8_t> TakeChannel(std::string_view &text, char end)
{
    SkipBlanks(text);
    int value = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits)
        if ((value = value * 10 + (text[digits] - '0')) > 255)
            return std::nullopt;
    if (digits == 0)
        return std::nullopt;
    text.remove_prefix(digits);
    SkipBlanks(text);
    if (text.empty() || text.front() != end)
        return std::nullopt;
    text.remove_prefix(1);
    return static_cast<std::uint8_t>(value);
}

std::optional<Rgb8> FromRgbFunction(std::string_view text)
{
    constexpr std::string_view kOpening = "rgb(";
    if (text.size() < kOpening.size())
        return std::nullopt;
    for (std::size_t i = 0; i < kOpening.size(); ++i) {
        const char ch = text[i];
        const char lower = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        if (lower != kOpening[i])
            return std::nullopt;
    }
    text.remove_prefix(kOpening.size());
    const auto r = TakeChannel(text, ',');
    const auto g = r ? TakeChannel(text, ',') : std::nullopt;
    const auto b = g ? TakeChannel(text, ')') : std::nullopt;
    if (!b || !text.empty())
        return std::nullopt;
    return Rgb8{*r, *g, *b};
}

} // namespace

std::optional<Rgb8> ReadColourCode(std::string_view text) noexcept
{
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        return FromHex(text);
    }
    if (text.size() == 6)
        if (const auto code = FromHex(text))
            return code;
    return FromRgbFunction(text);
}
