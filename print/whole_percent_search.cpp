// Whole-percent mixes around a point: a model of the difference over the
// neighbourhood picks which mixes to work out through the transform, and
// whatever the model may have missed, by how far it was seen to be off, is
// worked out too.
#include "whole_percent_search.h"

#include "ciede2000.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace print_internal;

namespace {

constexpr int kReach = 2; // points each way of each ink

// How far off the model may be before any mix has shown it.
constexpr double kFirstAllowance = 0.05;

// A clean recipe is looked for by the model too, and the model may be this
// far off where it was not checked.
constexpr float kCleanMargin = 0.15f;

// How often the neighbourhood may move to its nearest mix.
constexpr int kMoves = 8;

// The line of solutions is followed up to this many points of black down
// from the nearest, this many times.
constexpr int kValleyReach = 6;
constexpr int kValleyRounds = 3;

// The transform takes at most this many mixes a call.
constexpr int kBatch = 64;

// The differences worked out for the code in hand, so that a mix seen by two
// neighbourhoods costs one transform. One table a thread, emptied for the
// next code by a new stamp.
struct Remembered
{
    static constexpr int kSize = 4096;
    std::uint32_t key[kSize] = {};
    std::uint32_t stamp[kSize] = {};
    double deltaE[kSize] = {};
    std::uint32_t current = 0;
};
thread_local Remembered remembered;

std::uint32_t KeyOf(const WholeMix &mix)
{
    return static_cast<std::uint32_t>(mix[0] | mix[1] << 8 | mix[2] << 16 | mix[3] << 24);
}

std::uint32_t SlotOf(std::uint32_t key)
{
    return (key * 2654435761u) >> 20; // 12 bits: Remembered::kSize
}

double Length(const Residual &terms)
{
    return std::sqrt(terms[0] * terms[0] + terms[1] * terms[1] + terms[2] * terms[2]);
}

bool CleanMix(const WholeMix &mix)
{
    const auto stray = [](int ink) { return static_cast<unsigned>(ink - 1) < 2u; };
    return !(stray(mix[0]) | stray(mix[1]) | stray(mix[2]) | stray(mix[3]));
}

int InkCount(const WholeMix &mix)
{
    return (mix[0] > 0) + (mix[1] > 0) + (mix[2] > 0) + (mix[3] > 0);
}

} // namespace

bool print_internal::IsClean(const WholeMix &mix)
{
    return CleanMix(mix);
}

WholePercentSearch::WholePercentSearch(const PrintProfile &profile, double limit,
                                       const LabColour &target)
    : profile_(profile), limit_(limit), target_(target)
{
    if (++remembered.current == 0) { // wrapped: old stamps could match again
        std::fill(std::begin(remembered.stamp), std::end(remembered.stamp), 0);
        remembered.current = 1;
    }
    candidates_.reserve(1024);
    pool_.reserve(1024);
}

double WholePercentSearch::known(const WholeMix &mix) const
{
    const std::uint32_t key = KeyOf(mix);
    for (std::uint32_t slot = SlotOf(key), tries = 0; tries < 16;
         ++tries, slot = (slot + 1) % Remembered::kSize) {
        if (remembered.stamp[slot] != remembered.current)
            return -1;
        if (remembered.key[slot] == key)
            return remembered.deltaE[slot];
    }
    return -1;
}

void WholePercentSearch::remember(const WholeMix &mix, double deltaE)
{
    const std::uint32_t key = KeyOf(mix);
    for (std::uint32_t slot = SlotOf(key), tries = 0; tries < 16;
         ++tries, slot = (slot + 1) % Remembered::kSize) {
        if (remembered.stamp[slot] != remembered.current || remembered.key[slot] == key) {
            remembered.stamp[slot] = remembered.current;
            remembered.key[slot] = key;
            remembered.deltaE[slot] = deltaE;
            return;
        }
    }
}

bool WholePercentSearch::allowed(const WholeMix &mix) const
{
    return mix[0] + mix[1] + mix[2] + mix[3] <= limit_ + 1e-9;
}

void WholePercentSearch::termsOf(const WholeMix *mixes, Residual *terms, int n, LabColour *labs)
{
    float in[4 * kBatch];
    double lab[3 * kBatch];
    for (int first = 0; first < n; first += kBatch) {
        const int count = std::min(kBatch, n - first);
        for (int j = 0; j < 4 * count; ++j)
            in[j] = static_cast<float>(mixes[first + j / 4][j % 4]);
        cmsDoTransform(profile_.toLab(), in, lab, static_cast<cmsUInt32Number>(count));
        for (int j = 0; j < count; ++j) {
            const LabColour colour = {lab[3 * j], lab[3 * j + 1], lab[3 * j + 2]};
            if (labs)
                labs[first + j] = colour;
            terms[first + j] = DeltaE2000Terms(target_, colour);
            remember(mixes[first + j], Length(terms[first + j]));
        }
    }
}

