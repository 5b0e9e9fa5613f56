// The screen formula backwards, against an independent restatement of its
// rule: every one of the 16 floor and ceiling mixes is tried, in long double,
// with the window's formula restated too, for every code there is.
#include "channels.h"
#include "screen_inks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The window's channel, from its rule in the README: 255 (100 - K)(100 - ink)
// / 10000, to nearest, halves to even; in integers, independent of channels.cpp.
int ScreenChannel(int k, int ink)
{
    const int twice = 2 * 255 * (100 - k) * (100 - ink); // twice the value, times 10000
    const int whole = twice / 20000, rest = twice % 20000;
    return whole + (rest > 10000 || (rest == 10000 && whole % 2 == 1) ? 1 : 0);
}

struct Candidate
{
    std::array<int, 4> inks;
    long codeDistance;
    long double inkDistance;
};

std::array<int, 4> Oracle(int r, int g, int b)
{
    const int max = std::max({r, g, b});
    if (max == 0)
        return {0, 0, 0, 100};
    const long double k = 1 - max / 255.0L;
    std::array<long double, 4> formula;
    const int rgb[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        formula[i] = 100 * (1 - rgb[i] / 255.0L - k) / (1 - k);
    formula[3] = 100 * k;
    std::array<int, 4> low, high;
    for (int i = 0; i < 4; ++i) {
        // Snap rounding noise: a formula value is a fraction over max or 255.
        const long double nearest = std::round(formula[i]);
        const long double value = std::fabs(formula[i] - nearest) < 1e-9L ? nearest : formula[i];
        low[i] = static_cast<int>(std::floor(value));
        high[i] = static_cast<int>(std::ceil(value));
    }
    bool first = true;
    Candidate best{};
    for (int c : {low[0], high[0]})
        for (int m : {low[1], high[1]})
            for (int y : {low[2], high[2]})
                for (int kk : {low[3], high[3]}) {
                    const std::array<int, 4> inks = {c, m, y, kk};
                    long codeDistance = 0;
                    long double inkDistance = 0;
                    for (int i = 0; i < 3; ++i) {
                        const long d = ScreenChannel(kk, inks[i]) - rgb[i];
                        codeDistance += d * d;
                    }
                    for (int i = 0; i < 4; ++i)
                        inkDistance += (inks[i] - formula[i]) * (inks[i] - formula[i]);
                    // Strict: the first of equals wins, floors before ceilings.
                    if (first || codeDistance < best.codeDistance ||
                        (codeDistance == best.codeDistance &&
                         inkDistance < best.inkDistance - 1e-12L)) {
                        best = {inks, codeDistance, inkDistance};
                        first = false;
                    }
                }
    return best.inks;
}

std::string Describe(int r, int g, int b, std::array<int, 4> inks)
{
    char text[64];
    std::snprintf(text, sizeof text, "#%02x%02x%02x -> %d %d %d %d", r, g, b, inks[0], inks[1],
                  inks[2], inks[3]);
    return text;
}

// Every 17th code (a step prime to 256, so every channel value meets many
// others), or every code with HUEBOX_SCREEN_INKS_ALL=1 (half a minute): the
// same answer as the restated rule, and a screen code within one level per
// channel (the code itself where whole percentages allow).
TEST(ScreenInksFor, AgreesWithTheRestatedRule)
{
    const long step = std::getenv("HUEBOX_SCREEN_INKS_ALL") ? 1 : 17;
    long disagreements = 0, exact = 0, maxLevelsOff = 0, tried = 0;
    for (long index = 0; index < (1L << 24); index += step) {
        const int r = static_cast<int>(index >> 16), g = static_cast<int>(index >> 8) & 0xff,
                  b = static_cast<int>(index) & 0xff;
        ++tried;
        const InkMix mix =
            ScreenInksFor({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                           static_cast<std::uint8_t>(b)});
        const std::array<int, 4> got = {mix.c, mix.m, mix.y, mix.k};
        const std::array<int, 4> expected = Oracle(r, g, b);
        if (got != expected && ++disagreements <= 5)
            ADD_FAILURE() << Describe(r, g, b, got) << ", expected " << Describe(r, g, b, expected);
        const int back[3] = {ScreenChannel(mix.k, mix.c), ScreenChannel(mix.k, mix.m),
                             ScreenChannel(mix.k, mix.y)};
        const long off =
            std::max({std::abs(back[0] - r), std::abs(back[1] - g), std::abs(back[2] - b)});
        maxLevelsOff = std::max(maxLevelsOff, off);
        exact += off == 0;
    }
    EXPECT_EQ(disagreements, 0);
    EXPECT_LE(maxLevelsOff, 1);
    std::printf("screen inks: %ld of %ld codes come back exactly\n", exact, tried);
}

TEST(ScreenInksFor, KnownCodes)
{
    const struct
    {
        Rgb8 code;
        InkMix inks;
    } rows[] = {
        {{0xff, 0xff, 0xff}, {0, 0, 0, 0}},    {{0, 0, 0}, {0, 0, 0, 100}},
        {{0x80, 0x80, 0x80}, {0, 0, 0, 50}},   {{0x00, 0xff, 0xff}, {100, 0, 0, 0}},
        {{0xb8, 0x8a, 0x5c}, {0, 25, 50, 28}}, {{0x1e, 0x90, 0xff}, {88, 44, 0, 0}},
    };
    for (const auto &row : rows) {
        const InkMix got = ScreenInksFor(row.code);
        EXPECT_EQ(got, row.inks) << Describe(row.code.r, row.code.g, row.code.b,
                                             {got.c, got.m, got.y, got.k});
    }
}

} // namespace
