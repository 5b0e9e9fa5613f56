#pragma once

#include <cmath>

// sRGB's transfer curve, with the constants LittleCMS's built-in sRGB profile
// uses: from an encoded channel value (0..1, level / 255) to linear light
// and back.
inline double SrgbToLinear(double encoded)
{
    return encoded >= 0.04045 ? std::pow((encoded + 0.055) / 1.055, 2.4) : encoded / 12.92;
}

inline double LinearToSrgb(double linear)
{
    return linear > 0.0031308 ? 1.055 * std::pow(linear, 1 / 2.4) - 0.055 : linear * 12.92;
}
