#pragma once

// Inside the print library only: the pieces the printed colour is made of,
// so that the search for inks judges a mix by the very same transform.
#include "colour_types.h"
#include "print_condition.h"
#include "printed_colour.h"

#include <lcms2.h>

namespace print_internal {

// The transforms of one condition, built together on first use and kept for
// the life of the program. Made without a cache, so they are shared between
// threads; floating point in, floating point out.
struct ConditionTransforms
{
    cmsHTRANSFORM toXyz = nullptr; // ink percentages (float) to XYZ D50 (float)
    cmsHTRANSFORM toLab = nullptr; // ink percentages (float) to Lab D50 (double)
};
const ConditionTransforms &TransformsFor(PrintCondition condition);

// The sRGB code of an XYZ colour, exactly as PrintedColours makes it.
Rgb8 CodeOfXyz(const float xyz[3]);

} // namespace print_internal
