// The descent of the whole-percent search: a neighbourhood's mixes ranked by
// the model, worked out while the model cannot rule them out.
#include "neighbourhood_descent.h"

#include "ink_answer.h" // kCleanRecipeDeltaE

#include <algorithm>
#include <cmath>

using namespace print_internal;

namespace {

// How far off the model may be before any mix has shown it.
constexpr double kFirstAllowance = 0.05;

// How often the neighbourhood may move to its nearest mix.
constexpr int kMoves = 8;

} // namespace

NeighbourhoodDescent::NeighbourhoodDescent(RememberedDifferences &differences, double limit)
    : differences_(differences), limit_(limit)
{
    candidates_.reserve(1024);
}

MixFound NeighbourhoodDescent::nearestAround(const Inks &point, const bool zero[4])
{
    constexpr int kBatch = RememberedDifferences::kBatch;
    WholeMix centre;
    for (int i = 0; i < 4; ++i)
        centre[i] = zero[i] ? 0 : std::clamp(static_cast<int>(std::lround(point[i])), 0, 100);
    while (!WithinLimit(centre, limit_)) // rounding up may pass the limit
        --*std::max_element(centre.begin(), centre.end());

    model_.build(centre, zero, differences_);
    double error = model_.error();
    // From memory, unless the table of those was too full to keep it.
    MixFound best{centre, 0};
    differences_.deltaEsOf(&centre, &best.deltaE, 1);
    for (int move = 0; move < kMoves; ++move) {
        // The model holds a few points from where it was made.
        for (int i = 0; i < 4; ++i)
            if (std::abs(centre[i] - model_.centre()[i]) >
                DifferenceModel::kReach - kNeighbourhoodReach) {
                model_.build(centre, zero, differences_);
                error = model_.error();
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
                model_.listAround(centre, zero, reach, limit_, candidates_);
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
            differences_.deltaEsOf(batch, found, count);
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