void WholePercentSearch::deltaEsOf(const WholeMix *mixes, double *deltaEs, int n)
{
    WholeMix missing[kBatch] = {};
    int where[kBatch];
    Residual terms[kBatch];
    int count = 0;
    const auto flush = [&] {
        termsOf(missing, terms, count);
        for (int j = 0; j < count; ++j)
            deltaEs[where[j]] = Length(terms[j]);
        count = 0;
    };
    for (int i = 0; i < n; ++i) {
        deltaEs[i] = known(mixes[i]);
        if (deltaEs[i] >= 0)
            continue;
        missing[count] = mixes[i];
        where[count++] = i;
        if (count == kBatch)
            flush();
    }
    flush();
}

void WholePercentSearch::buildModel(const WholeMix &centre, const bool zero[4])
{
    Model &model = model_;
    model.centre = centre;
    WholeMix probes[15];
    int probeCount = 0;
    probes[probeCount++] = centre;
    int plus[4] = {-1, -1, -1, -1}, minus[4] = {-1, -1, -1, -1}, side[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (zero[i])
            continue;
        if (centre[i] < 100) {
            plus[i] = probeCount;
            probes[probeCount] = centre;
            ++probes[probeCount++][i];
        }
        if (centre[i] > 0) {
            minus[i] = probeCount;
            probes[probeCount] = centre;
            --probes[probeCount++][i];
        }
        side[i] = plus[i] >= 0 ? 1 : minus[i] >= 0 ? -1 : 0;
    }
    int pair[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            pair[i][j] = -1;
            if (side[i] == 0 || side[j] == 0)
                continue;
            pair[i][j] = probeCount;
            probes[probeCount] = centre;
            probes[probeCount][i] += side[i];
            probes[probeCount++][j] += side[j];
        }
    Residual terms[15];
    LabColour labs[15];
    termsOf(probes, terms, probeCount, labs);
    // The printed colour's slopes, for the line of solutions (alongValley).
    model.lab = labs[0];
    for (int i = 0; i < 4; ++i) {
        const int up = plus[i] >= 0 ? plus[i] : 0, down = minus[i] >= 0 ? minus[i] : 0;
        const int step = (plus[i] >= 0) + (minus[i] >= 0);
        const double scale = step == 0 ? 0.0 : 1.0 / step;
        model.labSlope[0][i] = (labs[up].L - labs[down].L) * scale;
        model.labSlope[1][i] = (labs[up].a - labs[down].a) * scale;
        model.labSlope[2][i] = (labs[up].b - labs[down].b) * scale;
    }
    const auto at = [&](int i, int s) { return terms[s > 0 ? plus[i] : minus[i]]; };
    model.terms = terms[0];
    Residual slope[4] = {}, bend[4] = {};
    for (int i = 0; i < 4; ++i)
        for (int t = 0; t < 3; ++t) {
            if (plus[i] >= 0 && minus[i] >= 0) {
                slope[i][t] = (terms[plus[i]][t] - terms[minus[i]][t]) / 2;
                bend[i][t] = terms[plus[i]][t] + terms[minus[i]][t] - 2 * terms[0][t];
            } else if (side[i] != 0) {
                slope[i][t] = (at(i, side[i])[t] - terms[0][t]) * side[i];
            }
        }
    for (int i = 0; i < 4; ++i) {
        for (int d = -kModelReach; d <= kModelReach; ++d)
            for (int t = 0; t < 3; ++t)
                model.part[i][d + kModelReach][t] = slope[i][t] * d + 0.5 * bend[i][t] * d * d;
        for (int j = 0; j < 4; ++j)
            model.cross[i][j] = {};
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (pair[i][j] >= 0)
                for (int t = 0; t < 3; ++t)
                    model.cross[i][j][t] = (terms[pair[i][j]][t] - at(i, side[i])[t] -
                                            at(j, side[j])[t] + terms[0][t]) *
                                           side[i] * side[j];

    // Along the colour's line of solutions (more black, less of the others)
    // the difference hardly changes and the profile's table bends most:
    // mixes along it show how far off the model is there.
    WholeMix along[2 * kReach];
    int count = 0;
    for (int j = -kReach; j <= kReach; ++j) {
        WholeMix mix = centre;
        bool inside = true;
        for (int i = 0; i < 4; ++i) {
            if (!zero[i])
                mix[i] += i == 3 ? j : -j;
            inside &= mix[i] >= 0 && mix[i] <= 100;
        }
        if (j != 0 && inside && mix != centre)
            along[count++] = mix;
    }
    double exact[2 * kReach];
    deltaEsOf(along, exact, count);
    model.error = 0;
    for (int a = 0; a < count; ++a)
        model.error = std::max(model.error, std::abs(exact[a] - predict(along[a])));
}

double WholePercentSearch::predict(const WholeMix &mix) const
{
    int d[4];
    for (int i = 0; i < 4; ++i)
        d[i] = mix[i] - model_.centre[i];
    Residual p = model_.terms;
    for (int i = 0; i < 4; ++i)
        for (int t = 0; t < 3; ++t) {
            p[t] += model_.part[i][d[i] + kModelReach][t];
            for (int j = i + 1; j < 4; ++j)
                p[t] += model_.cross[i][j][t] * d[i] * d[j];
        }
    return Length(p);
}

void WholePercentSearch::listAround(const WholeMix &centre, const bool zero[4], double reach)
{
    // Summed ink by ink, the model's sums of the outer inks shared.
    int low[4], high[4], shift[4];
    for (int i = 0; i < 4; ++i) {
        shift[i] = centre[i] - model_.centre[i] + kModelReach;
        low[i] = zero[i] ? 0 : std::max(-kReach, -centre[i]);
        high[i] = zero[i] ? 0 : std::min(kReach, 100 - centre[i]);
    }
    const Model &m = model_;
    const double reach2 = reach * reach;
    const int total0 = centre[0] + centre[1] + centre[2] + centre[3];
    Residual sum[4];
    int d[4], o[4]; // from the centre, from the model's centre
    for (d[0] = low[0]; d[0] <= high[0]; ++d[0]) {
        o[0] = d[0] + shift[0] - kModelReach;
        for (int t = 0; t < 3; ++t)
            sum[0][t] = m.terms[t] + m.part[0][d[0] + shift[0]][t];
        for (d[1] = low[1]; d[1] <= high[1]; ++d[1]) {
            o[1] = d[1] + shift[1] - kModelReach;
            for (int t = 0; t < 3; ++t)
                sum[1][t] =
                    sum[0][t] + m.part[1][d[1] + shift[1]][t] + m.cross[0][1][t] * o[0] * o[1];
            for (d[2] = low[2]; d[2] <= high[2]; ++d[2]) {
                o[2] = d[2] + shift[2] - kModelReach;
                for (int t = 0; t < 3; ++t)
                    sum[2][t] = sum[1][t] + m.part[2][d[2] + shift[2]][t] +
                                (m.cross[0][2][t] * o[0] + m.cross[1][2][t] * o[1]) * o[2];
                for (d[3] = low[3]; d[3] <= high[3]; ++d[3]) {
                    if (total0 + d[0] + d[1] + d[2] + d[3] > limit_ + 1e-9)
                        break;
                    o[3] = d[3] + shift[3] - kModelReach;
                    Residual &p = sum[3];
                    for (int t = 0; t < 3; ++t)
                        p[t] = sum[2][t] + m.part[3][d[3] + shift[3]][t] +
                               (m.cross[0][3][t] * o[0] + m.cross[1][3][t] * o[1] +
                                m.cross[2][3][t] * o[2]) *
                                   o[3];
                    const double length2 = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
                    if (length2 > reach2)
                        continue;
                    const WholeMix mix = {centre[0] + d[0], centre[1] + d[1], centre[2] + d[2],
                                          centre[3] + d[3]};
                    // Worked out or not, from memory when it is asked for.
                    candidates_.push_back({mix, static_cast<float>(std::sqrt(length2)), 0.f, -1,
                                           static_cast<std::uint8_t>(InkCount(mix)),
                                           CleanMix(mix)});
                }
            }
        }
    }
}

MixFound WholePercentSearch::nearestAround(const Inks &point, const bool zero[4])
{
    WholeMix centre;
    for (int i = 0; i < 4; ++i)
        centre[i] = zero[i] ? 0 : std::clamp(static_cast<int>(std::lround(point[i])), 0, 100);
    while (!allowed(centre)) // rounding up may pass the limit
        --*std::max_element(centre.begin(), centre.end());

    buildModel(centre, zero);
    double error = model_.error;
    // From memory, unless the table of those was too full to keep it.
    MixFound best{centre, 0};
    deltaEsOf(&centre, &best.deltaE, 1);
    for (int move = 0; move < kMoves; ++move) {
        // The model holds a few points from where it was made.
        for (int i = 0; i < 4; ++i)
            if (std::abs(centre[i] - model_.centre[i]) > kModelReach - kReach) {
                buildModel(centre, zero);
                error = model_.error;
                break;
            }
        // Work out the mixes of the neighbourhood that may be nearer than the
        // nearest known, with the model's error seen so far as the
        // allowance, until none is left. Those predicted farther than
        // `reach` can neither be that nor within a clean recipe's tolerance
        // of it, unless the model proves worse than that allows: then they
        // are listed again.
        const std::size_t first = candidates_.size();
        double allowance = 1.5 * error + kFirstAllowance, reach = -1;
        WholeMix batch[kBatch];
        std::size_t batchIndex[kBatch];
        double found[kBatch];
        for (;;) {
            if (best.deltaE + kCleanRecipeDeltaE + allowance > reach) {
                reach = best.deltaE + kCleanRecipeDeltaE + 2 * allowance + 0.2;
                candidates_.resize(first);
                listAround(centre, zero, reach);
            }
            int count = 0;
            for (std::size_t c = first; c < candidates_.size() && count < kBatch; ++c) {
                const Candidate &candidate = candidates_[c];
                if (candidate.exact >= 0 && candidate.exact < best.deltaE)
                    best = {candidate.mix, candidate.exact};
                if (candidate.exact < 0 && candidate.predicted - allowance <= best.deltaE) {
                    batchIndex[count] = c;
                    batch[count++] = candidate.mix;
                }
            }
            if (count == 0)
                break;
            deltaEsOf(batch, found, count);
            for (int j = 0; j < count; ++j) {
                Candidate &candidate = candidates_[batchIndex[j]];
                candidate.exact = found[j];
                error = std::max(error, std::abs(found[j] - candidate.predicted));
                if (found[j] < best.deltaE)
                    best = {candidate.mix, found[j]};
            }
            allowance = 1.5 * error + kFirstAllowance;
        }
        for (std::size_t c = first; c < candidates_.size(); ++c)
            candidates_[c].margin = static_cast<float>(allowance);
        // The nearest is to have no nearer mix around itself either.
        if (best.mix == centre)
            break;
        centre = best.mix;
    }
    return best;
}

MixFound WholePercentSearch::alongValley(MixFound nearest)
{
    const bool none[4] = {false, false, false, false};
    for (int round = 0; round < kValleyRounds; ++round) {
        // The line's direction: the change of the inks that leaves the
        // printed colour as it is, to first order: the null vector of the
        // colour's slopes (L, a, b; the difference's terms would not do, for
        // a grey code the hue term is always 0), by cofactors. For a code
        // the nearest prints, the slopes the neighbourhood's model measured
        // at its centre (a few points off at most); beyond the gamut, where
        // the line is only roughly one, measured at the nearest itself.
        const bool printed = nearest.deltaE <= kPrintableDeltaE;
        double slope[3][4];
        LabColour here = model_.lab; // the nearest's colour
        if (printed) {
            for (int t = 0; t < 3; ++t)
                for (int i = 0; i < 4; ++i)
                    slope[t][i] = model_.labSlope[t][i];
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
            labsOf(probes, lab, 9);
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
            int c[3], n = 0;
            for (int j = 0; j < 4; ++j)
                if (j != i)
                    c[n++] = j;
            const double minor =
                slope[0][c[0]] *
                    (slope[1][c[1]] * slope[2][c[2]] - slope[1][c[2]] * slope[2][c[1]]) -
                slope[0][c[1]] *
                    (slope[1][c[0]] * slope[2][c[2]] - slope[1][c[2]] * slope[2][c[0]]) +
                slope[0][c[2]] *
                    (slope[1][c[0]] * slope[2][c[1]] - slope[1][c[1]] * slope[2][c[0]]);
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
            if (-dk <= kReach && widest * -dk < kReach - 0.5)
                continue; // every rounding within the neighbourhood
            Inks &point = onLine[lines++];
            for (int i = 0; i < 3; ++i)
                point[i] = std::clamp(nearest.mix[i] + line[i] * dk, 0.0, 100.0);
            point[3] = nearest.mix[3] + dk;
        }
        LabColour onLineLab[kValleyReach];
        labsOf(onLine, onLineLab, lines);
        const LabColour aim = printed ? target_ : here;
        // The inverse of C, M and Y's slopes, by cofactors.
        double inverse[3][3] = {};
        const double det = slope[0][0] * (slope[1][1] * slope[2][2] - slope[1][2] * slope[2][1]) -
                           slope[0][1] * (slope[1][0] * slope[2][2] - slope[1][2] * slope[2][0]) +
                           slope[0][2] * (slope[1][0] * slope[2][1] - slope[1][1] * slope[2][0]);
        if (std::abs(det) > 1e-9)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3,
                              c2 = (r + 2) % 3;
                    inverse[r][c] =
                        (slope[r1][c1] * slope[r2][c2] - slope[r1][c2] * slope[r2][c1]) / det;
                }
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
                if (far <= kReach || !allowed(mix))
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
        deltaEsOf(batch, found, count);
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
        const MixFound settled = nearestAround(point, none);
        if (settled.deltaE < nearest.deltaE)
            nearest = settled;
    }
    return nearest;
}

