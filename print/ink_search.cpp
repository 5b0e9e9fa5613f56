// The search strategy for the inks of one code: which inks the solver moves,
// from which starts, and how its answer becomes whole percentages.
#include "ink_search.h"

#include "bounded_least_squares.h"
#include "ciede2000.h"
#include "srgb_codes.h"
#include "whole_percent_search.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace print_internal;

namespace {

// Below this CIEDE2000, the search has reached the colour itself.
constexpr double kReached = 0.05;

// The whole-percent search ranks by DeltaE2000Terms, a few parts in ten
// thousand off DeltaE2000: this much keeps its choices within the rule's
// bounds by the library's own CIEDE2000.
constexpr double kRankingSlack = 0.002;

// A code this near grey (chroma in CIELAB) may print as black alone.
constexpr double kNeutralChroma = 8;

// Inks up to this are tried left out of a clean recipe (those at 1 or 2 %
// must go, and a few percent more are often made up by the others).
constexpr int kSmallInk = 8;

// How near (CIELAB) a mix of the profile's grid must print to a colour to
// be a start of the search for it.
constexpr double kGridReach = 10;

// The smallest dot a clean recipe holds.
constexpr int kCleanDot = 3;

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

    // As minimise, with each ink kept at `floor` or above: the solver moves
    // the inks above their floors (an ink it takes past 100 by its floor is
    // cut back, no loss for the small floors asked for).
    double minimiseAbove(Inks &inks, const bool free[4], const Inks &floor)
    {
        Above above(*this, floor);
        Inks raised;
        double floorTotal = 0;
        for (int i = 0; i < 4; ++i) {
            raised[i] = std::max(0.0, inks[i] - floor[i]);
            floorTotal += floor[i];
        }
        const double reached = MinimiseWithinLimits(above, raised, free, limit_ - floorTotal);
        for (int i = 0; i < 4; ++i)
            inks[i] = std::min(100.0, raised[i] + floor[i]);
        return reached;
    }

    // The solver asks for at most four points at a time.
    void evaluate(const Inks *points, Residual *residuals, int count) override
    {
        LabColour labs[kMaxCandidates];
        labsOf(points, labs, count);
        for (int j = 0; j < count; ++j)
            residuals[j] = DeltaE2000Terms(target_, labs[j]);
    }

    // The answer for a whole-percent mix: what it prints as, and how far
    // from the code by the library's own CIEDE2000.
    PrintedInks answer(const WholeMix &mix)
    {
        const Inks inks = {double(mix[0]), double(mix[1]), double(mix[2]), double(mix[3])};
        LabColour lab;
        labsOf(&inks, &lab, 1);
        Rgb8 code;
        codesOf(&inks, &code, 1);
        PrintedInks result;
        result.inks = {static_cast<std::uint8_t>(mix[0]), static_cast<std::uint8_t>(mix[1]),
                       static_cast<std::uint8_t>(mix[2]), static_cast<std::uint8_t>(mix[3])};
        result.printed = code;
        result.deltaE = DeltaE2000(target_, lab);
        result.printable = result.deltaE <= kPrintableDeltaE;
        return result;
    }

  private:
    static constexpr int kMaxCandidates = 64;

    // The residual of the inks above their floors.
    class Above : public ResidualFunction
    {
      public:
        Above(ResidualFunction &inner, const Inks &floor) : inner_(inner), floor_(floor) {}
        void evaluate(const Inks *points, Residual *residuals, int count) override
        {
            Inks raised[4];
            for (int j = 0; j < count; ++j)
                for (int i = 0; i < 4; ++i)
                    raised[j][i] = points[j][i] + floor_[i];
            inner_.evaluate(raised, residuals, count);
        }

