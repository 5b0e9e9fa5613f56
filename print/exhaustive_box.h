#pragma once

// Inside the print library only: the nearest mix for InkRule::Nearest, with
// every mix of its neighbourhood worked out.
#include "remembered_differences.h"
#include "whole_mix.h"

namespace print_internal {

// From `best`, the mix within `limit` that no mix within kNeighbourhoodReach
// of each ink prints nearer than, every one of them worked out (some
// hundreds of transforms: for the nearest mix asked for itself). Inks
// marked in `zero` stay at 0.
MixFound NearestInBox(RememberedDifferences &differences, double limit, MixFound best,
                      const bool zero[4]);

} // namespace print_internal
