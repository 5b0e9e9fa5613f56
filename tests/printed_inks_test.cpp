// From a code to the inks that print as it, checked through the forward
// transform (PrintedLab, PrintedColour) and a brute-force search, never
// through the search's own workings.
#include "colour_spaces.h"
#include "print_condition.h"
#include "printed_colour.h"
#include "printed_inks.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// In print_accuracy_test.cpp: names the condition in test output.
void PrintTo(const PrintConditionInfo &info, std::ostream *out);

namespace {

std::string Code(Rgb8 c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string Describe(Rgb8 code, const PrintedInks &found)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s -> %d %d %d %d, prints as %s, dE00 %.2f",
                  Code(code).c_str(), found.inks.c, found.inks.m, found.inks.y, found.inks.k,
                  Code(found.printed).c_str(), found.deltaE);
    return text;
}

int Total(InkMix mix)
{
    return mix.c + mix.m + mix.y + mix.k;
}

// How far the inks really print from the code: the forward transform.
double RoundTrip(PrintCondition condition, Rgb8 code, InkMix inks)
{
    return DeltaE2000(ScreenLab(code), PrintedLab(condition, inks.c, inks.m, inks.y, inks.k));
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The nearest mixes: how accurate the search is (the clean recipe, the
// default, may trade up to kCleanRecipeDeltaE of that away; ink_rule_test.cpp
// checks it against these).
std::vector<PrintedInks> FindAll(PrintCondition condition, const std::vector<Rgb8> &codes,
                                 int inkLimit = 0)
{
    std::vector<PrintedInks> found(codes.size());
    FindPrintedInks(condition, inkLimit, codes.data(), found.data(), codes.size(),
                    InkRule::Nearest);
    return found;
}

// The colour of a code, against LittleCMS's own sRGB profile converted to
// CIELAB in floating point, for every 15th level of each channel.
TEST(ScreenLab, AgreesWithLittleCmsSrgb)
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    double worst = 0;
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                const double rgb[3] = {r / 255.0, g / 255.0, b / 255.0};
                cmsCIELab expected;
                cmsDoTransform(toLab, rgb, &expected, 1);
                const LabColour got =
                    ScreenLab({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                               static_cast<std::uint8_t>(b)});
                worst = std::max(worst, DeltaE2000(got, {expected.L, expected.a, expected.b}));
            }
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    EXPECT_LT(worst, 0.01);
    std::printf("ScreenLab: within dE00 %.5f of LittleCMS's sRGB\n", worst);
}

// The two roads from a code to CIELAB: ScreenLab takes LittleCMS's sRGB,
// which the printed codes are made with, so that a code and its inks are
// compared in one space; colour_spaces takes CSS Color 4's matrices, so that
// lab() and the like are what a browser shows. The whites (LittleCMS's D50,
// rounded as ICC writes it, and CSS's, from its chromaticity) and the
// adaptation to D50 part them by at most dE00 0.0037 over every code, worst
// at orange-red (#ff5700); 0.005 holds that, a hundredth of a difference
// anyone sees, for all 4096 codes of the 16 levels 0, 17, ..., 255.
TEST(ScreenLab, AgreesWithCssColour4)
{
    double worst = 0;
    std::string where;
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                const Rgb8 code = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                   static_cast<std::uint8_t>(b)};
                const double deltaE =
                    DeltaE2000(ScreenLab(code), LabFromSrgb({r / 255.0, g / 255.0, b / 255.0}));
                if (deltaE > worst) {
                    worst = deltaE;
                    where = Code(code);
                }
            }
    EXPECT_LE(worst, 0.005) << "at " << where;
    std::printf("ScreenLab: within dE00 %.5f of CSS Color 4's sRGB (at %s)\n", worst,
                where.c_str());
}

class PrintedInksFor : public testing::TestWithParam<PrintConditionInfo>
{
};

