// sRGB as LittleCMS's built-in profile has it: XYZ to codes for the printed
// colour, and a code back to CIELAB (ScreenLab) for the search for inks.
#include "srgb_codes.h"

#include "linear_algebra.h"
#include "srgb_curve.h"

#include <lcms2.h>

#include <algorithm>
#include <cstdint>

using namespace print_internal;

namespace {

// From CIE XYZ (D50, the profiles' connection space) to linear sRGB: the
// inverse of the colorant matrix of LittleCMS's own sRGB profile, which is
// what its transforms to sRGB apply before the transfer curve. Done here, so
// that the curve can be applied exactly by SrgbLevels below.
class XyzToLinearSrgb
{
  public:
    XyzToLinearSrgb()
    {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        const cmsTagSignature tags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag,
                                         cmsSigBlueColorantTag};
        double a[3][3]; // columns: the XYZ of red, green and blue
        for (int column = 0; column < 3; ++column) {
            const auto *xyz = static_cast<const cmsCIEXYZ *>(cmsReadTag(srgb, tags[column]));
            a[0][column] = xyz->X;
            a[1][column] = xyz->Y;
            a[2][column] = xyz->Z;
        }
        cmsCloseProfile(srgb);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                a_[i][j] = a[i][j];
        Invert3(a, m_); // three independent primaries: never singular
    }
    void operator()(const float xyz[3], double rgb[3]) const
    {
        for (int i = 0; i < 3; ++i)
            rgb[i] = m_[i][0] * xyz[0] + m_[i][1] * xyz[1] + m_[i][2] * xyz[2];
    }
    // The other way: the colorant matrix itself.
    void back(const double rgb[3], double xyz[3]) const
    {
        for (int i = 0; i < 3; ++i)
            xyz[i] = a_[i][0] * rgb[0] + a_[i][1] * rgb[1] + a_[i][2] * rgb[2];
    }

  private:
    double m_[3][3];
    double a_[3][3];
};

// The 8-bit sRGB level of a linear channel value: sRGB's transfer curve, then
// rounding half up, then clipping to 0..255. Level n + 1 begins where the
// curve reaches n + 0.5, so the level is the number of such thresholds at or
// below the value. A table over 2^16 equal steps of the linear value gives
// the level where each step begins; no two thresholds fall within one step,
// so one comparison finishes the job. Exact, and far quicker than a power
// per channel.
class SrgbLevels
{
  public:
    SrgbLevels()
    {
        for (int n = 0; n < 255; ++n) {
            threshold_[n] = SrgbToLinear((n + 0.5) / 255.0);
        }
        threshold_[255] = 2.0; // above any clipped value
        int level = 0;
        for (int step = 0; step < kSteps; ++step) {
            while (threshold_[level] <= static_cast<double>(step) / kSteps)
                ++level;
            levelAtStep_[step] = static_cast<std::uint8_t>(level);
        }
    }
    std::uint8_t operator()(double linear) const
    {
        const double value = std::clamp(linear, 0.0, 1.0);
        const int step = std::min(static_cast<int>(value * kSteps), kSteps - 1);
        const int level = levelAtStep_[step];
        return static_cast<std::uint8_t>(level + (value >= threshold_[level] ? 1 : 0));
    }

  private:
    static constexpr int kSteps = 1 << 16;
    double threshold_[256];
    std::uint8_t levelAtStep_[kSteps];
};

// Built on first use: nothing of this library runs before main, and a
// program that never prints never pays for them.
const SrgbLevels &TheSrgbLevels()
{
    static const SrgbLevels levels;
    return levels;
}

const XyzToLinearSrgb &TheXyzToLinearSrgb()
{
    static const XyzToLinearSrgb matrix;
    return matrix;
}

} // namespace

void print_internal::CodesOfXyz(const float *xyz, Rgb8 *codes, std::size_t count)
{
    const XyzToLinearSrgb &toLinear = TheXyzToLinearSrgb();
    const SrgbLevels &levels = TheSrgbLevels();
    for (std::size_t i = 0; i < count; ++i) {
        double rgb[3];
        toLinear(&xyz[3 * i], rgb);
        codes[i] = {levels(rgb[0]), levels(rgb[1]), levels(rgb[2])};
    }
}

LabColour ScreenLab(Rgb8 code)
{
    const double rgb[3] = {SrgbToLinear(code.r / 255.0), SrgbToLinear(code.g / 255.0),
                           SrgbToLinear(code.b / 255.0)};
    double xyz[3];
    TheXyzToLinearSrgb().back(rgb, xyz);
    const cmsCIEXYZ point = {xyz[0], xyz[1], xyz[2]};
    cmsCIELab lab;
    cmsXYZ2Lab(cmsD50_XYZ(), &lab, &point);
    return {lab.L, lab.a, lab.b};
}
