#include "contrast.h"

#include "srgb_curve.h"

#include <algorithm>

namespace {

double Linear(std::uint8_t channel)
{
    return SrgbToLinear(channel / 255.0);
}

double RelativeLuminance(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

} // namespace

double ContrastRatio(std::uint8_t r1, std::uint8_t g1, std::uint8_t b1, std::uint8_t r2,
                     std::uint8_t g2, std::uint8_t b2)
{
    const double a = RelativeLuminance(r1, g1, b1);
    const double b = RelativeLuminance(r2, g2, b2);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
