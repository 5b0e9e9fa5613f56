// The box of every mix around the nearest, worked out whole, moved to its
// nearest mix until that is its centre.
#include "exhaustive_box.h"

#include <algorithm>
#include <vector>

using namespace print_internal;

namespace {

// How often the box may move to its nearest mix.
constexpr int kMoves = 32;

} // namespace

MixFound print_internal::NearestInBox(RememberedDifferences &differences, double limit,
                                      MixFound best, const bool zero[4])
{
    std::vector<WholeMix> box;
    std::vector<double> found;
    for (int move = 0; move < kMoves; ++move) {
        box.clear();
        int low[4], high[4];
        for (int i = 0; i < 4; ++i) {
            low[i] = zero[i] ? 0 : std::max(0, best.mix[i] - kNeighbourhoodReach);
            high[i] = zero[i] ? 0 : std::min(100, best.mix[i] + kNeighbourhoodReach);
        }
        WholeMix mix;
        for (mix[0] = low[0]; mix[0] <= high[0]; ++mix[0])
            for (mix[1] = low[1]; mix[1] <= high[1]; ++mix[1])
                for (mix[2] = low[2]; mix[2] <= high[2]; ++mix[2])
                    for (mix[3] = low[3]; mix[3] <= high[3]; ++mix[3])
                        if (WithinLimit(mix, limit))
                            box.push_back(mix);
        found.resize(box.size());
        differences.deltaEsOf(box.data(), found.data(), static_cast<int>(box.size()));
        const MixFound before = best;
        for (std::size_t j = 0; j < box.size(); ++j)
            if (found[j] < best.deltaE)
                best = {box[j], found[j]};
        if (best.mix == before.mix)
            break;
    }
    return best;
}
