#include "four_inks.h"

#include "ascii_case.h"
#include "plain_percent.h"

#include <cstdint>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

void SkipBlanks(std::string_view &text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
}

std::optional<std::uint8_t> TakeValue(std::string_view &text, char letter)
{
    if (!text.empty() && AsciiLower(text.front()) == AsciiLower(letter))
        text.remove_prefix(1);
    unsigned value;
    const std::size_t digits = ReadPlainPercent(text, value);
    if (digits == 0)
        return std::nullopt;
    text.remove_prefix(digits);
    if (!text.empty() && text.front() == '%')
        text.remove_prefix(1);
    return static_cast<std::uint8_t>(value);
}

// Blanks, or one comma or semicolon with blanks around it.
bool TakeSeparator(std::string_view &text)
{
    const std::size_t before = text.size();
    SkipBlanks(text);
    if (!text.empty() && (text.front() == ',' || text.front() == ';')) {
        text.remove_prefix(1);
        SkipBlanks(text);
        return true;
    }
    return text.size() != before;
}

} // namespace

std::optional<InkMix> ReadFourInks(std::string_view text) noexcept
{
    SkipBlanks(text);
    std::uint8_t values[4] = {};
    const char letters[] = {'C', 'M', 'Y', 'K'};
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && !TakeSeparator(text))
            return std::nullopt;
        const auto value = TakeValue(text, letters[i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    SkipBlanks(text);
    if (!text.empty())
        return std::nullopt;
    return InkMix{values[0], values[1], values[2], values[3]};
}
