#pragma once

// Inside the print library only: the walk from the nearest mix a
// neighbourhood reaches along the colour's line of solutions (less black,
// more cyan, magenta and yellow), where a mix beyond the neighbourhood's
// reach often prints nearer.
#include "neighbourhood_descent.h"
#include "whole_mix.h"

namespace print_internal {

// From `nearest` (just found by `descent` with no ink held at 0), the mixes
// up to 6 points along the colour's line of solutions: the nearest where
// one of them prints nearer, followed further while that holds. Only
// towards less black: beyond the gamut, more black greys a colour down to
// one CIEDE2000 rates nearer (FOGRA29's #0000ff as 100 34 0 64), not the one
// a designer asks for.
MixFound WalkAlongBlacksValley(NeighbourhoodDescent &descent, MixFound nearest);

} // namespace print_internal
