#include "contrast.h"

#include "srgb_curve.h"

#include <algorithm>

namespace {

double Linear(std::uint8_t channel)
{
    return SrgbToLinear(channel / 255.0);
}

double RelativeLuminance(Rgb8 colour)
{
    return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

} // namespace

double ContrastRatio(Rgb8 first, Rgb8 second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