      private:
        ResidualFunction &inner_;
        Inks floor_;
    };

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

PrintedInks print_internal::SearchInks(const PrintProfile &profile, double limit,
                                       const LabColour &target, const double start[4], InkRule rule)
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
    // A table from colours to inks made coarsely (or with its own black
    // generation) may start the search where it settles short of a colour
    // the inks print: a mix of the grid that already prints nearer is the
    // other way in. Beyond the gamut none is near, so the table's start,
    // which keeps the hue, stays the only one there.
    double gridMix[4];
    LabColour gridColour;
    if (reached > kReached &&
        profile.nearestGridMix(target, limit, kGridReach, gridMix, &gridColour) <= kGridReach &&
        DeltaE2000(target, gridColour) < reached) {
        Inks fromGrid = {gridMix[0], gridMix[1], gridMix[2], gridMix[3]};
        const double fromGridReached = search.minimise(fromGrid, all);
        if (fromGridReached < reached) {
            inks = fromGrid;
            reached = fromGridReached;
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
    WholePercentSearch whole(profile, limit, target);
    const bool none[4] = {false, false, false, false};
    // The neighbourhood settles where no mix within 2 points prints nearer;
    // along the colour's line of solutions (black traded for the others) a
    // mix a few points off often does.
    MixFound nearest = whole.alongValley(whole.nearestAround(inks, none));
    const auto consider = [&](const MixFound &found) {
        if (found.deltaE < nearest.deltaE)
            nearest = found;
    };
    // For a grey, black alone lies along the colour's line of solutions, often
    // farther from the search's own solution than any neighbourhood reaches,
    // and often nearer the code: both rules look there.
    const WholeMix first = nearest.mix;
    if (std::hypot(target.a, target.b) <= kNeutralChroma && first[0] + first[1] + first[2] > 0) {
        const double k = first[3] + (first[0] + first[1] + first[2]) / 3.0;
        Inks black = {0, 0, 0, std::min({k, 100.0, limit})};
        const bool onlyBlack[4] = {false, false, false, true};
        search.minimise(black, onlyBlack);
        const bool noColour[4] = {true, true, true, false};
        consider(whole.nearestAround(black, noColour));
    }
    if (rule == InkRule::Nearest)
        return search.answer(whole.nearestOfAll(nearest, none).mix);

    // The clean recipe: the mixes near the nearest are known by now; mixes
    // with fewer inks lie farther off, along the colour's line of solutions,
    // so those are searched for too: the mix with each choice of its small
    // inks left out (black alone for a grey was looked at above).
    const auto toleranceFor = [](double nearestDeltaE) {
        const double tolerance = nearestDeltaE + kCleanRecipeDeltaE - kRankingSlack;
        // A code that prints stays printable.
        return nearestDeltaE <= kPrintableDeltaE
                   ? std::min(tolerance, kPrintableDeltaE - kRankingSlack)
                   : tolerance;
    };
    int small[4], smallCount = 0;
    for (int i = 0; i < 4; ++i)
        if (first[i] >= 1 && first[i] <= kSmallInk)
            small[smallCount++] = i;
    int subsets[15], subsetCount = 0;
    for (int subset = 1; subset < 1 << smallCount; ++subset)
        subsets[subsetCount++] = subset;
    std::stable_sort(subsets, subsets + subsetCount, [](int a, int b) {
        return __builtin_popcount(a) > __builtin_popcount(b); // the fewest inks first
    });
    const int firstInks = (first[0] > 0) + (first[1] > 0) + (first[2] > 0) + (first[3] > 0);
    for (int s = 0; s < subsetCount; ++s) {
        const int subset = subsets[s];
        if (firstInks - __builtin_popcount(subset) >=
            whole.fewestCleanInks(toleranceFor(nearest.deltaE)))
            continue;
        Inks point;
        bool zero[4], free[4], anyFree = false;
        for (int i = 0; i < 4; ++i) {
            point[i] = first[i];
            zero[i] = first[i] == 0;
        }
        for (int j = 0; j < smallCount; ++j)
            if (subset >> j & 1) {
                point[small[j]] = 0;
                zero[small[j]] = true;
            }
        for (int i = 0; i < 4; ++i)
            anyFree |= free[i] = !zero[i];
        if (anyFree && search.minimise(point, free) > toleranceFor(nearest.deltaE) + kRankingSlack)
            continue; // even the best mix of these inks is too far
        consider(whole.nearestAround(point, zero));
    }
    MixFound recipe = whole.cleanRecipe(nearest, toleranceFor(nearest.deltaE));
    if (IsClean(recipe.mix))
        return search.answer(recipe.mix);

    // A stray dot that cannot go may grow instead: each choice of the stray
    // inks kept at 3 % or more (the others left out), the remaining inks
    // moved to make up for them; for a grey, C, M and Y all at 3 % or more.
    // Rarely needed, so looked at only when nothing cleaner was found.
    int stray[4], strayCount = 0;
    for (int i = 0; i < 4; ++i)
        if (first[i] >= 1 && first[i] < kCleanDot)
            stray[strayCount++] = i;
    const bool grey = std::hypot(target.a, target.b) <= kNeutralChroma;
    const int greyChoice = 1 << strayCount; // one more choice past the subsets
    for (int raised = 1; raised <= greyChoice; ++raised) {
        if (raised == greyChoice && !grey)
            break;
        Inks point, floor = {};
        bool zero[4], free[4];
        for (int i = 0; i < 4; ++i) {
            point[i] = first[i];
            zero[i] = false;
            free[i] = true;
        }
        for (int j = 0; j < strayCount; ++j) {
            const bool up = raised == greyChoice || (raised >> j & 1);
            floor[stray[j]] = up ? kCleanDot : 0;
            zero[stray[j]] = !up;
            free[stray[j]] = up;
            point[stray[j]] = up ? kCleanDot : 0;
        }
        if (raised == greyChoice)
            for (int i = 0; i < 3; ++i)
                floor[i] = kCleanDot;
        if (search.minimiseAbove(point, free, floor) > toleranceFor(nearest.deltaE) + kRankingSlack)
            continue;
        consider(whole.nearestAround(point, zero));
    }
    recipe = whole.cleanRecipe(nearest, toleranceFor(nearest.deltaE));
    return search.answer(recipe.mix);
}
