// Reading a colour code as people copy one: the forms taken, the forms
// refused, and every code written each way reads back as itself.
#include "colour_code.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Row
{
    const char *name;
    const char *text;
    std::optional<Rgb8> code;
};

const Row kRows[] = {
    {"hash six", "#1e90ff", Rgb8{30, 144, 255}},
    {"upper case", "#1E90FF", Rgb8{30, 144, 255}},
    {"mixed case", "#1e90Ff", Rgb8{30, 144, 255}},
    {"six without hash", "b88a5c", Rgb8{184, 138, 92}},
    {"hash three", "#f80", Rgb8{255, 136, 0}},
    {"hash three upper", "#ABC", Rgb8{170, 187, 204}},
    {"rgb", "rgb(184, 138, 92)", Rgb8{184, 138, 92}},
    {"rgb tight", "rgb(0,0,0)", Rgb8{0, 0, 0}},
    {"rgb upper", "RGB(255, 255, 255)", Rgb8{255, 255, 255}},
    {"rgb blanks and tabs", "rgb( 1 ,\t2 , 3 )", Rgb8{1, 2, 3}},
    {"rgb leading zeros", "rgb(007, 0255, 00)", Rgb8{7, 255, 0}},
    // With an alpha, which inks leave out; as style sheets write them.
    {"eight digits", "#1e90ff80", Rgb8{30, 144, 255}},
    {"eight digits upper", "#1E90FFCC", Rgb8{30, 144, 255}},
    {"hash four", "#f80c", Rgb8{255, 136, 0}},
    {"semicolon after", "#1E90FF;", Rgb8{30, 144, 255}},
    {"blank, then semicolon", "#1e90ff ;", Rgb8{30, 144, 255}},
    {"rgb trailing", "rgb(1, 2, 3);", Rgb8{1, 2, 3}},
    {"rgba", "rgba(1, 2, 3)", Rgb8{1, 2, 3}},
    {"rgba with alpha", "rgba(30, 144, 255, 0.5)", Rgb8{30, 144, 255}},
    {"rgb with alpha", "rgb(30, 144, 255, 1)", Rgb8{30, 144, 255}},
    {"rgb alpha percent", "rgb(30, 144, 255, 50%)", Rgb8{30, 144, 255}},
    {"rgb alpha no whole", "rgba(30,144,255,.25)", Rgb8{30, 144, 255}},
    {"rgb spaces", "rgb(30 144 255)", Rgb8{30, 144, 255}},
    {"rgb spaces and tabs", "rgb( 30\t144  255 )", Rgb8{30, 144, 255}},
    {"rgb spaces slash alpha", "rgb(30 144 255 / 80%)", Rgb8{30, 144, 255}},
    {"rgba spaces slash alpha", "RGBA(30 144 255/0.8)", Rgb8{30, 144, 255}},
    {"a name", "red", Rgb8{255, 0, 0}},
    {"a name in capitals", "DodgerBlue", Rgb8{30, 144, 255}},
    {"grey spelt with e", "lightgrey", Rgb8{211, 211, 211}},
    {"the newest name", "rebeccapurple", Rgb8{102, 51, 153}},
    {"the longest name", "lightgoldenrodyellow", Rgb8{250, 250, 210}},
    {"a name and semicolon", "teal;", Rgb8{0, 128, 128}},
    {"empty", "", std::nullopt},
    {"hash alone", "#", std::nullopt},
    {"three without hash", "f80", std::nullopt},
    {"five digits", "#1e90f", std::nullopt},
    {"seven digits", "#1e90ff0", std::nullopt},
    {"not hex", "#1g90ff", std::nullopt},
    {"two hashes", "##1e90ff", std::nullopt},
    {"blank before", " #1e90ff", std::nullopt},
    {"newline after", "#1e90ff\n", std::nullopt},
    {"rgb over 255, clamped as CSS does", "rgb(256, 0, 0)", Rgb8{255, 0, 0}},
    {"rgb negative, clamped", "rgb(-1, 0, 0)", Rgb8{0, 0, 0}},
    {"rgb percent among numbers, commas", "rgb(10%, 0, 0)", std::nullopt},
    {"rgb fraction, nearest level", "rgb(1.5, 0, 0)", Rgb8{2, 0, 0}},
    {"rgb two channels", "rgb(1, 2)", std::nullopt},
    {"rgb fourth value is an alpha", "rgb(1, 2, 3, 4)", Rgb8{1, 2, 3}},
    {"rgb unclosed", "rgb(1, 2, 3", std::nullopt},
    {"rgb missing value", "rgb(1, , 3)", std::nullopt},
    {"five digits with hash and alpha", "#1e90f80", std::nullopt},
    {"eight digits without hash", "1e90ff80", std::nullopt},
    {"two semicolons", "#1e90ff;;", std::nullopt},
    {"semicolon alone", ";", std::nullopt},
    {"rgb alpha over 1, clamped", "rgba(1, 2, 3, 1.5)", Rgb8{1, 2, 3}},
    {"rgb alpha over 100 %, clamped", "rgba(1, 2, 3, 101%)", Rgb8{1, 2, 3}},
    {"rgb alpha without digits", "rgba(1, 2, 3, .)", std::nullopt},
    {"rgb alpha, four whole digits", "rgba(1, 2, 3, 0001)", Rgb8{1, 2, 3}},
    {"rgb alpha, many whole digits", "rgba(1, 2, 3, 05555555555555555.2%)", Rgb8{1, 2, 3}},
    {"rgb five values", "rgb(1, 2, 3, 4, 5)", std::nullopt},
    {"rgb commas then spaces", "rgb(1, 2 3)", std::nullopt},
    {"rgb spaces then comma", "rgb(1 2, 3)", std::nullopt},
    {"rgb spaces with comma alpha", "rgb(1 2 3, 0.5)", std::nullopt},
    {"rgb commas with slash alpha", "rgb(1, 2, 3 / 0.5)", std::nullopt},
    {"rgb spaces, two values", "rgb(1 2)", std::nullopt},
    {"rgb slash without alpha", "rgb(1 2 3 /)", std::nullopt},
    {"not a name", "reddish", std::nullopt},
    {"a name cut short", "dodgerblu", std::nullopt},
    {"transparent is no colour", "transparent", std::nullopt},
    {"a name with a blank", "dodger blue", std::nullopt},
};

} // namespace

