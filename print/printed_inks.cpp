// FindPrintedInks: codes in batches through the profile's B2A table for a
// start, then the search (ink_search.h) for each.
#include "printed_inks.h"

#include "ink_search.h"
#include "print_profile.h"
#include "printed_colour.h" // PrintedColour
#include "srgb_codes.h"     // ScreenLab
#include "whole_mix.h"      // IsClean

#include <algorithm>
#include <stdexcept>
#include <string>

using namespace print_internal;

void PrepareInkSearch(const PrintSource &source)
{
    source.profile().startsFor(nullptr, nullptr, 0, 0);
    ScreenLab({0, 0, 0});
    PrintedColour(source, {0, 0, 0, 0});
}

void FindPrintedInks(const PrintSource &source, int inkLimit, const LabColour *colours,
                     PrintedInks *results, std::size_t count, InkRule rule)
{
    // 0, the profile's own limit, is in range too.
    if (inkLimit < 0 || inkLimit > kMaxInkLimit)
        throw std::invalid_argument("an ink limit is 1 to " + std::to_string(kMaxInkLimit) + " %");
    const PrintProfile &profile = source.profile();
    if (inkLimit == 0)
        inkLimit = source.inkLimit();
    constexpr std::size_t kBatch = 256;
    double starts[4 * kBatch];
    for (std::size_t first = 0; first < count; first += kBatch) {
        const std::size_t n = std::min(kBatch, count - first);
        profile.startsFor(colours + first, starts, n, inkLimit);
        for (std::size_t i = 0; i < n; ++i)
            results[first + i] =
                SearchInks(profile, inkLimit, colours[first + i], &starts[4 * i], rule);
    }
}

void FindPrintedInks(const PrintSource &source, int inkLimit, const Rgb8 *codes,
                     PrintedInks *results, std::size_t count, InkRule rule)
{
    constexpr std::size_t kBatch = 256;
    LabColour colours[kBatch];
    for (std::size_t first = 0; first < count; first += kBatch) {
        const std::size_t n = std::min(kBatch, count - first);
        for (std::size_t i = 0; i < n; ++i)
            colours[i] = ScreenLab(codes[first + i]);
        FindPrintedInks(source, inkLimit, colours, results + first, n, rule);
    }
    if (count == 0) { // the limit is checked all the same
        const LabColour *none = nullptr;
        FindPrintedInks(source, inkLimit, none, results, 0, rule);
    }
}

PrintedInks FindPrintedInks(const PrintSource &source, Rgb8 code, int inkLimit, InkRule rule)
{
    PrintedInks result{};
    FindPrintedInks(source, inkLimit, &code, &result, 1, rule);
    return result;
}

bool IsCleanRecipe(InkMix inks)
{
    return IsClean({inks.c, inks.m, inks.y, inks.k});
}
