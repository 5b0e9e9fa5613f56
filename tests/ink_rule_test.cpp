// Which whole-percent mix answers a code: the nearest mix (InkRule::Nearest)
// and the clean recipe (the default), checked against a brute-force search
// of the printed colour (PrintedLab and DeltaE2000) over a wide
// neighbourhood of the answer and over black alone.
#include "print_condition.h"
#include "printed_colour.h"
#include "printed_inks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// In print_accuracy_test.cpp: names the condition in test output.
void PrintTo(const PrintConditionInfo &info, std::ostream *out);

namespace {

using Mix = std::array<int, 4>;

// How much farther than the nearest of all the nearest mix the clean
// recipe's search reaches may print.
constexpr double kReached = 0.15;

struct Judged
{
    Mix mix;
    double deltaE;
};

Mix MixOf(InkMix inks)
{
    return {inks.c, inks.m, inks.y, inks.k};
}

int InkCount(const Mix &mix)
{
    return static_cast<int>(std::count_if(mix.begin(), mix.end(), [](int ink) { return ink > 0; }));
}

bool HasStrayDots(const Mix &mix)
{
    return std::any_of(mix.begin(), mix.end(), [](int ink) { return ink == 1 || ink == 2; });
}

std::string Text(Rgb8 code, const Mix &mix, double deltaE)
{
    char text[80];
    std::snprintf(text, sizeof text, "#%02x%02x%02x -> %d %d %d %d (dE00 %.3f)", code.r, code.g,
                  code.b, mix[0], mix[1], mix[2], mix[3], deltaE);
    return text;
}

// Every mix within `reach` points of each ink of `centre`, within 0..100
// and the limit, with how far it prints from the code.
std::vector<Judged> Around(PrintCondition condition, const LabColour &target, const Mix &centre,
                           int reach, int limit)
{
    std::vector<Judged> mixes;
    Mix mix;
    for (mix[0] = centre[0] - reach; mix[0] <= centre[0] + reach; ++mix[0])
        for (mix[1] = centre[1] - reach; mix[1] <= centre[1] + reach; ++mix[1])
            for (mix[2] = centre[2] - reach; mix[2] <= centre[2] + reach; ++mix[2])
                for (mix[3] = centre[3] - reach; mix[3] <= centre[3] + reach; ++mix[3]) {
                    if (std::any_of(mix.begin(), mix.end(),
                                    [](int ink) { return ink < 0 || ink > 100; }) ||
                        mix[0] + mix[1] + mix[2] + mix[3] > limit)
                        continue;
                    mixes.push_back({mix, DeltaE2000(target, PrintedLab(condition, mix[0], mix[1],
                                                                        mix[2], mix[3]))});
                }
    return mixes;
}

// Codes a condition is asked for: random ones, greys and near-greys, the
// colours of mixes near the solid inks and their overprints (some with
// stray dots), and dark colours.
std::vector<Rgb8> CodesFor(PrintCondition condition)
{
    std::vector<Rgb8> codes;
    std::mt19937 random(7);
    for (int i = 0; i < 60; ++i) {
        const auto value = random();
        codes.push_back({static_cast<std::uint8_t>(value >> 16),
                         static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
    }
    for (int level = 8; level < 256; level += 16) {
        const auto v = static_cast<std::uint8_t>(level);
        codes.push_back({v, v, v});
        codes.push_back({v, v, static_cast<std::uint8_t>(std::max(0, level - 6))});
        codes.push_back({static_cast<std::uint8_t>(std::max(0, level - 4)), v, v});
    }
    const Mix near[] = {{100, 0, 0, 0},   {0, 100, 0, 0},   {0, 0, 100, 0},  {100, 100, 0, 0},
                        {0, 100, 100, 0}, {100, 0, 100, 0}, {90, 2, 95, 10}, {2, 95, 1, 0},
                        {60, 1, 0, 2},    {1, 40, 80, 1},   {3, 2, 3, 14},   {1, 1, 1, 7}};
    for (const Mix &mix : near)
        for (int shade : {0, 20, 40})
            codes.push_back(PrintedColour(
                condition, {static_cast<std::uint8_t>(mix[0]), static_cast<std::uint8_t>(mix[1]),
                            static_cast<std::uint8_t>(mix[2]),
                            static_cast<std::uint8_t>(std::min(100, mix[3] + shade))}));
    for (int i = 0; i < 30; ++i) {
        const auto value = random();
        codes.push_back({static_cast<std::uint8_t>(value >> 16 & 63),
                         static_cast<std::uint8_t>(value >> 8 & 63),
                         static_cast<std::uint8_t>(value & 63)});
    }
    codes.push_back({0xe6, 0x00, 0x7e});
    codes.push_back({0x00, 0x96, 0x40});
    codes.push_back({0xf0, 0xf0, 0xf0});
    codes.push_back({0xe0, 0xe0, 0xe0});
    codes.push_back({0xdd, 0xd5, 0xc7});
    return codes;
}

class InkRuleFor : public testing::TestWithParam<PrintConditionInfo>
{
};

// The nearest mix: no mix within 2 points of each ink of it, within the
// limit, prints nearer by more than 0.02. Under the condition's limit and a
// low one.
TEST_P(InkRuleFor, NearestHasNoNearerNeighbour)
{
    const PrintConditionInfo &info = GetParam();
    const std::vector<Rgb8> codes = CodesFor(info.condition);
    for (const int limit : {info.inkLimit, 200}) {
        std::vector<PrintedInks> found(codes.size());
        FindPrintedInks(info.condition, limit, codes.data(), found.data(), codes.size(),
                        InkRule::Nearest);
        double worst = 0;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const LabColour target = ScreenLab(codes[i]);
            const Mix answer = MixOf(found[i].inks);
            // Black alone, every amount of it: for a grey often far from the
            // four-ink mixes, and nearer than them.
            for (int k = 0; k <= std::min(100, limit); ++k) {
                const double deltaE = DeltaE2000(target, PrintedLab(info.condition, 0, 0, 0, k));
                EXPECT_GE(deltaE, found[i].deltaE - 0.02)
                    << "limit " << limit << ": " << Text(codes[i], answer, found[i].deltaE)
                    << ", but " << Text(codes[i], Mix{0, 0, 0, k}, deltaE);
            }
            for (const Judged &other : Around(info.condition, target, answer, 2, limit)) {
                EXPECT_GE(other.deltaE, found[i].deltaE - 0.02)
                    << "limit " << limit << ": " << Text(codes[i], answer, found[i].deltaE)
                    << ", but " << Text(codes[i], other.mix, other.deltaE);
                worst = std::max(worst, found[i].deltaE - other.deltaE);
            }
        }
        std::printf("%s, ink limit %d: %zu codes, the nearest mix beaten by at most dE00 %.4f\n",
                    std::string(info.key).c_str(), limit, codes.size(), worst);
    }
}

// The clean recipe, against the mixes within 3 points of each ink of the
// nearest mix and black alone: it prints within 0.5 of the nearest of those
// (and within 1 when that is), and for a code the press prints, has no ink
// at 1 or 2 % when one of those within that tolerance has none, and no more
// inks than the cleanest of them.
TEST_P(InkRuleFor, CleanRecipeAgainstBruteForce)
{
    const PrintConditionInfo &info = GetParam();
    const std::vector<Rgb8> codes = CodesFor(info.condition);
    for (const int limit : {info.inkLimit, 200}) {
        std::vector<PrintedInks> nearest(codes.size()), clean(codes.size());
        FindPrintedInks(info.condition, limit, codes.data(), nearest.data(), codes.size(),
                        InkRule::Nearest);
        FindPrintedInks(info.condition, limit, codes.data(), clean.data(), codes.size());
        int changed = 0, blackAlone = 0;
        double worst = -1;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const LabColour target = ScreenLab(codes[i]);
            const Mix answer = MixOf(clean[i].inks);
            const std::string shown =
                "limit " + std::to_string(limit) + ": " + Text(codes[i], answer, clean[i].deltaE);
            std::vector<Judged> mixes =
                Around(info.condition, target, MixOf(nearest[i].inks), 3, limit);
            for (int k = 0; k <= std::min(100, limit); ++k)
                mixes.push_back(
                    {{0, 0, 0, k}, DeltaE2000(target, PrintedLab(info.condition, 0, 0, 0, k))});
            double best = 1e9;
            for (const Judged &mix : mixes)
                best = std::min(best, mix.deltaE);
            const double tolerance = best <= 1.0 ? std::min(best + 0.5, 1.0) : best + 0.5;
            // The clean recipe measures from the nearest mix its quicker
            // search reaches, which may print up to kReached farther than
            // the nearest of all; so much slack either way.
            EXPECT_LE(clean[i].deltaE, tolerance + kReached) << shown;
            worst = std::max(worst, clean[i].deltaE - tolerance);
            // Cleanliness against every mix within 3 points of each ink of
            // the nearest (so every stray dot of it raised to 3 % or left
            // out, the others moved) and black alone.
            int cleanest = 5;
            for (const Judged &mix : mixes)
                if (!HasStrayDots(mix.mix) && mix.deltaE <= tolerance - kReached)
                    cleanest = std::min(cleanest, InkCount(mix.mix));
            // Far beyond the gamut the nearest mix reached may lie elsewhere
            // than the nearest of all: the rule holds against the former.
            if (cleanest < 5 && best <= 1.0) {
                EXPECT_FALSE(HasStrayDots(answer)) << shown;
                EXPECT_LE(InkCount(answer), cleanest) << shown;
            }
            EXPECT_EQ(IsCleanRecipe(clean[i].inks), !HasStrayDots(answer));
            changed += clean[i].inks != nearest[i].inks;
            blackAlone += answer[0] + answer[1] + answer[2] == 0 && answer[3] > 0;
        }
        std::printf("%s, ink limit %d: %d of %zu codes answered otherwise than by the nearest "
                    "mix, %d by black alone; farthest beyond the tolerance %.3f\n",
                    std::string(info.key).c_str(), limit, changed, codes.size(), blackAlone, worst);
    }
}

// The cases that were sent back: stray dots, greys in four inks.
TEST(InkRule, ExamplesOnCoatedPaper)
{
    const struct
    {
        Rgb8 code;
        bool blackAlone;
    } rows[] = {
        {{0xe6, 0x00, 0x7e}, false}, {{0x00, 0x96, 0x40}, false}, {{0xf0, 0xf0, 0xf0}, true},
        {{0xe0, 0xe0, 0xe0}, true},  {{0xdd, 0xd5, 0xc7}, false},
    };
    for (const auto &row : rows) {
        const PrintedInks found = FindPrintedInks(PrintCondition::CoatedFogra39, row.code);
        const Mix mix = MixOf(found.inks);
        EXPECT_FALSE(HasStrayDots(mix)) << Text(row.code, mix, found.deltaE);
        EXPECT_EQ(mix[0] + mix[1] + mix[2] == 0, row.blackAlone)
            << Text(row.code, mix, found.deltaE);
        EXPECT_TRUE(found.printable) << Text(row.code, mix, found.deltaE);
    }
}

INSTANTIATE_TEST_SUITE_P(AllConditions, InkRuleFor, testing::ValuesIn(PrintConditions),
                         [](const testing::TestParamInfo<PrintConditionInfo> &info) {
                             return std::string(info.param.key);
                         });

} // namespace
