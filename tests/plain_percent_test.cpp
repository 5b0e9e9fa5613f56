// One to three plain digits: the one reader of them against the test
// oracle's integer syntax on every short text, and the converter's quick
// road (plain_ink_line.h), which reads ahead of its value, against that
// reader on every three bytes it may meet.
#include "ink_value.h"
#include "oracle.h"
#include "plain_ink_line.h"
#include "plain_percent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Digits, and bytes next to them that read otherwise: blanks, signs, hex
// prefixes and digits, '%', a letter, a byte of UTF-8 and NUL.
const std::string kSymbols = std::string("0123456789 \t+-$xX%aF\xc2") + '\0';

std::vector<std::string> ShortTexts()
{
    std::vector<std::string> texts = {""};
    for (std::size_t from = 0; from < texts.size() && texts[from].size() < 4; ++from)
        for (const char ch : kSymbols)
            texts.push_back(texts[from] + ch);
    return texts;
}

// What the reader must find at the start of `text`, by the oracle: its run
// of leading digits when that is one to three of them worth 0 to 100.
std::size_t ExpectedDigits(const std::string &text)
{
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 3)
        return 0;
    const auto value = OracleInteger(text.substr(0, digits));
    return value && *value <= 100 ? digits : 0;
}

TEST(PlainPercent, ReadsThePlainPercentagesOfTheIntegerSyntax)
{
    for (const std::string &text : ShortTexts()) {
        unsigned value = 12345;
        const std::size_t digits = ReadPlainPercent(text, value);
        ASSERT_EQ(digits, ExpectedDigits(text)) << '"' << text << '"';
        if (digits == 0) {
            ASSERT_EQ(value, 12345u) << '"' << text << '"';
            continue;
        }
        ASSERT_EQ(value, *OracleInteger(text.substr(0, digits))) << '"' << text << '"';
        // A value that is all of it reads as the field reads it.
        if (digits == text.size()) {
            const InkText read = ReadInkValue(text);
            ASSERT_EQ(read.number, std::int32_t(value)) << '"' << text << '"';
            ASSERT_EQ(read.problem, InkTextProblem::None) << '"' << text << '"';
        }
    }
}

TEST(PlainPercent, TheQuickRoadReadsAsTheReaderOnEveryThreeBytes)
{
    for (unsigned bytes = 0; bytes < (1u << 24); ++bytes) {
        // The quick road reads three bytes whatever they are; a fourth digit
        // after them fails the gap that must follow a value.
        const unsigned char text[4] = {static_cast<unsigned char>(bytes),
                                       static_cast<unsigned char>(bytes >> 8),
                                       static_cast<unsigned char>(bytes >> 16), '\n'};
        const unsigned char *q = text;
        unsigned quick = 0;
        const bool read = plain_line::ReadValue(q, quick);
        unsigned value = 0;
        const std::size_t digits =
            ReadPlainPercent(std::string_view(reinterpret_cast<const char *>(text), 3), value);
        ASSERT_EQ(read, digits != 0) << bytes;
        if (read) {
            ASSERT_EQ(static_cast<std::size_t>(q - text), digits) << bytes;
            ASSERT_EQ(quick, value) << bytes;
        }
    }
}

} // namespace