// Codes the press surely prints: those of mixes well inside the inks'
// range and the ink limit. Their inks print back within ΔE00 0.6 (median
// 0.2), and none of them is called unprintable.
TEST_P(PrintedInksFor, PrintableCodesComeBackClose)
{
    const PrintConditionInfo &info = GetParam();
    std::vector<Rgb8> codes;
    for (int c = 5; c <= 95; c += 15)
        for (int m = 5; m <= 95; m += 15)
            for (int y = 5; y <= 95; y += 15)
                for (int k = 0; k <= 80; k += 20)
                    if (c + m + y + k <= info.inkLimit - 20)
                        codes.push_back(PrintedColour(
                            info.condition,
                            {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(m),
                             static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(k)}));
    const std::vector<PrintedInks> found = FindAll(info.condition, codes);
    std::vector<double> errors;
    double worst = 0;
    std::string worstText;
    int sameCode = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const double error = RoundTrip(info.condition, codes[i], found[i].inks);
        errors.push_back(error);
        if (error > worst) {
            worst = error;
            worstText = Describe(codes[i], found[i]);
        }
        EXPECT_TRUE(found[i].printable) << Describe(codes[i], found[i]);
        EXPECT_NEAR(found[i].deltaE, error, 1e-3) << Describe(codes[i], found[i]);
        EXPECT_EQ(Code(found[i].printed), Code(PrintedColour(info.condition, found[i].inks)));
        EXPECT_LE(Total(found[i].inks), info.inkLimit);
        sameCode += found[i].printed == codes[i];
    }
    const double median = Median(errors);
    EXPECT_LE(median, 0.2);
    EXPECT_LE(worst, 0.6) << worstText;
    std::printf("%s: %zu printable codes, round trip dE00 median %.3f, max %.3f (%s); "
                "%d print as the code itself\n",
                std::string(info.key).c_str(), codes.size(), median, worst, worstText.c_str(),
                sameCode);
}

// A grid over the whole sRGB cube: the total ink never exceeds the limit
// (the condition's own or a lower one given), the answer says truly what
// its inks print as, and a code is called unprintable exactly when its inks
// print more than ΔE00 1 away. Where it is unprintable, no whole-percent
// mix next to the answer (each ink one up, down or the same, within the
// limit) prints nearer, give or take 1 % of the distance (far from the
// gamut, a whole percent of ink moves the colour little either way).
TEST_P(PrintedInksFor, EveryCodeHasInksWithinTheLimit)
{
    const PrintConditionInfo &info = GetParam();
    std::vector<Rgb8> codes;
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 51)
                codes.push_back({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                 static_cast<std::uint8_t>(b)});
    for (int limit : {0, 240}) {
        SCOPED_TRACE("ink limit " + std::to_string(limit));
        const int allowed = limit == 0 ? info.inkLimit : limit;
        const std::vector<PrintedInks> found = FindAll(info.condition, codes, limit);
        int unprintable = 0;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const PrintedInks &answer = found[i];
            EXPECT_LE(Total(answer.inks), allowed) << Describe(codes[i], answer);
            const double error = RoundTrip(info.condition, codes[i], answer.inks);
            EXPECT_NEAR(answer.deltaE, error, 1e-3) << Describe(codes[i], answer);
            EXPECT_EQ(answer.printable, error <= 1.0) << Describe(codes[i], answer);
            if (answer.printable)
                continue;
            ++unprintable;
            const LabColour target = ScreenLab(codes[i]);
            const InkMix mix = answer.inks;
            double nearest = 1e9;
            for (int c = std::max(0, mix.c - 1); c <= std::min(100, mix.c + 1); ++c)
                for (int m = std::max(0, mix.m - 1); m <= std::min(100, mix.m + 1); ++m)
                    for (int y = std::max(0, mix.y - 1); y <= std::min(100, mix.y + 1); ++y)
                        for (int k = std::max(0, mix.k - 1); k <= std::min(100, mix.k + 1); ++k)
                            if (c + m + y + k <= allowed)
                                nearest = std::min(
                                    nearest,
                                    DeltaE2000(target, PrintedLab(info.condition, c, m, y, k)));
            EXPECT_LE(answer.deltaE, 1.01 * nearest + 0.02) << Describe(codes[i], answer);
        }
        std::printf("%s, ink limit %d: %d of %zu grid codes do not print within dE00 1\n",
                    std::string(info.key).c_str(), allowed, unprintable, codes.size());
    }
}

// Dark colours under limits far below the condition's (the search starts
// from a table made for the condition's own): no mix of a 10 % grid within
// the limit prints nearer than the answer, give or take 1 %.
TEST_P(PrintedInksFor, LowLimitsKeepTheNearestMix)
{
    const PrintConditionInfo &info = GetParam();
    for (const int limit : {50, 100, 150}) {
        for (const Rgb8 code : {Rgb8{0, 0, 0}, Rgb8{0x20, 0x10, 0x10}, Rgb8{0x10, 0x10, 0x40}}) {
            const PrintedInks found =
                FindPrintedInks(info.condition, code, limit, InkRule::Nearest);
            EXPECT_LE(Total(found.inks), limit);
            const LabColour target = ScreenLab(code);
            double nearest = 1e9;
            for (int c = 0; c <= 100; c += 10)
                for (int m = 0; m <= 100; m += 10)
                    for (int y = 0; y <= 100; y += 10)
                        for (int k = 0; k <= 100; k += 10)
                            if (c + m + y + k <= limit)
                                nearest = std::min(
                                    nearest,
                                    DeltaE2000(target, PrintedLab(info.condition, c, m, y, k)));
            EXPECT_LE(found.deltaE, 1.01 * nearest + 0.02)
                << "ink limit " << limit << ": " << Describe(code, found);
        }
    }
}

