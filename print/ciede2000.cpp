// CIEDE2000: LittleCMS's own for the verdict, and a vector form of it, with
// its hue weights tabulated, for the least-squares search.
#include "ciede2000.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// CIEDE2000's hue weight T and rotation -sin(2 dTheta), tabulated by mean hue
// in whole degrees for the search (the answer itself is judged by
// LittleCMS's exact formula).
class HueWeights
{
  public:
    HueWeights()
    {
        const auto rad = [](double degrees) { return degrees * kPi / 180; };
        for (int h = 0; h <= 360; ++h) {
            t_[h] = 1 - 0.17 * std::cos(rad(h - 30)) + 0.24 * std::cos(rad(2 * h)) +
                    0.32 * std::cos(rad(3 * h + 6)) - 0.20 * std::cos(rad(4 * h - 63));
            const double dTheta = 30 * std::exp(-std::pow((h - 275) / 25.0, 2));
            rotation_[h] = -std::sin(rad(2 * dTheta));
        }
    }
    // At a mean hue in degrees, 0..360, interpolated.
    void at(double hue, double &t, double &rotation) const
    {
        const int whole = std::clamp(static_cast<int>(hue), 0, 359);
        const double part = hue - whole;
        t = t_[whole] + part * (t_[whole + 1] - t_[whole]);
        rotation = rotation_[whole] + part * (rotation_[whole + 1] - rotation_[whole]);
    }

  private:
    double t_[361];
    double rotation_[361];
};

// Built on first use: nothing of this library runs before main.
const HueWeights &TheHueWeights()
{
    static const HueWeights weights;
    return weights;
}

} // namespace

double DeltaE2000(const LabColour &first, const LabColour &second)
{
    const cmsCIELab a = {first.L, first.a, first.b};
    const cmsCIELab b = {second.L, second.a, second.b};
    return cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
}

std::array<double, 3> print_internal::DeltaE2000Terms(const LabColour &reference,
                                                      const LabColour &sample)
{
    constexpr double k25To7 = 6103515625.0; // 25^7
    const auto seventh = [](double x) {
        const double x2 = x * x;
        return x2 * x2 * x2 * x;
    };
    const double c1 = std::sqrt(reference.a * reference.a + reference.b * reference.b);
    const double c2 = std::sqrt(sample.a * sample.a + sample.b * sample.b);
    const double cBar7 = seventh((c1 + c2) / 2);
    const double g = 0.5 * (1 - std::sqrt(cBar7 / (cBar7 + k25To7)));
    const double a1 = (1 + g) * reference.a, a2 = (1 + g) * sample.a;
    const double b1 = reference.b, b2 = sample.b;
    const double c1p = std::sqrt(a1 * a1 + b1 * b1), c2p = std::sqrt(a2 * a2 + b2 * b2);
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = std::atan2(b, a) * 180 / kPi;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(b1, a1), h2 = hue(b2, a2);
    const double dL = sample.L - reference.L;
    const double dC = c2p - c1p;
    // 2 sqrt(C1' C2') sin(dh' / 2): its square from the dot product, its sign
    // from the cross product.
    const double dH2 = std::max(0.0, 2 * (c1p * c2p - a1 * a2 - b1 * b2));
    const double dH = a1 * b2 - a2 * b1 < 0 ? -std::sqrt(dH2) : std::sqrt(dH2);
    const double lBar = (reference.L + sample.L) / 2, cBarP = (c1p + c2p) / 2;
    double hBar = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hBar = (h1 + h2) / 2;
        else
            hBar = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    double t, rotation;
    TheHueWeights().at(hBar, t, rotation);
    const double cBarP7 = seventh(cBarP);
    const double rC = 2 * std::sqrt(cBarP7 / (cBarP7 + k25To7));
    const double l50 = (lBar - 50) * (lBar - 50);
    const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sC = 1 + 0.045 * cBarP;
    const double sH = 1 + 0.015 * cBarP * t;
    const double rT = rotation * rC;
    const double lightness = dL / sL, chroma = dC / sC, hueTerm = dH / sH;
    // l^2 + c^2 + h^2 + rT c h, as the squared length of three terms.
    return {lightness, chroma + rT * hueTerm / 2,
            hueTerm * std::sqrt(std::max(0.0, 1 - rT * rT / 4))};
}
