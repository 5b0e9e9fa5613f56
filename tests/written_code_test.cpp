// The code and rgb() of a colour, against printf's own writing of them:
// every value of every channel, in place and as text.
#include "written_code.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each channel takes every value, beside different values of the others.
std::vector<Rgb8> EveryChannelValue()
{
    std::vector<Rgb8> colours;
    for (unsigned v = 0; v < 256; ++v)
        colours.push_back({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v),
                           static_cast<std::uint8_t>(v * 7 % 256)});
    for (unsigned v = 0; v < 256; ++v)
        colours.push_back({static_cast<std::uint8_t>(v * 13 % 256), static_cast<std::uint8_t>(v),
                           static_cast<std::uint8_t>(255 - v)});
    return colours;
}

TEST(WrittenCode, HexCodeIsSevenLowercaseBytes)
{
    for (const Rgb8 colour : EveryChannelValue()) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "#%02x%02x%02x", colour.r, colour.g, colour.b);
        char written[16] = "...............";
        EXPECT_EQ(WriteHexCode(written, colour), written + kHexCodeSize);
        EXPECT_EQ(std::string(written, kHexCodeSize), expected);
        EXPECT_EQ(written[kHexCodeSize], '.'); // nothing written after it
        EXPECT_EQ(CodeOf(colour), expected);
    }
}

TEST(WrittenCode, RgbFunctionWithCommaAndBlank)
{
    for (const Rgb8 colour : EveryChannelValue()) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "rgb(%d, %d, %d)", colour.r, colour.g, colour.b);
        char written[32];
        char *end = WriteRgbFunction(written, colour);
        EXPECT_EQ(std::string(written, end), expected);
        EXPECT_LE(static_cast<std::size_t>(end - written), kRgbFunctionMostSize);
        EXPECT_EQ(RgbFunction(colour), expected);
    }
    EXPECT_EQ(RgbFunction({255, 255, 255}).size(), kRgbFunctionMostSize);
    EXPECT_EQ(RgbFunction({30, 144, 255}), "rgb(30, 144, 255)");
    EXPECT_EQ(RgbFunction({0, 9, 10}), "rgb(0, 9, 10)");
}

} // namespace
