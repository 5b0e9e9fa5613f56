// Case without a locale: the 26 ASCII capitals become their small letters
// and every other byte stays, Latin-1's capitals and UTF-8's bytes too.
#include "ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kSmall = "abcdefghijklmnopqrstuvwxyz";

TEST(AsciiCase, OnlyTheAsciiCapitalsChange)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char ch = static_cast<char>(byte);
        const std::size_t capital = kCapitals.find(ch);
        const char expected = capital == std::string::npos ? ch : kSmall[capital];
        EXPECT_EQ(AsciiLower(ch), expected) << byte;
    }
}

TEST(AsciiCase, TextsCompareAndLowerLetterByLetter)
{
    const struct
    {
        std::string a, b;
        bool equal;
    } rows[] = {
        {"DodgerBlue", "dodgerblue", true},
        {"OKLCH", "oklch", true},
        {"xyz-D65", "XYZ-d65", true},
        {"", "", true},
        {"lab", "lab ", false},
        {"lab", "lac", false},
        {"\xc3\x89", "\xc3\xa9", false}, // E acute and e acute in UTF-8
        {"\xc9", "\xe9", false},         // and in Latin-1
        {"I", "\xc4\xb1", false},        // a Turkish dotless i is no i
        {"@[`{", "@[`{", true},          // the bytes beside the letters
        {"@", "`", false},
        {"[", "{", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(EqualsIgnoringAsciiCase(row.a, row.b), row.equal) << row.a << " " << row.b;
    EXPECT_EQ(AsciiLowered("Coated FOGRA39.ICC \xc3\x89"), "coated fogra39.icc \xc3\x89");
    EXPECT_EQ(AsciiLowered(kCapitals), kSmall);
}

} // namespace
