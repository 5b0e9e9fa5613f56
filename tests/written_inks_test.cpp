// The inks written out in each form, against printf's writing of them.
#include "written_inks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(WrittenInks, EveryFormOfEveryValue)
{
    for (unsigned v = 0; v <= 100; ++v) {
        const InkMix inks = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(100 - v),
                             static_cast<std::uint8_t>(v * 7 % 101),
                             static_cast<std::uint8_t>(v * 13 % 101)};
        char numbers[64], lettered[64], spoken[64];
        std::snprintf(numbers, sizeof numbers, "%d %d %d %d", inks.c, inks.m, inks.y, inks.k);
        std::snprintf(lettered, sizeof lettered, "C%d M%d Y%d K%d", inks.c, inks.m, inks.y, inks.k);
        std::snprintf(spoken, sizeof spoken, "C %d, M %d, Y %d, K %d", inks.c, inks.m, inks.y,
                      inks.k);
        EXPECT_EQ(InkNumbersText(inks), numbers);
        EXPECT_EQ(LetteredInksText(inks), lettered);
        EXPECT_EQ(SpokenInksText(inks), spoken);
        char written[32] = "...............................";
        const char *end = WriteInkNumbers(written, inks);
        EXPECT_EQ(std::string(written, end - written), numbers);
        EXPECT_EQ(*end, '.'); // nothing written after them
    }
    EXPECT_EQ(InkNumbersText({100, 100, 100, 100}).size(), kInkNumbersMostSize);
    EXPECT_EQ(LetteredInksText({20, 40, 60, 10}), "C20 M40 Y60 K10");
    EXPECT_EQ(SpokenInksText({0, 100, 0, 5}), "C 0, M 100, Y 0, K 5");
}

} // namespace
