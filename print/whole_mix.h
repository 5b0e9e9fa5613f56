#pragma once

// Inside the print library only: the whole-percent mixes the search for inks
// works with, and what it says of one.
#include <array>

namespace print_internal {

using WholeMix = std::array<int, 4>; // C, M, Y, K in whole percent

// A whole-percent mix and its CIEDE2000 from the code (as the length of
// DeltaE2000Terms: within a few parts in ten thousand of DeltaE2000).
struct MixFound
{
    WholeMix mix;
    double deltaE;
};

// The neighbourhood of a mix: the mixes within this many points of each ink.
inline constexpr int kNeighbourhoodReach = 2;

// Whether the mix's total ink is within `limit`.
inline bool WithinLimit(const WholeMix &mix, double limit)
{
    return mix[0] + mix[1] + mix[2] + mix[3] <= limit + 1e-9;
}

// No ink at 1 or 2 %: the dots a press does not hold.
inline bool IsClean(const WholeMix &mix)
{
    const auto stray = [](int ink) { return static_cast<unsigned>(ink - 1) < 2u; };
    return !(stray(mix[0]) | stray(mix[1]) | stray(mix[2]) | stray(mix[3]));
}

// How many of the four inks it has.
inline int InkCount(const WholeMix &mix)
{
    return (mix[0] > 0) + (mix[1] > 0) + (mix[2] > 0) + (mix[3] > 0);
}

} // namespace print_internal