void WholePercentSearch::labsOf(const Inks *mixes, LabColour *labs, int n)
{
    float in[4 * 9] = {};
    double out[3 * 9];
    for (int j = 0; j < 4 * n; ++j)
        in[j] = static_cast<float>(mixes[j / 4][j % 4]);
    cmsDoTransform(profile_.toLab(), in, out, static_cast<cmsUInt32Number>(n));
    for (int j = 0; j < n; ++j)
        labs[j] = {out[3 * j], out[3 * j + 1], out[3 * j + 2]};
}

MixFound WholePercentSearch::nearestOfAll(MixFound best, const bool zero[4])
{
    std::vector<WholeMix> &box = box_;
    std::vector<double> &found = boxDeltaEs_;
    for (int move = 0; move < 4 * kMoves; ++move) {
        box.clear();
        int low[4], high[4];
        for (int i = 0; i < 4; ++i) {
            low[i] = zero[i] ? 0 : std::max(0, best.mix[i] - kReach);
            high[i] = zero[i] ? 0 : std::min(100, best.mix[i] + kReach);
        }
        WholeMix mix;
        for (mix[0] = low[0]; mix[0] <= high[0]; ++mix[0])
            for (mix[1] = low[1]; mix[1] <= high[1]; ++mix[1])
                for (mix[2] = low[2]; mix[2] <= high[2]; ++mix[2])
                    for (mix[3] = low[3]; mix[3] <= high[3]; ++mix[3])
                        if (allowed(mix))
                            box.push_back(mix);
        found.resize(box.size());
        deltaEsOf(box.data(), found.data(), static_cast<int>(box.size()));
        const MixFound before = best;
        for (std::size_t j = 0; j < box.size(); ++j)
            if (found[j] < best.deltaE)
                best = {box[j], found[j]};
        if (best.mix == before.mix)
            break;
    }
    return best;
}

