// One to three plain digits: the one reader of them against the test
// oracle's integer syntax on every short text, and the converter's quick
// roads' reader (plain_ink_line.h), which reads without a look at the end,
// against it on every bytes it may meet.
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

TEST(PlainPercent, TheQuickRoadsReadAsTheReaderOnEveryBytesTheyMeet)
{
    // The quick roads read a byte only after digits, and at most four: so
    // every way they can go is up to four digits, then any byte.
    std::vector<std::string> digits = {""};
    for (std::size_t from = 0; digits[from].size() < 4; ++from)
        for (char digit = '0'; digit <= '9'; ++digit)
            digits.push_back(digits[from] + digit);
    for (const std::string &start : digits)
        for (int byte = 0; byte < 256; ++byte) {
            const std::string text = start + static_cast<char>(byte);
            const auto *q = reinterpret_cast<const unsigned char *>(text.data());
            unsigned quick = 0;
            const bool read = plain_line::ReadValue(q, quick);
            unsigned value = 0;
            const std::size_t length = ReadPlainPercent(text, value);
            ASSERT_EQ(read, length != 0) << '"' << text << '"';
            if (read) {
                ASSERT_EQ(reinterpret_cast<const char *>(q), text.data() + length) << text;
                ASSERT_EQ(quick, value) << '"' << text << '"';
            }
        }
}

} // namespace
