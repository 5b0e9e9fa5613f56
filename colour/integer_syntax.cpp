#include "integer_syntax.h"

#include "channels.h"

namespace {

constexpr std::int64_t kInt32Span = std::int64_t{1} << 32;

bool IsDecimalDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The digits after a hexadecimal prefix, or nothing when the text has no such prefix.
std::optional<std::string_view> AfterHexPrefix(std::string_view text)
{
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X'))
        return text.substr(1);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return text.substr(2);
    return std::nullopt;
}

std::optional<std::int32_t> ParseHexDigits(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    int significant = 0;
    for (char ch : digits) {
        const int digit = HexDigitValue(ch);
        if (digit < 0)
            return std::nullopt;
        if (value != 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = value * 16 + digit;
    }
    // Eight-digit values with the top bit set are two's-complement negatives.
    if (value > INT32_MAX)
        value -= kInt32Span;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    const std::int64_t limit = negative ? -std::int64_t{INT32_MIN} : INT32_MAX;
    std::int64_t magnitude = 0;
    for (char ch : text) {
        if (!IsDecimalDigit(ch))
            return std::nullopt;
        magnitude = magnitude * 10 + (ch - '0');
        if (magnitude > limit) // stops early, so long texts cannot overflow
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    if (const auto hexDigits = AfterHexPrefix(text))
        return ParseHexDigits(*hexDigits);
    return ParseDecimal(text);
}
