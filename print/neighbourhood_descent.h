#pragma once

// Inside the print library only: the nearest whole-percent mix around a
// point, found by moving a neighbourhood (the mixes within
// kNeighbourhoodReach of each ink) to its nearest mix until that is its
// centre; a model of the difference picks which mixes to work out, and
// whatever it may have missed, by how far it was seen to be off, is worked
// out too.
#include "bounded_least_squares.h" // Inks
#include "difference_model.h"
#include "remembered_differences.h"
#include "whole_mix.h"

#include <vector>

namespace print_internal {

class NeighbourhoodDescent
{
  public:
    NeighbourhoodDescent(RememberedDifferences &differences, double limit);

    // The nearest whole-percent mix, within the limit, of those within
    // kNeighbourhoodReach of each ink of `point` rounded; while the nearest
    // lies on that neighbourhood's edge, the neighbourhood moves there. Inks
    // marked in `zero` stay at 0. Every mix of the neighbourhoods is kept,
    // with its predicted difference, in candidates().
    MixFound nearestAround(const Inks &point, const bool zero[4]);

    // The model of the last neighbourhood.
    const DifferenceModel &model() const { return model_; }
    // Every mix of every neighbourhood so far.
    std::vector<Candidate> &candidates() { return candidates_; }
    const std::vector<Candidate> &candidates() const { return candidates_; }

    RememberedDifferences &differences() { return differences_; }
    double limit() const { return limit_; }

  private:
    RememberedDifferences &differences_;
    double limit_;
    DifferenceModel model_;
    std::vector<Candidate> candidates_;
};

} // namespace print_internal
