#pragma once

#include <cmath>

// sRGB's transfer curve, with the constants LittleCMS's built-in sRGB profile
// and CSS use: from an encoded channel value (0..1, level / 255) to linear
// light and back. Mirrored below zero, as CSS extends it for colours beyond
// the gamut.
inline double SrgbToLinear(double encoded)
{
    const double size = std::fabs(encoded);
    const double linear = size >= 0.04045 ? std::pow((size + 0.055) / 1.055, 2.4) : size / 12.92;
    return std::copysign(linear, encoded);
}

inline double LinearToSrgb(double linear)
{
    const double size = std::fabs(linear);
    const double encoded =
        size > 0.0031308 ? 1.055 * std::pow(size, 1 / 2.4) - 0.055 : size * 12.92;
    return std::copysign(encoded, linear);
}
