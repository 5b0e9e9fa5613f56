#pragma once

// Case for the names and keys people type in any case (CSS's names, the
// options' keys, hex digits): ASCII letters alone, whatever the locale, so
// that no byte of a UTF-8 text and no letter in a Turkish locale changes.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char AsciiLower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

inline std::string AsciiLowered(std::string_view text)
{
    std::string lowered(text);
    for (char &ch : lowered)
        ch = AsciiLower(ch);
    return lowered;
}
