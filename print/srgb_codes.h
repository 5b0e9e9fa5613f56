#pragma once

// Inside the print library only: between CIE XYZ (D50) and 8-bit sRGB codes,
// as LittleCMS's built-in sRGB profile has them, done by the library itself
// (exactly, and far quicker than a transform to sRGB).
#include "colour_types.h" // Rgb8

#include <cstddef>

namespace print_internal {

// The sRGB codes of `count` XYZ colours (three floats each): sRGB's matrix
// and transfer curve, each channel clipped to 0..255 and rounded half up.
void CodesOfXyz(const float *xyz, Rgb8 *codes, std::size_t count);

} // namespace print_internal
