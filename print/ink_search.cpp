// The search strategy for the inks of one code: which inks the solver moves,
// from which starts, and how its answer becomes whole percentages.
#include "ink_search.h"

#include "bounded_least_squares.h"
#include "ciede2000.h"
#include "srgb_codes.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace print_internal;

namespace {

// Below this CIEDE2000, the search has reached the colour itself.
constexpr double kReached = 0.05;

// The search for one code: the profile's transforms, batched, and the
// CIEDE2000 terms from the code's colour as the solver's residual.
class InkSearch : public ResidualFunction
{
  public:
    InkSearch(const PrintProfile &profile, double limit, const LabColour &target)
        : profile_(profile), limit_(limit), target_(target)
    {
    }

    double minimise(Inks &inks, const bool free[4])
    {
        return MinimiseWithinLimits(*this, inks, free, limit_);
    }

    // The solver asks for at most four points at a time.
    void evaluate(const Inks *points, Residual *residuals, int count) override
    {
        LabColour labs[kMaxCandidates];
        labsOf(points, labs, count);
        for (int j = 0; j < count; ++j)
            residuals[j] = DeltaE2000Terms(target_, labs[j]);
    }

    // Of the mixes that take each ink's floor or ceiling of one of the
    // points and stay within the limit, the nearest by CIEDE2000, preferring
    // one that prints as `code`.
    PrintedInks round(const Inks *points, int pointCount, Rgb8 code)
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
                    std::find(corners.begin(), corners.begin() + count, mix) !=
                        corners.begin() + count)
                    continue;
                corners[count++] = mix;
            }
        }
        LabColour labs[kMaxCandidates];
        double deltas[kMaxCandidates];
        labsOf(corners.data(), labs, count);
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
        codesOf(close.data(), codes, closeCount);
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
    bool blackSlope(const Inks &inks, double slope[3])
    {
        Inks probes[5];
        double steps[4];
        for (int i = 0; i < 4; ++i) {
            probes[i] = inks;
            steps[i] = ProbeStep(inks[i]);
            probes[i][i] += steps[i];
        }
        probes[4] = inks;
        LabColour labs[5];
        labsOf(probes, labs, 5);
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
        if (!SolveLinear(3, a, b, x))
            return false;
        for (int i = 0; i < 3; ++i)
            slope[i] = x[i];
        return true;
    }

  private:
    static constexpr int kMaxCandidates = 64;

    // PrintedLab for several mixes in one call.
    void labsOf(const Inks *mixes, LabColour *labs, int n)
    {
        for (int j = 0; j < n * 4; ++j)
            in_[j] = static_cast<float>(mixes[j / 4][j % 4]);
        cmsDoTransform(profile_.toLab(), in_, out_, static_cast<cmsUInt32Number>(n));
        for (int j = 0; j < n; ++j)
            labs[j] = {out_[3 * j], out_[3 * j + 1], out_[3 * j + 2]};
    }

    // PrintedColour for several mixes.
    void codesOf(const Inks *mixes, Rgb8 *codes, int n)
    {
        float xyz[3 * kMaxCandidates];
        for (int j = 0; j < n * 4; ++j)
            in_[j] = static_cast<float>(mixes[j / 4][j % 4]);
        cmsDoTransform(profile_.toXyz(), in_, xyz, static_cast<cmsUInt32Number>(n));
        CodesOfXyz(xyz, codes, static_cast<std::size_t>(n));
    }

    const PrintProfile &profile_;
    double limit_;
    LabColour target_;
    float in_[4 * kMaxCandidates]; // the mixes as LittleCMS takes them
    double out_[3 * kMaxCandidates];
};

} // namespace

PrintedInks print_internal::SearchInks(const PrintProfile &profile, double limit, Rgb8 code,
                                       const LabColour &target, const double start[4])
{
    InkSearch search(profile, limit, target);
    Inks inks = {start[0], start[1], start[2], start[3]};
    const bool cmy[4] = {true, true, true, false};
    const bool all[4] = {true, true, true, true};
    // The table's black is kept where C, M and Y can reach the colour with
    // it; otherwise black moves too (also when the table's black alone is
    // beyond a lower limit given).
    double reached = inks[3] > limit ? 1e300 : search.minimise(inks, cmy);
    if (reached > kReached) {
        Inks withBlack = inks;
        const double withBlackReached = search.minimise(withBlack, all);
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
        const double scaledReached = search.minimise(scaled, all);
        if (scaledReached < reached) {
            inks = scaled;
            reached = scaledReached;
        }
    }
    if (reached > PrintableDeltaE) {
        // Beyond the gamut the corners around the nearest point are all the
        // rounding it needs.
        return search.round(&inks, 1, code);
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
    if (search.blackSlope(inks, slope)) {
        const double low = std::floor(inks[3] + 1e-9);
        for (double k : {low - 2, low - 1, low, low + 1, low + 2, low + 3}) {
            if (k < 0 || k > 100 || k > limit)
                continue;
            Inks point = inks;
            for (int i = 0; i < 3; ++i)
                point[i] += slope[i] * (k - inks[3]);
            point[3] = k;
            KeepWithinLimits(point, cmy, limit);
            points[count++] = point;
        }
    }
    return search.round(points, count, code);
}