// Two threads at once give what one gives alone.
TEST_P(PrintedInksFor, ThreadsShareTheSearch)
{
    const PrintCondition condition = GetParam().condition;
    std::vector<Rgb8> codes;
    for (int i = 0; i < 2000; ++i)
        codes.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91),
                         static_cast<std::uint8_t>(i * 13)});
    std::vector<PrintedInks> alone(codes.size());
    FindPrintedInks(condition, 0, codes.data(), alone.data(), codes.size());
    std::vector<PrintedInks> together(codes.size());
    const std::size_t half = codes.size() / 2;
    std::thread other([&] {
        FindPrintedInks(condition, 0, codes.data() + half, together.data() + half,
                        codes.size() - half);
    });
    FindPrintedInks(condition, 0, codes.data(), together.data(), half);
    other.join();
    for (std::size_t i = 0; i < codes.size(); ++i)
        ASSERT_EQ(together[i].inks, alone[i].inks) << Describe(codes[i], together[i]);
}

// Colours everybody knows: white is bare paper; the screen's pure cyan, blue,
// green and magenta lie beyond what inks print, yet get the nearest mix
// around their hue, not a grey.
//
// On newsprint and uncoated yellowish paper the nearest mix to pure green
// holds less cyan: 38 0 100 0 (snap, dE00 16.04) and 39 0 77 0 (fogra30,
// dE00 18.51); pure blue on newsprint is 100 24 0 84 (dE00 19.59), cyan and
// black with little magenta. A brute force over every mix of a 2 % grid
// within the limit finds none nearer (38 0 100 0 at 16.04, 40 0 78 0 at
// 18.51, 100 24 0 84 at 19.59): on those papers more of that ink only moves
// the colour away, so there it need only be over 20 %.
TEST_P(PrintedInksFor, KnownCodes)
{
    const PrintCondition condition = GetParam().condition;
    const PrintedInks white = FindPrintedInks(condition, {255, 255, 255});
    EXPECT_EQ(white.inks, (InkMix{0, 0, 0, 0})) << Describe({255, 255, 255}, white);
    EXPECT_TRUE(white.printable);
    const bool newsprint = condition == PrintCondition::NewsprintSnap;
    const bool paleGreen = newsprint || condition == PrintCondition::UncoatedYellowishFogra30;
    const struct
    {
        Rgb8 code;
        const char *most, *some, *least; // inks over 40 %, over 20 %, under 40 %
    } rows[] = {
        {{0, 255, 255}, "C", "", "MK"},
        {{0, 0, 255}, newsprint ? "C" : "CM", newsprint ? "M" : "", ""},
        {{0, 255, 0}, paleGreen ? "Y" : "CY", paleGreen ? "C" : "", "MK"},
        {{255, 0, 255}, "M", "", "CK"},
    };
    for (const auto &row : rows) {
        const PrintedInks found = FindPrintedInks(condition, row.code);
        EXPECT_FALSE(found.printable) << Describe(row.code, found);
        EXPECT_GT(found.deltaE, 1.0) << Describe(row.code, found);
        const auto amount = [&](char ink) {
            return ink == 'C'   ? found.inks.c
                   : ink == 'M' ? found.inks.m
                   : ink == 'Y' ? found.inks.y
                                : found.inks.k;
        };
        for (const char *ink = row.most; *ink; ++ink)
            EXPECT_GT(amount(*ink), 40) << *ink << " in " << Describe(row.code, found);
        for (const char *ink = row.some; *ink; ++ink)
            EXPECT_GT(amount(*ink), 20) << *ink << " in " << Describe(row.code, found);
        for (const char *ink = row.least; *ink; ++ink)
            EXPECT_LT(amount(*ink), 40) << *ink << " in " << Describe(row.code, found);
    }
    EXPECT_THROW(FindPrintedInks(condition, {0, 0, 0}, kMaxInkLimit + 1), std::invalid_argument);
    EXPECT_THROW(FindPrintedInks(condition, {0, 0, 0}, -1), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(AllConditions, PrintedInksFor, testing::ValuesIn(PrintConditions),
                         [](const testing::TestParamInfo<PrintConditionInfo> &info) {
                             return std::string(info.param.key);
                         });

} // namespace
