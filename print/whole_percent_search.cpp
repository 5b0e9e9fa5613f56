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

int InkCount(const WholeMix &mix)
{
    return (mix[0] > 0) + (mix[1] > 0) + (mix[2] > 0) + (mix[3] > 0);
}

} // namespace

bool print_internal::IsClean(const WholeMix &mix)
{
    return std::none_of(mix.begin(), mix.end(), [](int ink) { return ink == 1 || ink == 2; });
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

void WholePercentSearch::termsOf(const WholeMix *mixes, Residual *terms, int n)
{
    float in[4 * kBatch];
    double lab[3 * kBatch];
    for (int first = 0; first < n; first += kBatch) {
        const int count = std::min(kBatch, n - first);
        for (int j = 0; j < 4 * count; ++j)
            in[j] = static_cast<float>(mixes[first + j / 4][j % 4]);
        cmsDoTransform(profile_.toLab(), in, lab, static_cast<cmsUInt32Number>(count));
        for (int j = 0; j < count; ++j) {
            terms[first + j] =
                DeltaE2000Terms(target_, {lab[3 * j], lab[3 * j + 1], lab[3 * j + 2]});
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

MixFound WholePercentSearch::nearestAround(const Inks &point, const bool zero[4])
{
    WholeMix centre;
    for (int i = 0; i < 4; ++i)
        centre[i] = zero[i] ? 0 : std::clamp(static_cast<int>(std::lround(point[i])), 0, 100);
    while (!allowed(centre)) // rounding up may pass the limit
        --*std::max_element(centre.begin(), centre.end());

    MixFound best{centre, 1e300};
    for (int move = 0; move < 6; ++move) {
        // The model: the terms at the centre, and their slope and bend along
        // each ink from the mixes one point either way (central differences).
        int free[4], freeCount = 0;
        WholeMix probes[9];
        int probeCount = 0;
        probes[probeCount++] = centre;
        int plus[4] = {-1, -1, -1, -1}, minus[4] = {-1, -1, -1, -1};
        for (int i = 0; i < 4; ++i) {
            if (zero[i])
                continue;
            free[freeCount++] = i;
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
        }
        Residual terms[9];
        termsOf(probes, terms, probeCount);
        Residual slope[4] = {}, bend[4] = {};
        for (int i = 0; i < 4; ++i)
            for (int t = 0; t < 3; ++t) {
                const double at = terms[0][t];
                if (plus[i] >= 0 && minus[i] >= 0) {
                    slope[i][t] = (terms[plus[i]][t] - terms[minus[i]][t]) / 2;
                    bend[i][t] = terms[plus[i]][t] + terms[minus[i]][t] - 2 * at;
                } else if (plus[i] >= 0) {
                    slope[i][t] = terms[plus[i]][t] - at;
                } else if (minus[i] >= 0) {
                    slope[i][t] = at - terms[minus[i]][t];
                }
            }

        // Every mix of the neighbourhood within the limit, and its predicted
        // difference.
        const std::size_t first = candidates_.size();
        int total = 1;
        for (int f = 0; f < freeCount; ++f)
            total *= 2 * kReach + 1;
        for (int index = 0; index < total; ++index) {
            WholeMix mix = centre;
            Residual predicted = terms[0];
            bool inside = true;
            for (int f = 0, rest = index; f < freeCount; ++f, rest /= 2 * kReach + 1) {
                const int i = free[f];
                const int d = rest % (2 * kReach + 1) - kReach;
                mix[i] += d;
                inside &= mix[i] >= 0 && mix[i] <= 100;
                for (int t = 0; t < 3; ++t)
                    predicted[t] += slope[i][t] * d + 0.5 * bend[i][t] * d * d;
            }
            if (inside && allowed(mix))
                candidates_.push_back({mix, static_cast<float>(Length(predicted)), 0.f});
        }

        // Work out the mixes that may be nearer than the nearest known, with
        // the model's error seen so far as the allowance, until none is left.
        double error = 0;
        WholeMix batch[kBatch];
        double found[kBatch];
        for (;;) {
            double nearest = 1e300;
            for (std::size_t c = first; c < candidates_.size(); ++c) {
                const double exact = known(candidates_[c].mix);
                if (exact < 0)
                    continue;
                error = std::max(error, std::abs(exact - candidates_[c].predicted));
                if (exact < nearest) {
                    nearest = exact;
                    best = {candidates_[c].mix, exact};
                }
            }
            const double allowance = 1.5 * error + 0.03;
            int count = 0;
            for (std::size_t c = first; c < candidates_.size() && count < kBatch; ++c)
                if (candidates_[c].predicted - allowance <= nearest &&
                    known(candidates_[c].mix) < 0)
                    batch[count++] = candidates_[c].mix;
            if (count == 0) {
                for (std::size_t c = first; c < candidates_.size(); ++c)
                    candidates_[c].margin = static_cast<float>(allowance);
                break;
            }
            deltaEsOf(batch, found, count);
        }

        // On the edge, the nearest may have a nearer neighbour outside.
        bool edge = false;
        for (int f = 0; f < freeCount; ++f) {
            const int i = free[f];
            const int d = best.mix[i] - centre[i];
            edge |= (d == kReach && best.mix[i] < 100) || (d == -kReach && best.mix[i] > 0);
        }
        if (!edge || best.mix == centre)
            break;
        centre = best.mix;
    }
    return best;
}

int WholePercentSearch::fewestCleanInks(double tolerance) const
{
    int fewest = 5;
    for (const Candidate &candidate : candidates_) {
        if (!IsClean(candidate.mix) || InkCount(candidate.mix) >= fewest)
            continue;
        const double exact = known(candidate.mix);
        if (exact >= 0 && exact <= tolerance)
            fewest = InkCount(candidate.mix);
    }
    return fewest;
}

MixFound WholePercentSearch::cleanRecipe(const MixFound &nearest, double tolerance)
{
    WholeMix batch[kBatch];
    double found[kBatch];
    for (int inks = 0; inks <= 4; ++inks) {
        MixFound best{nearest.mix, 1e300};
        for (;;) {
            // Within the tolerance and nearer than the best of these so far.
            const double bound = std::min(tolerance, best.deltaE);
            int count = 0;
            for (const Candidate &candidate : candidates_) {
                if (InkCount(candidate.mix) != inks || !IsClean(candidate.mix) ||
                    candidate.predicted - candidate.margin > bound)
                    continue;
                const double exact = known(candidate.mix);
                if (exact < 0) {
                    if (count < kBatch &&
                        std::find(batch, batch + count, candidate.mix) == batch + count)
                        batch[count++] = candidate.mix;
                } else if (exact <= bound && exact < best.deltaE) {
                    best = {candidate.mix, exact};
                }
            }
            if (count == 0)
                break;
            deltaEsOf(batch, found, count);
        }
        if (best.deltaE <= tolerance)
            return best;
    }
    return nearest;
}
