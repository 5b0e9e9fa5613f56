#include "printed_inks.h"

#include "print_internals.h"
#include "print_profiles.h"
#include "printed_colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>

using namespace print_internal;

namespace {

constexpr double kPi = 3.14159265358979323846;


// The profile's B2A table (colour to ink), built on first use per condition.
cmsHTRANSFORM StartTransformFor(PrintCondition condition)
{
    static std::once_flag built[PrintConditionCount];
    static cmsHTRANSFORM transforms[PrintConditionCount];
    const auto index = static_cast<std::size_t>(condition);
    std::call_once(built[index], [&] {
        const ProfileBytes bytes = ProfileFor(condition);
        cmsHPROFILE ink =
            cmsOpenProfileFromMem(bytes.data, static_cast<cmsUInt32Number>(bytes.size));
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM transform = nullptr;
        if (ink && lab)
            transform = cmsCreateTransform(lab, TYPE_Lab_DBL, ink, TYPE_CMYK_DBL,
                                           INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        for (cmsHPROFILE profile : {ink, lab})
            if (profile)
                cmsCloseProfile(profile);
        if (!transform)
            throw std::runtime_error("the print profile for " +
                                     std::string(InfoFor(condition).key) + " has no usable B2A table");
        transforms[index] = transform;
    });
    return transforms[index];
}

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
    void At(double hue, double &t, double &rotation) const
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

const HueWeights &TheHueWeights()
{
    static const HueWeights weights;
    return weights;
}

using Vector3 = std::array<double, 3>;

// The CIEDE2000 difference of `sample` from `reference` as a vector whose
// length is the difference itself (Sharma, Wu and Dalal's formulation): the
// lightness, chroma and hue terms, with the rotation term folded in, so that a
// least-squares search can minimise it.
Vector3 DeltaE2000Vector(const LabColour &reference, const LabColour &sample)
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
    TheHueWeights().At(hBar, t, rotation);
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

double Length2(const Vector3 &v)
{
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

using Inks = std::array<double, 4>; // C, M, Y, K in percent

// Keeps the free inks within 0..100 and the total within the limit: takes the
// same amount off every free ink (none below 0) until the total fits, which
// is the nearest point within the limit.
void Project(Inks &inks, const bool free[4], double limit)
{
    double fixed = 0;
    for (int i = 0; i < 4; ++i) {
        if (free[i])
            inks[i] = std::clamp(inks[i], 0.0, 100.0);
        else
            fixed += inks[i];
    }
    const auto total = [&](double cut) {
        double sum = fixed;
        for (int i = 0; i < 4; ++i)
            if (free[i])
                sum += std::max(0.0, inks[i] - cut);
        return sum;
    };
    if (total(0) <= limit)
        return;
    double low = 0, high = 100;
    for (int step = 0; step < 50; ++step) {
        const double middle = (low + high) / 2;
        (total(middle) > limit ? low : high) = middle;
    }
    for (int i = 0; i < 4; ++i)
        if (free[i])
            inks[i] = std::max(0.0, inks[i] - high);
}

// Solves the n x n system a x = b (n <= 5) by Gaussian elimination with
// partial pivoting; false when it is singular.
bool Solve(int n, double a[5][5], double b[5], double x[5])
{
    for (int column = 0; column < n; ++column) {
        int pivot = column;
        for (int row = column + 1; row < n; ++row)
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column]))
                pivot = row;
        if (std::fabs(a[pivot][column]) < 1e-300)
            return false;
        std::swap(a[pivot], a[column]);
        std::swap(b[pivot], b[column]);
        for (int row = column + 1; row < n; ++row) {
            const double factor = a[row][column] / a[column][column];
            for (int k = column; k < n; ++k)
                a[row][k] -= factor * a[column][k];
            b[row] -= factor * b[column];
        }
    }
    for (int row = n - 1; row >= 0; --row) {
        double sum = b[row];
        for (int k = row + 1; k < n; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return true;
}

// One damped Gauss-Newton step over the moving inks: solves
// (N + lambda diag N) delta = -g, with sum(delta) = 0 as well when
// `keepTotal`; inks that do not move get 0.
bool Step(int n, const double normal[4][4], const double gradient[4], const bool moving[4],
          double lambda, bool keepTotal, double delta[4])
{
    int index[4], m = 0;
    for (int j = 0; j < n; ++j)
        if (moving[j])
            index[m++] = j;
    if (m == 0 || (keepTotal && m < 2))
        return false;
    const int size = keepTotal ? m + 1 : m;
    double a[5][5] = {}, b[5] = {}, x[5] = {};
    for (int p = 0; p < m; ++p) {
        for (int q = 0; q < m; ++q)
            a[p][q] = normal[index[p]][index[q]];
        a[p][p] += lambda * normal[index[p]][index[p]] + 1e-9;
        b[p] = -gradient[index[p]];
        if (keepTotal)
            a[p][m] = a[m][p] = 1; // a Lagrange multiplier for the total
    }
    if (!Solve(size, a, b, x))
        return false;
    for (int j = 0; j < n; ++j)
        delta[j] = 0;
    for (int p = 0; p < m; ++p)
        delta[index[p]] = x[p];
    return true;
}

// The search for one code.
class InkSearch
{
  public:
    InkSearch(const ConditionTransforms &transforms, double limit, const LabColour &target)
        : transforms_(transforms), limit_(limit), target_(target)
    {
    }

    // Levenberg-Marquardt on the CIEDE2000 vector over the free inks, from
    // `inks`, which it leaves at the best point found.
    double Minimise(Inks &inks, const bool free[4])
    {
        int freeIndex[4], n = 0;
        for (int i = 0; i < 4; ++i)
            if (free[i])
                freeIndex[n++] = i;
        Project(inks, free, limit_);
        Vector3 residual = Residual(inks);
        double cost = Length2(residual);
        double lambda = 1e-3;
        for (int iteration = 0; iteration < kIterations && cost > kGoodEnough2; ++iteration) {
            // The Jacobian by forward differences, each step pointing inwards.
            Inks probes[4];
            double steps[4];
            for (int j = 0; j < n; ++j) {
                probes[j] = inks;
                const int i = freeIndex[j];
                steps[j] = inks[i] + kProbe > 100 ? -kProbe : kProbe;
                probes[j][i] += steps[j];
            }
            LabColour labs[4];
            Evaluate(probes, labs, n);
            double jacobian[3][4];
            for (int j = 0; j < n; ++j) {
                const Vector3 r = DeltaE2000Vector(target_, labs[j]);
                for (int e = 0; e < 3; ++e)
                    jacobian[e][j] = (r[e] - residual[e]) / steps[j];
            }
            double normal[4][4], gradient[4];
            for (int j = 0; j < n; ++j) {
                gradient[j] = 0;
                for (int e = 0; e < 3; ++e)
                    gradient[j] += jacobian[e][j] * residual[e];
                for (int k = 0; k < n; ++k) {
                    normal[j][k] = 0;
                    for (int e = 0; e < 3; ++e)
                        normal[j][k] += jacobian[e][j] * jacobian[e][k];
                }
            }
            double total = 0;
            for (int i = 0; i < 4; ++i)
                total += inks[i];
            const bool atLimit = total >= limit_ - 1e-6;

            // Damped steps, each more damped than the last, until one lowers
            // the difference; at the ink limit, a step that would add ink
            // moves along the limit instead.
            const auto tryStep = [&](const bool moving[4], double &damping) {
                for (int attempt = 0; attempt < 12; ++attempt) {
                    double delta[4] = {};
                    if (!Step(n, normal, gradient, moving, damping, false, delta) ||
                        (atLimit && delta[0] + delta[1] + delta[2] + delta[3] > 0 &&
                         !Step(n, normal, gradient, moving, damping, true, delta))) {
                        damping *= 10;
                        continue;
                    }
                    Inks next = inks;
                    for (int j = 0; j < n; ++j)
                        next[freeIndex[j]] += delta[j];
                    const Inks wanted = next;
                    Project(next, free, limit_);
                    const Vector3 nextResidual = Residual(next);
                    const double nextCost = Length2(nextResidual);
                    if (nextCost < cost) {
                        double moved = 0, cut = 0;
                        for (int i = 0; i < 4; ++i) {
                            moved = std::max(moved, std::fabs(next[i] - inks[i]));
                            cut = std::max(cut, std::fabs(next[i] - wanted[i]));
                        }
                        // A step that 0, 100 or the limit cut short is no
                        // sign of having arrived: the next may go elsewhere.
                        const bool settled =
                            moved < 0.01 ||
                            (cut < 1e-6 && std::sqrt(cost) - std::sqrt(nextCost) < 0.002);
                        inks = next;
                        residual = nextResidual;
                        cost = nextCost;
                        damping = std::max(damping / 4, 1e-7);
                        if (settled) // far below a whole percent
                            iteration = kIterations;
                        return true;
                    }
                    damping *= 4;
                }
                return false;
            };
            // Inks at 0 or 100 that the step would push further out stay where
            // they are.
            bool moving[4];
            for (int j = 0; j < n; ++j) {
                const double x = inks[freeIndex[j]];
                moving[j] = !((x <= 0 && gradient[j] > 0) || (x >= 100 && gradient[j] < 0));
            }
            if (tryStep(moving, lambda))
                continue;
            // No step helps while inks at 0 or 100 may leave it: hold them
            // all there and try once more with the rest (at the limit, the
            // trade between two inks is often all that is left).
            bool held = false;
            for (int j = 0; j < n; ++j) {
                const double x = inks[freeIndex[j]];
                if (moving[j] && (x <= 0 || x >= 100)) {
                    moving[j] = false;
                    held = true;
                }
            }
            lambda = 1e-3;
            if (!held || !tryStep(moving, lambda))
                break;
        }
        return std::sqrt(cost);
    }

    // Of the mixes that take each ink's floor or ceiling of one of the
    // points and stay within the limit, the nearest by CIEDE2000, preferring
    // one that prints as `code`.
    PrintedInks Round(const Inks *points, int pointCount, Rgb8 code)
    {
        std::array<Inks, kMaxCandidates> corners;
        int count = 0;
        for (int point = 0; point < pointCount; ++point) {
            const Inks &inks = points[point];
            for (int corner = 0; corner < 16 && count < kMaxCandidates; ++corner) {
                Inks mix;
                double total = 0;
                bool repeat = false;
                for (int i = 0; i < 4; ++i) {
                    const bool up = (corner >> (3 - i)) & 1;
                    const double low = std::floor(inks[i] + 1e-9);
                    mix[i] = std::clamp(up ? low + 1 : low, 0.0, 100.0);
                    repeat |= up && (low >= inks[i] - 1e-9 || low >= 100);
                    total += mix[i];
                }
                if (repeat || total > limit_ + 1e-9 ||
                    std::find(corners.begin(), corners.begin() + count, mix) != corners.begin() + count)
                    continue;
                corners[count++] = mix;
            }
        }
        LabColour labs[kMaxCandidates];
        double deltas[kMaxCandidates];
        Evaluate(corners.data(), labs, count);
        double nearest = 1e300;
        for (int j = 0; j < count; ++j) {
            deltas[j] = DeltaE2000(target_, labs[j]);
            nearest = std::min(nearest, deltas[j]);
        }
        // Only a mix within half a level a channel of the code can print as
        // it, far less than ΔE00 1 from the code, so only mixes that near
        // the nearest need their code worked out.
        std::array<Inks, kMaxCandidates> close;
        int closeIndex[kMaxCandidates], closeCount = 0;
        for (int j = 0; j < count; ++j)
            if (deltas[j] <= nearest + 1.0) {
                close[closeCount] = corners[j];
                closeIndex[closeCount++] = j;
            }
        Rgb8 codes[kMaxCandidates];
        Codes(close.data(), codes, closeCount);
        int best = -1;
        double bestDelta = 0;
        bool bestSame = false;
        Rgb8 bestCode{};
        for (int c = 0; c < closeCount; ++c) {
            const double delta = deltas[closeIndex[c]];
            const bool same = codes[c] == code;
            if (best < 0 || (same && !bestSame) || (same == bestSame && delta < bestDelta)) {
                best = closeIndex[c];
                bestDelta = delta;
                bestSame = same;
                bestCode = codes[c];
            }
        }
        const Inks &chosen = corners[static_cast<std::size_t>(best)];
        PrintedInks result;
        result.inks = {static_cast<std::uint8_t>(chosen[0]), static_cast<std::uint8_t>(chosen[1]),
                       static_cast<std::uint8_t>(chosen[2]), static_cast<std::uint8_t>(chosen[3])};
        result.printed = bestCode;
        result.deltaE = bestDelta;
        result.printable = bestDelta <= PrintableDeltaE;
        return result;
    }

    // How C, M and Y change with K along the colour's line of solutions at
    // `inks`: the profile's slopes there, by forward differences.
    bool BlackSlope(const Inks &inks, double slope[3])
    {
        Inks probes[5];
        double steps[4];
        for (int i = 0; i < 4; ++i) {
            probes[i] = inks;
            steps[i] = inks[i] + kProbe > 100 ? -kProbe : kProbe;
            probes[i][i] += steps[i];
        }
        probes[4] = inks;
        LabColour labs[5];
        Evaluate(probes, labs, 5);
        double a[5][5] = {}, b[5] = {}, x[5] = {};
        for (int e = 0; e < 3; ++e) {
            const double at[3] = {labs[4].L, labs[4].a, labs[4].b};
            const auto component = [&](const LabColour &lab) {
                return e == 0 ? lab.L : e == 1 ? lab.a : lab.b;
            };
            for (int i = 0; i < 3; ++i)
                a[e][i] = (component(labs[i]) - at[e]) / steps[i];
            b[e] = -(component(labs[3]) - at[e]) / steps[3];
        }
        if (!Solve(3, a, b, x))
            return false;
        for (int i = 0; i < 3; ++i)
            slope[i] = x[i];
        return true;
    }

  private:
    static constexpr int kIterations = 30;
    static constexpr int kMaxCandidates = 64;
    static constexpr double kGoodEnough2 = 0.01 * 0.01;
    static constexpr double kProbe = 0.05; // percent

    Vector3 Residual(const Inks &inks)
    {
        LabColour lab;
        Evaluate(&inks, &lab, 1);
        return DeltaE2000Vector(target_, lab);
    }

    // PrintedLab for several mixes in one call.
    void Evaluate(const Inks *mixes, LabColour *labs, int n)
    {
        for (int j = 0; j < n * 4; ++j)
            in_[j] = static_cast<float>(mixes[j / 4][j % 4]);
        cmsDoTransform(transforms_.toLab, in_, out_, static_cast<cmsUInt32Number>(n));
        for (int j = 0; j < n; ++j)
            labs[j] = {out_[3 * j], out_[3 * j + 1], out_[3 * j + 2]};
    }

    // PrintedColour for several mixes.
    void Codes(const Inks *mixes, Rgb8 *codes, int n)
    {
        float xyz[3 * kMaxCandidates];
        for (int j = 0; j < n * 4; ++j)
            in_[j] = static_cast<float>(mixes[j / 4][j % 4]);
        cmsDoTransform(transforms_.toXyz, in_, xyz, static_cast<cmsUInt32Number>(n));
        for (int j = 0; j < n; ++j)
            codes[j] = CodeOfXyz(&xyz[3 * j]);
    }

    const ConditionTransforms &transforms_;
    double limit_;
    LabColour target_;
    float in_[4 * kMaxCandidates]; // the mixes as LittleCMS takes them
    double out_[3 * kMaxCandidates];
};

// Below this CIEDE2000, C, M and Y alone have reached the colour.
// Below this CIEDE2000, the search has reached the colour itself.
constexpr double kReached = 0.05;

PrintedInks FindOne(const ConditionTransforms &transforms, double limit, Rgb8 code,
                    const LabColour &target, const double start[4])
{
    InkSearch search(transforms, limit, target);
    Inks inks = {start[0], start[1], start[2], start[3]};
    const bool cmy[4] = {true, true, true, false};
    const bool all[4] = {true, true, true, true};
    // The table's black is kept where C, M and Y can reach the colour with
    // it; otherwise black moves too (also when the table's black alone is
    // beyond a lower limit given).
    double reached = inks[3] > limit ? 1e300 : search.Minimise(inks, cmy);
    if (reached > kReached) {
        Inks withBlack = inks;
        const double withBlackReached = search.Minimise(withBlack, all);
        if (withBlackReached < reached) {
            inks = withBlack;
            reached = withBlackReached;
        }
    }
    const double startTotal = start[0] + start[1] + start[2] + start[3];
    if (reached > kReached && startTotal > limit + 1) {
        // A limit lower than the table's: taking the same off every ink is
        // one way in; keeping the black and scaling C, M and Y down to what
        // is left is the other (for dark colours the better one).
        Inks scaled;
        scaled[3] = std::min(start[3], limit);
        const double colour = start[0] + start[1] + start[2];
        const double room = limit - scaled[3];
        for (int i = 0; i < 3; ++i)
            scaled[i] = colour > room ? start[i] * room / colour : start[i];
        const double scaledReached = search.Minimise(scaled, all);
        if (scaledReached < reached) {
            inks = scaled;
            reached = scaledReached;
        }
    }
    if (reached > PrintableDeltaE) {
        // Beyond the gamut the corners around the nearest point are all the
        // rounding it needs.
        return search.Round(&inks, 1, code);
    }
    // Whole percentages: the solutions are a line through the ink space (one
    // colour, many blacks), and a whole-percent mix near it may be far
    // better than the corners around one point of it. So K is fixed at whole
    // values around the solution's, C, M and Y moved along that line (the
    // profile is piecewise linear, so its slope there carries them), and the
    // corners around all of those points tried.
    Inks points[7];
    int count = 0;
    points[count++] = inks;
    double slope[3];
    if (search.BlackSlope(inks, slope)) {
        const double low = std::floor(inks[3] + 1e-9);
        for (double k : {low - 2, low - 1, low, low + 1, low + 2, low + 3}) {
            if (k < 0 || k > 100 || k > limit)
                continue;
            Inks point = inks;
            for (int i = 0; i < 3; ++i)
                point[i] += slope[i] * (k - inks[3]);
            point[3] = k;
            Project(point, cmy, limit);
            points[count++] = point;
        }
    }
    return search.Round(points, count, code);
}

} // namespace

void PrepareInkSearch(PrintCondition condition)
{
    TransformsFor(condition);
    StartTransformFor(condition);
    ScreenLab({0, 0, 0});
    PrintedColour(condition, {0, 0, 0, 0});
}

void FindPrintedInks(PrintCondition condition, int inkLimit, const Rgb8 *codes,
                     PrintedInks *results, std::size_t count)
{
    if (inkLimit == 0)
        inkLimit = InfoFor(condition).inkLimit;
    if (inkLimit < 0 || inkLimit > MaxInkLimit)
        throw std::invalid_argument("an ink limit is 1 to " + std::to_string(MaxInkLimit) + " %");
    const ConditionTransforms &transforms = TransformsFor(condition);
    const cmsHTRANSFORM start = StartTransformFor(condition);
    constexpr std::size_t kBatch = 256;
    LabColour targets[kBatch];
    double starts[4 * kBatch];
    for (std::size_t first = 0; first < count; first += kBatch) {
        const std::size_t n = std::min(kBatch, count - first);
        for (std::size_t i = 0; i < n; ++i)
            targets[i] = ScreenLab(codes[first + i]);
        static_assert(sizeof(LabColour) == sizeof(cmsCIELab));
        cmsDoTransform(start, targets, starts, static_cast<cmsUInt32Number>(n));
        for (std::size_t i = 0; i < n; ++i)
            results[first + i] =
                FindOne(transforms, inkLimit, codes[first + i], targets[i], &starts[4 * i]);
    }
}

PrintedInks FindPrintedInks(PrintCondition condition, Rgb8 code, int inkLimit)
{
    PrintedInks result{};
    FindPrintedInks(condition, inkLimit, &code, &result, 1);
    return result;
}