TEST(ColourCodeReader, ReadsTheFormsPeopleCopy)
{
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        const auto code = ReadColourCode(row.text);
        ASSERT_EQ(code.has_value(), row.code.has_value());
        if (code) {
            EXPECT_EQ(*code, *row.code);
        }
    }
    // A NUL inside the text is not a digit.
    EXPECT_FALSE(ReadColourCode(std::string_view("#1e9\0ff", 7)));
}

// Whether a code carried an alpha is said, so that the details can.
TEST(ColourCodeReader, SaysWhetherAnAlphaWasLeftOut)
{
    for (const char *text :
         {"#1e90ffcc", "#18fc", "rgba(30, 144, 255, 0.8)", "rgb(30 144 255 / 1)"})
        EXPECT_TRUE(ReadColourCodeWithAlpha(text).value().alpha) << text;
    for (const char *text : {"#1e90ff", "1e90ff", "#18f", "rgba(30, 144, 255)", "dodgerblue"})
        EXPECT_FALSE(ReadColourCodeWithAlpha(text).value().alpha) << text;
}

// Colours from all over the cube (every 251st, so each channel takes every
// value), written each way by printf rather than the program's own hex
// helper, read back as themselves.
TEST(ColourCodeReader, CodesReadBackInEachForm)
{
    char text[32];
    for (long i = 0; i < (1L << 24); i += 251) {
        const int r = int(i >> 16), g = int(i >> 8) & 0xff, b = int(i & 0xff);
        const Rgb8 expected{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                            static_cast<std::uint8_t>(b)};
        for (const char *format :
             {"#%02x%02x%02x", "#%02X%02X%02X", "%02x%02x%02x", "rgb(%d, %d, %d)", "rgb(%d %d %d)",
              "#%02x%02x%02x80;", "rgba(%d,%d,%d,0.5)"}) {
            std::snprintf(text, sizeof text, format, r, g, b);
            const auto code = ReadColourCode(text);
            ASSERT_TRUE(code) << text;
            ASSERT_EQ(*code, expected) << text;
        }
    }
}
