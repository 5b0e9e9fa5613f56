#pragma once

// The CIEDE2000 colour difference: LittleCMS's formula for judging, and the
// same difference as three terms for the search for inks to minimise.
#include "lab_colour.h"

#include <array>

// CIEDE2000 colour difference (LittleCMS's, with kL = kC = kH = 1).
double DeltaE2000(const LabColour &first, const LabColour &second);

namespace print_internal {

// The CIEDE2000 difference of `sample` from `reference` as three terms whose
// squares add up to its square (Sharma, Wu and Dalal's formulation): the
// lightness, chroma and hue terms, with the rotation term folded in, so that
// a least-squares search can minimise it. The hue weight T and the rotation
// come from a table in whole degrees of mean hue, interpolated: quick, and
// within a few parts in ten thousand of DeltaE2000.
std::array<double, 3> DeltaE2000Terms(const LabColour &reference, const LabColour &sample);

} // namespace print_internal
