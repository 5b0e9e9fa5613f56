// The clean recipe: the candidates that may print within the tolerance,
// fewest inks first, worked out while the model cannot rule them out.
#include "clean_recipe.h"

#include <algorithm>

using namespace print_internal;

namespace {

// A clean recipe is looked for by the model too, and the model may be this
// far off where it was not checked.
constexpr float kCleanMargin = 0.15f;

} // namespace

int print_internal::FewestCleanInks(const std::vector<Candidate> &candidates, double tolerance)
{
    int fewest = 5;
    for (const Candidate &candidate : candidates)
        if (candidate.clean && candidate.inks < fewest && candidate.exact >= 0 &&
            candidate.exact <= tolerance)
            fewest = candidate.inks;
    return fewest;
}

MixFound print_internal::CleanRecipe(std::vector<Candidate> &candidates,
                                     RememberedDifferences &differences, const MixFound &nearest,
                                     double tolerance)
{
    constexpr int kBatch = RememberedDifferences::kBatch;
    std::vector<std::size_t> pool; // the candidates that may do
    pool.reserve(candidates.size());
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        const Candidate &candidate = candidates[c];
        if (candidate.clean &&
            candidate.predicted - std::max(candidate.margin, kCleanMargin) <= tolerance)
            pool.push_back(c);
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
            for (std::size_t c : pool) {
                Candidate &candidate = candidates[c];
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
            differences.deltaEsOf(batch, found, count);
            for (int j = 0; j < count; ++j)
                candidates[batchIndex[j]].exact = found[j];
        }
        if (best.deltaE <= tolerance)
            return best;
    }
    return nearest;
}