int WholePercentSearch::fewestCleanInks(double tolerance) const
{
    int fewest = 5;
    for (const Candidate &candidate : candidates_)
        if (candidate.clean && candidate.inks < fewest && candidate.exact >= 0 &&
            candidate.exact <= tolerance)
            fewest = candidate.inks;
    return fewest;
}

MixFound WholePercentSearch::cleanRecipe(const MixFound &nearest, double tolerance)
{
    pool_.clear();
    for (std::size_t c = 0; c < candidates_.size(); ++c) {
        const Candidate &candidate = candidates_[c];
        if (candidate.clean &&
            candidate.predicted - std::max(candidate.margin, kCleanMargin) <= tolerance)
            pool_.push_back(c);
    }
    WholeMix batch[kBatch];
    double found[kBatch];
    std::size_t batchIndex[kBatch];
    for (int inks = 0; inks <= 4; ++inks) {
        MixFound best{nearest.mix, 1e300};
        for (;;) {
            // Within the tolerance and nearer than the best of these so far.
            const double bound = std::min(tolerance, best.deltaE);
            int count = 0;
            for (std::size_t c : pool_) {
                Candidate &candidate = candidates_[c];
                if (candidate.inks != inks ||
                    candidate.predicted - std::max(candidate.margin, kCleanMargin) > bound)
                    continue;
                if (candidate.exact < 0) {
                    if (count < kBatch) {
                        batchIndex[count] = c;
                        batch[count++] = candidate.mix;
                    }
                } else if (candidate.exact <= bound && candidate.exact < best.deltaE) {
                    best = {candidate.mix, candidate.exact};
                }
            }
            if (count == 0)
                break;
            deltaEsOf(batch, found, count);
            for (int j = 0; j < count; ++j)
                candidates_[batchIndex[j]].exact = found[j];
        }
        if (best.deltaE <= tolerance)
            return best;
    }
    return nearest;
}
