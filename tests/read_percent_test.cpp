// ReadPercent and the integer syntax, checked against an independent oracle.
#include "integer_syntax.h"
#include "oracle.h"
#include "read_percent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Printable ASCII, tab, NUL, and characters that look like blanks or digits
// but are not ASCII, plus a byte that is not UTF-8 at all.
std::vector<std::string> Alphabet()
{
    std::vector<std::string> symbols;
    for (char ch = ' '; ch <= '~'; ++ch)
        symbols.emplace_back(1, ch);
    symbols.emplace_back("\t");
    symbols.emplace_back(std::string(1, '\0'));
    symbols.emplace_back("\u00a0"); // no-break space
    symbols.emplace_back("\uff11"); // fullwidth digit one
    symbols.emplace_back("\u0661"); // Arabic-Indic digit one
    symbols.emplace_back("\xff");   // never valid in UTF-8
    return symbols;
}

void ExpectMatchesOracle(const std::string &text)
{
    const auto expected = OracleInteger(text);
    const auto parsed = ParseInteger(text);
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << '"' << text << '"';
    if (expected) {
        ASSERT_EQ(*parsed, *expected) << '"' << text << '"';
    }

    InputValid = true;
    const std::int32_t percent = ReadPercent(text);
    const bool usable = expected && *expected >= 0 && *expected <= 100;
    ASSERT_EQ(InputValid, usable) << '"' << text << '"';
    if (usable) {
        ASSERT_EQ(percent, *expected) << '"' << text << '"';
    }
}

TEST(ReadPercent, EveryTextOfUpToThreeCharactersAgreesWithTheOracle)
{
    const auto symbols = Alphabet();
    ExpectMatchesOracle("");
    for (const auto &a : symbols) {
        ExpectMatchesOracle(a);
        for (const auto &b : symbols) {
            ExpectMatchesOracle(a + b);
            for (const auto &c : symbols)
                ExpectMatchesOracle(a + b + c);
        }
    }
}

TEST(ReadPercent, RandomLongerTextsAgreeWithTheOracle)
{
    // Weighted towards texts that come close to being numbers.
    const std::string pieces = "0000000111789aAfFFxX$+-  \t";
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(4, 14);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        ExpectMatchesOracle(text);
    }
}

struct IntegerCase
{
    const char *name;
    std::string text;
    std::optional<std::int32_t> value;
};

TEST(ParseInteger, LimitsOfTheRangeAndOfTheHexDigits)
{
    const std::vector<IntegerCase> cases = {
        {"largest", "2147483647", INT32_MAX},
        {"one past largest", "2147483648", std::nullopt},
        {"smallest", "-2147483648", INT32_MIN},
        {"one below smallest", "-2147483649", std::nullopt},
        {"leading zeros do not count", "000000000002147483647", INT32_MAX},
        {"very long", std::string(1000, '9'), std::nullopt},
        {"largest hex", "$7FFFFFFF", INT32_MAX},
        {"top bit wraps", "$80000000", INT32_MIN},
        {"all ones", "0xffffffff", -1},
        {"nine digits", "$100000000", std::nullopt},
        {"nine digits, one significant", "x000000001", 1},
        {"long zero padding", "0X" + std::string(50, '0') + "ff", 255},
        {"blanks before hex", "   $10", 16},
        {"sign before hex", "-$5", std::nullopt},
        {"sign before 0x", "+0x5", std::nullopt},
        {"embedded NUL", std::string("12\0", 3), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseInteger(c.text), c.value);
    }
}

struct PercentCase
{
    const char *name;
    std::string text;
    bool usable;
    std::int32_t value;
};

TEST(ReadPercent, TextsUsersType)
{
    const std::vector<PercentCase> cases = {
        {"hundred", "100", true, 100},     {"zero", "0", true, 0},
        {"padded", "007", true, 7},        {"leading blank", " 42", true, 42},
        {"plus", "+5", true, 5},           {"minus zero", "-0", true, 0},
        {"dollar hex", "$64", true, 100},  {"x hex", "x64", true, 100},
        {"X hex", "X64", true, 100},       {"0x hex", "0x9", true, 9},
        {"negative", "-1", false, 0},      {"over", "101", false, 0},
        {"hex over", "$65", false, 0},     {"trailing blank", "42 ", false, 0},
        {"exponent", "1e2", false, 0},     {"percent sign", "5%", false, 0},
        {"empty", "", false, 0},           {"lone minus", "-", false, 0},
        {"lone dollar", "$", false, 0},    {"lone x", "x", false, 0},
        {"lone 0x", "0x", false, 0},       {"leading tab", "\t7", false, 0},
        {"blanks only", "   ", false, 0},  {"no-break space", "\u00a07", false, 0},
        {"fullwidth", "\uff15", false, 0}, {"not UTF-8", "\xff\xfe", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InputValid = true;
        const std::int32_t value = ReadPercent(c.text);
        EXPECT_EQ(InputValid, c.usable);
        if (c.usable) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(ReadPercent, ALaterUsableFieldNeverRestoresTheFlag)
{
    InputValid = true;
    ReadPercent("50");
    EXPECT_TRUE(InputValid);
    ReadPercent("abc");
    EXPECT_FALSE(InputValid);
    ReadPercent("50");
    ReadPercent("0");
    EXPECT_FALSE(InputValid);
}

TEST(IsPercent, EndsAreIncluded)
{
    EXPECT_FALSE(IsPercent(INT32_MIN));
    EXPECT_FALSE(IsPercent(-1));
    EXPECT_TRUE(IsPercent(0));
    EXPECT_TRUE(IsPercent(100));
    EXPECT_FALSE(IsPercent(101));
    EXPECT_FALSE(IsPercent(INT32_MAX));
}

} // namespace
