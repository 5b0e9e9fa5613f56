// Along black's valley: the line of mixes that print the same colour, from
// the slopes of the printed colour, followed a whole black at a time and put
// back on the colour by one Newton step.
#include "black_valley_walk.h"

#include "ink_answer.h" // kPrintableDeltaE
#include "linear_algebra.h"

#include <algorithm>
#include <cmath>

using namespace print_internal;

namespace {

// The line of solutions is followed up to this many points of black down
// from the nearest, this many times.
constexpr int kValleyReach = 6;
constexpr int kValleyRounds = 3;

// The printed colours of up to 9 mixes.
void LabsOf(const PrintProfile &profile, const Inks *mixes, LabColour *labs, int n)
{
    float in[4 * 9] = {};
    double out[3 * 9];
    for (int j = 0; j < 4 * n; ++j)
        in[j] = static_cast<float>(mixes[j / 4][j % 4]);
    cmsDoTransform(profile.toLab(), in, out, static_cast<cmsUInt32Number>(n));
    for (int j = 0; j < n; ++j)
        labs[j] = {out[3 * j], out[3 * j + 1], out[3 * j + 2]};
}

} // namespace

MixFound print_internal::WalkAlongBlacksValley(NeighbourhoodDescent &descent, MixFound nearest)
{
    RememberedDifferences &differences = descent.differences();
    const bool none[4] = {false, false, false, false};
    for (int round = 0; round < kValleyRounds; ++round) {
        // The line's direction: the change of the inks that leaves the
        // printed colour as it is, to first order: the null vector of the
        // colour's slopes (L, a, b; the difference's terms would not do, for
        // a grey code the hue term is always 0), by cofactors. For a code
        // the nearest prints, the slopes the neighbourhood's model measured
        // at its centre (a few points off at most); beyond the gamut, where
        // the line is only roughly one, measured at the nearest itself.
        const DifferenceModel &model = descent.model();
        const bool printed = nearest.deltaE <= kPrintableDeltaE;
        double slope[3][4];
        LabColour here = model.lab(); // the nearest's colour
        if (printed) {
            for (int t = 0; t < 3; ++t)
                for (int i = 0; i < 4; ++i)
                    slope[t][i] = model.labSlope(t, i);
        } else {
            Inks probes[9];
            probes[0] = {double(nearest.mix[0]), double(nearest.mix[1]), double(nearest.mix[2]),
                         double(nearest.mix[3])};
            for (int i = 0; i < 4; ++i) {
                probes[1 + 2 * i] = probes[2 + 2 * i] = probes[0];
                probes[1 + 2 * i][i] = std::min(100, nearest.mix[i] + 1);
                probes[2 + 2 * i][i] = std::max(0, nearest.mix[i] - 1);
            }
            LabColour lab[9];
            LabsOf(differences.profile(), probes, lab, 9);
            here = lab[0];
            for (int i = 0; i < 4; ++i) {
                const double step = probes[1 + 2 * i][i] - probes[2 + 2 * i][i];
                const LabColour &up = lab[1 + 2 * i], &down = lab[2 + 2 * i];
                slope[0][i] = step > 0 ? (up.L - down.L) / step : 0;
                slope[1][i] = step > 0 ? (up.a - down.a) / step : 0;
                slope[2][i] = step > 0 ? (up.b - down.b) / step : 0;
            }
        }
        double line[4];
        for (int i = 0; i < 4; ++i) {
            double others[3][3]; // the slopes of the other three inks
            for (int t = 0; t < 3; ++t)
                for (int j = 0, n = 0; j < 4; ++j)
                    if (j != i)
                        others[t][n++] = slope[t][j];
            const double minor = Determinant3(others);
            line[i] = i % 2 == 0 ? minor : -minor;
        }
        const double norm = std::hypot(line[0], line[1], line[2]);
        if (!(std::abs(line[3]) > 1e-3 * norm))
            break; // black does not trade for the others here
        for (int i = 0; i < 3; ++i)
            line[i] /= line[3];
        // Each whole black a few points less, C, M and Y on the line and put
        // back on the colour by one Newton step (the line bends), then
        // rounded either way: the rounding the slopes predict nearest for
        // each black is worked out. The colour aimed at is the code's where
        // the nearest prints it, the nearest's own beyond the gamut.
        Inks onLine[kValleyReach];
        int lines = 0;
        const double widest = std::max({std::abs(line[0]), std::abs(line[1]), std::abs(line[2])});
        for (int dk = -1; dk >= -kValleyReach && nearest.mix[3] + dk >= 0; --dk) {
            if (-dk <= kNeighbourhoodReach && widest * -dk < kNeighbourhoodReach - 0.5)
                continue; // every rounding within the neighbourhood
            Inks &point = onLine[lines++];
            for (int i = 0; i < 3; ++i)
                point[i] = std::clamp(nearest.mix[i] + line[i] * dk, 0.0, 100.0);
            point[3] = nearest.mix[3] + dk;
        }
        LabColour onLineLab[kValleyReach];
        LabsOf(differences.profile(), onLine, onLineLab, lines);
        const LabColour aim = printed ? differences.target() : here;
        // The Newton step: the inverse of C, M and Y's slopes (none where
        // they are nearly dependent).
        double cmySlope[3][3];
        for (int t = 0; t < 3; ++t)
            for (int i = 0; i < 3; ++i)
                cmySlope[t][i] = slope[t][i];
        double inverse[3][3] = {};
        Invert3(cmySlope, inverse, 1e-9);
        WholeMix batch[kValleyReach];
        int count = 0;
        for (int a = 0; a < lines; ++a) {
            const Inks &point = onLine[a];
            const double miss[3] = {aim.L - onLineLab[a].L, aim.a - onLineLab[a].a,
                                    aim.b - onLineLab[a].b};
            double corrected[3];
            for (int i = 0; i < 3; ++i)
                corrected[i] = std::clamp(point[i] + std::clamp(inverse[i][0] * miss[0] +
                                                                    inverse[i][1] * miss[1] +
                                                                    inverse[i][2] * miss[2],
                                                                -3.0, 3.0),
                                          0.0, 100.0);
            double bestPredicted = 1e300;
            for (int corner = 0; corner < 8; ++corner) {
                WholeMix mix;
                mix[3] = static_cast<int>(point[3]);
                int far = nearest.mix[3] - mix[3];
                for (int i = 0; i < 3; ++i) {
                    mix[i] = std::min(100, static_cast<int>(std::floor(corrected[i])) +
                                               (corner >> i & 1));
                    far = std::max(far, std::abs(mix[i] - nearest.mix[i]));
                }
                if (far <= kNeighbourhoodReach || !WithinLimit(mix, descent.limit()))
                    continue; // the neighbourhood has seen it
                LabColour predicted = onLineLab[a];
                for (int i = 0; i < 3; ++i) {
                    predicted.L += slope[0][i] * (mix[i] - point[i]);
                    predicted.a += slope[1][i] * (mix[i] - point[i]);
                    predicted.b += slope[2][i] * (mix[i] - point[i]);
                }
                const double dL = predicted.L - aim.L, da = predicted.a - aim.a,
                             db = predicted.b - aim.b;
                const double off = dL * dL + da * da + db * db;
                if (off < bestPredicted) {
                    bestPredicted = off;
                    batch[count] = mix;
                }
            }
            if (bestPredicted < 1e300)
                ++count;
        }
        double found[kValleyReach];
        differences.deltaEsOf(batch, found, count);
        MixFound best = nearest;
        for (int a = 0; a < count; ++a)
            if (found[a] < best.deltaE)
                best = {batch[a], found[a]};
        if (best.mix == nearest.mix)
            break;
        nearest = best;
        if (printed)
            continue; // next along the line; InkRule::Nearest looks around it
        // Beyond the gamut the line is only roughly one: settled again
        // around it, the neighbourhood's way (rarely needed).
        const Inks point = {double(best.mix[0]), double(best.mix[1]), double(best.mix[2]),
                            double(best.mix[3])};
        const MixFound settled = descent.nearestAround(point, none);
        if (settled.deltaE < nearest.deltaE)
            nearest = settled;
    }
    return nearest;
}
