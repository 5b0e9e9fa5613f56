// Text from users and from files as it reaches a terminal: printable ASCII
// and UTF-8 characters as they are, every other byte escaped, and a cut
// never inside an escape or a character.
#include "shown_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShownText, EscapedAndCutShort)
{
    const struct
    {
        std::string text;
        std::size_t most;
        std::string shown;
    } rows[] = {
        {"PSO Coated v3", 40, "PSO Coated v3"},
        {"", 40, ""},
        {"couch\xe9", 40, "couch\\xe9"},
        {"tab\there", 40, "tab\\x09here"},
        {"\x1b]0;x\x07", 40, "\\x1b]0;x\\x07"},
        {"abcdefghij", 10, "abcdefghij"},     // exactly fits
        {"abcdefghijk", 10, "abcdefg..."},    // one more: cut
        {"abcdef\x1bghijk", 10, "abcdef..."}, // not inside the escape
        {"\x01\x02\x03", 12, "\\x01\\x02\\x03"},
        {"\x01\x02\x03\x04", 12, "\\x01\\x02..."},
        // UTF-8: characters as they are, never cut in two.
        {"couch\xc3\xa9", 40, "couch\xc3\xa9"},
        {"Papier couch\xc3\xa9 \xe2\x80\x93 \xe6\x96\xb0\xf0\x9f\x96\xa8", 40,
         "Papier couch\xc3\xa9 \xe2\x80\x93 \xe6\x96\xb0\xf0\x9f\x96\xa8"},
        {"abcdef\xc3\xa9ghij", 10, "abcdef..."}, // the e acute would end at byte 8 of 7
        {"abcd\xc3\xa9ghijk", 10, "abcd\xc3\xa9g..."},
        // Not characters, or invisible ones: escaped byte by byte.
        {"\xc2\x9b"
         "31m",
         40,
         "\\xc2\\x9b"
         "31m"}, // C1 control (CSI)
        {"a\xe2\x80\xae"
         "b",
         40, "a\\xe2\\x80\\xaeb"},                        // right-to-left override
        {"\xef\xbb\xbfx", 40, "\\xef\\xbb\\xbfx"},        // byte order mark
        {"\xc0\xaf", 40, "\\xc0\\xaf"},                   // overlong '/'
        {"\xed\xa0\x80", 40, "\\xed\\xa0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", 40, "\\xf4\\x90\\x80\\x80"}, // past U+10FFFF
        {"caf\xc3", 40, "caf\\xc3"},                      // cut short
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shown);
        const std::string shown = EscapedShort(row.text, row.most);
        EXPECT_EQ(shown, row.shown);
        EXPECT_LE(shown.size(), row.most);
    }
}

// A quoted value: at most 20 bytes of it, never half a character.
TEST(ShownText, QuotedValue)
{
    EXPECT_EQ(Shown("abc"), "'abc'");
    EXPECT_EQ(Shown("abc", true), "'abc...'");
    EXPECT_EQ(Shown(std::string(25, 'x')), "'" + std::string(20, 'x') + "...'");
    // Nineteen bytes, then a character of two: it does not fit whole.
    EXPECT_EQ(Shown(std::string(19, 'x') + "\xc3\xa9"), "'" + std::string(19, 'x') + "...'");
    EXPECT_EQ(Shown(std::string(18, 'x') + "\xc3\xa9"), "'" + std::string(18, 'x') + "\xc3\xa9'");
    EXPECT_EQ(Shown("\x1b[2J"), "'\\x1b[2J'");
}
