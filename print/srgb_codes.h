#pragma once

// Between 8-bit sRGB codes and the profiles' connection space (CIE XYZ and
// CIELAB, D50), as LittleCMS's built-in sRGB profile has them, done by the
// library itself (exactly, and far quicker than a transform to sRGB).
#include "colour_types.h" // Rgb8
#include "lab_colour.h"

#include <cstddef>

// The colour of a screen code, as CIELAB under D50 relative to white: sRGB
// as LittleCMS's built-in sRGB profile has it, the very conversion
// PrintedColours undoes. With PrintedLab and DeltaE2000 it says how far inks
// print from a code.
LabColour ScreenLab(Rgb8 code);

namespace print_internal {

// Inside the print library only: the sRGB codes of `count` XYZ colours
// (three floats each): sRGB's matrix and transfer curve, each channel
// clipped to 0..255 and rounded half up.
void CodesOfXyz(const float *xyz, Rgb8 *codes, std::size_t count);

} // namespace print_internal
