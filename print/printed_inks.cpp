// FindPrintedInks: codes in batches through the profile's B2A table for a
// start, then the search (ink_search.h) for each.
#include "printed_inks.h"

#include "ink_search.h"
#include "printed_colour.h"
#include "profile_cache.h"
#include "whole_percent_search.h"

#include <algorithm>
#include <stdexcept>
#include <string>

using namespace print_internal;

void PrepareInkSearch(PrintCondition condition)
{
    ProfileOf(condition).toInks();
    ScreenLab({0, 0, 0});
    PrintedColour(condition, {0, 0, 0, 0});
}

void FindPrintedInks(PrintCondition condition, int inkLimit, const Rgb8 *codes,
                     PrintedInks *results, std::size_t count, InkRule rule)
{
    // 0, the profile's own limit, is in range too.
    if (inkLimit < 0 || inkLimit > kMaxInkLimit)
        throw std::invalid_argument("an ink limit is 1 to " + std::to_string(kMaxInkLimit) + " %");
    const PrintProfile &profile = ProfileOf(condition);
    if (inkLimit == 0)
        inkLimit = profile.inkLimit();
    const cmsHTRANSFORM start = profile.toInks();
    constexpr std::size_t kBatch = 256;
    LabColour targets[kBatch];
    double starts[4 * kBatch];
    for (std::size_t first = 0; first < count; first += kBatch) {
        const std::size_t n = std::min(kBatch, count - first);
        for (std::size_t i = 0; i < n; ++i)
            targets[i] = ScreenLab(codes[first + i]);
        static_assert(sizeof(LabColour) == sizeof(cmsCIELab));
        cmsDoTransform(start, targets, starts, static_cast<cmsUInt32Number>(n));
        for (std::size_t i = 0; i < n; ++i)
            results[first + i] = SearchInks(profile, inkLimit, targets[i], &starts[4 * i], rule);
    }
}

PrintedInks FindPrintedInks(PrintCondition condition, Rgb8 code, int inkLimit, InkRule rule)
{
    PrintedInks result{};
    FindPrintedInks(condition, inkLimit, &code, &result, 1, rule);
    return result;
}

bool IsCleanRecipe(InkMix inks)
{
    return IsClean({inks.c, inks.m, inks.y, inks.k});
}
