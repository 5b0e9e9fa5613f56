#include "colour_spaces.h"

#include "srgb_curve.h"

#include <algorithm>
#include <cmath>

namespace {

using Matrix = double[3][3];

XyzColour Times(const Matrix &m, double x, double y, double z)
{
    return {m[0][0] * x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z,
            m[2][0] * x + m[2][1] * y + m[2][2] * z};
}

XyzColour Times(const Matrix &m, const XyzColour &v)
{
    return Times(m, v.x, v.y, v.z);
}

RgbValues AsRgb(const XyzColour &v)
{
    return {v.x, v.y, v.z};
}

// CSS's whites, from their chromaticities (x, y) = (0.3457, 0.3585) and
// (0.3127, 0.3290).
constexpr XyzColour kD50 = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

constexpr Matrix kD65ToD50 = {{1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
                              {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
                              {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371}};
constexpr Matrix kD50ToD65 = {{0.955473421488075, -0.02309845494876471, 0.06325924320057072},
                              {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
                              {0.012314014864481998, -0.020507649298898964, 1.330365926242124}};

// Linear RGB to XYZ under D65 and back: sRGB's and display-p3's primaries.
constexpr Matrix kLinearSrgbToXyz = {{506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
                                     {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
                                     {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270}};
constexpr Matrix kXyzToLinearSrgb = {{12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
                                     {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
                                     {705.0 / 12673, -2585.0 / 12673, 705.0 / 667}};
constexpr Matrix kLinearP3ToXyz = {{608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
                                   {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
                                   {0.0, 32229.0 / 714400, 5220557.0 / 5000800}};
constexpr Matrix kXyzToLinearP3 = {{446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
                                   {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
                                   {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415}};

// Oklab's two matrices, as CSS gives them for a D65 white of (0.3127,
// 0.3290).
constexpr Matrix kXyzToLms = {{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                              {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                              {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}};
constexpr Matrix kLmsToOklab = {{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
                                {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
                                {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}};
constexpr Matrix kOklabToLms = {{1.0, 0.3963377773761749, 0.2158037573099136},
                                {1.0, -0.1055613458156586, -0.0638541728258133},
                                {1.0, -0.0894841775298119, -1.2914855480194092}};
constexpr Matrix kLmsToXyz = {{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
                              {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
                              {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816}};

constexpr double kEpsilon = 216.0 / 24389; // (6/29)^3
constexpr double kKappa = 24389.0 / 27;    // (29/3)^3

RgbValues Encoded(const RgbValues &linear)
{
    return {LinearToSrgb(linear.r), LinearToSrgb(linear.g), LinearToSrgb(linear.b)};
}

RgbValues Linear(const RgbValues &encoded)
{
    return {SrgbToLinear(encoded.r), SrgbToLinear(encoded.g), SrgbToLinear(encoded.b)};
}

XyzColour XyzD65FromLab(const LabColour &lab)
{
    return XyzD65FromD50(XyzD50FromLab(lab));
}

LabColour LabFromXyzD65(const XyzColour &xyz)
{
    return LabFromXyzD50(XyzD50FromD65(xyz));
}

// sRGB's hue to a channel, as CSS's hsl() works it out.
double HslChannel(int n, double hue, double saturation, double lightness)
{
    const double k = std::fmod(n + hue / 30, 12);
    const double a = saturation * std::fmin(lightness, 1 - lightness);
    return lightness - a * std::fmax(-1.0, std::min({k - 3, 9 - k, 1.0}));
}

} // namespace

XyzColour XyzD50FromLab(const LabColour &lab)
{
    const double fy = (lab.L + 16) / 116;
    const double fx = fy + lab.a / 500;
    const double fz = fy - lab.b / 200;
    const double x = fx * fx * fx > kEpsilon ? fx * fx * fx : (116 * fx - 16) / kKappa;
    const double y = lab.L > kKappa * kEpsilon ? fy * fy * fy : lab.L / kKappa;
    const double z = fz * fz * fz > kEpsilon ? fz * fz * fz : (116 * fz - 16) / kKappa;
    return {x * kD50.x, y * kD50.y, z * kD50.z};
}

LabColour LabFromXyzD50(const XyzColour &xyz)
{
    const auto f = [](double value) {
        return value > kEpsilon ? std::cbrt(value) : (kKappa * value + 16) / 116;
    };
    const double fx = f(xyz.x / kD50.x);
    const double fy = f(xyz.y / kD50.y);
    const double fz = f(xyz.z / kD50.z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

XyzColour XyzD65FromD50(const XyzColour &xyz)
{
    return Times(kD50ToD65, xyz);
}

XyzColour XyzD50FromD65(const XyzColour &xyz)
{
    return Times(kD65ToD50, xyz);
}

LabColour LabFromLinearSrgb(const RgbValues &linear)
{
    return LabFromXyzD65(Times(kLinearSrgbToXyz, linear.r, linear.g, linear.b));
}

RgbValues LinearSrgbFromLab(const LabColour &lab)
{
    return AsRgb(Times(kXyzToLinearSrgb, XyzD65FromLab(lab)));
}

LabColour LabFromSrgb(const RgbValues &srgb)
{
    return LabFromLinearSrgb(Linear(srgb));
}

RgbValues SrgbFromLab(const LabColour &lab)
{
    return Encoded(LinearSrgbFromLab(lab));
}

// display-p3 shares sRGB's transfer curve.
LabColour LabFromDisplayP3(const RgbValues &p3)
{
    const RgbValues linear = Linear(p3);
    return LabFromXyzD65(Times(kLinearP3ToXyz, linear.r, linear.g, linear.b));
}

RgbValues DisplayP3FromLab(const LabColour &lab)
{
    return Encoded(AsRgb(Times(kXyzToLinearP3, XyzD65FromLab(lab))));
}

LabColour LabFromOklab(const OklabColour &oklab)
{
    const XyzColour lms = Times(kOklabToLms, oklab.L, oklab.a, oklab.b);
    return LabFromXyzD65(
        Times(kLmsToXyz, lms.x * lms.x * lms.x, lms.y * lms.y * lms.y, lms.z * lms.z * lms.z));
}

OklabColour OklabFromLab(const LabColour &lab)
{
    const XyzColour lms = Times(kXyzToLms, XyzD65FromLab(lab));
    const XyzColour oklab =
        Times(kLmsToOklab, std::cbrt(lms.x), std::cbrt(lms.y), std::cbrt(lms.z));
    return {oklab.x, oklab.y, oklab.z};
}

PolarColour PolarFromRectangular(double L, double a, double b)
{
    constexpr double kPi = 3.14159265358979323846;
    double hue = std::atan2(b, a) * 180 / kPi;
    if (hue < 0)
        hue += 360;
    return {L, std::hypot(a, b), hue};
}

void RectangularFromPolar(const PolarColour &polar, double &a, double &b)
{
    constexpr double kPi = 3.14159265358979323846;
    const double radians = polar.h * kPi / 180;
    a = polar.C * std::cos(radians);
    b = polar.C * std::sin(radians);
}

RgbValues SrgbFromHsl(double hue, double saturation, double lightness)
{
    hue = std::fmod(hue, 360);
    if (hue < 0)
        hue += 360;
    return {HslChannel(0, hue, saturation, lightness), HslChannel(8, hue, saturation, lightness),
            HslChannel(4, hue, saturation, lightness)};
}

RgbValues SrgbFromHwb(double hue, double whiteness, double blackness)
{
    if (whiteness + blackness >= 1) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    const RgbValues pure = SrgbFromHsl(hue, 1, 0.5);
    const auto mixed = [&](double channel) {
        return channel * (1 - whiteness - blackness) + whiteness;
    };
    return {mixed(pure.r), mixed(pure.g), mixed(pure.b)};
}

bool WithinGamut(const RgbValues &rgb)
{
    // Less than half a level beyond: clipping moves no channel to another
    // level.
    constexpr double kSlack = 0.5 / 255;
    const auto within = [](double v) { return v >= -kSlack && v <= 1 + kSlack; };
    return within(rgb.r) && within(rgb.g) && within(rgb.b);
}
