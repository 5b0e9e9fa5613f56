#pragma once

// Inside the print library only: from the continuous search's answer to whole
// percentages. The nearest whole-percent mix around a point, found without
// missing one within 2 points of each ink, and the clean recipe among the
// mixes seen that print almost as near: one search for one code, its steps
// each in a file of its own.
#include "bounded_least_squares.h" // Inks
#include "lab_colour.h"
#include "neighbourhood_descent.h"
#include "print_profile.h"
#include "remembered_differences.h"
#include "whole_mix.h"

namespace print_internal {

class WholePercentSearch
{
  public:
    WholePercentSearch(const PrintProfile &profile, double limit, const LabColour &target);
    WholePercentSearch(const WholePercentSearch &) = delete;
    WholePercentSearch &operator=(const WholePercentSearch &) = delete;

    // The nearest whole-percent mix, within the limit, of those within 2
    // points of each ink of `point` rounded; while the nearest lies on that
    // neighbourhood's edge, the neighbourhood moves there. Inks marked in
    // `zero` stay at 0. Every mix of the neighbourhoods is kept, with its
    // predicted difference, for cleanRecipe() (neighbourhood_descent.h).
    MixFound nearestAround(const Inks &point, const bool zero[4])
    {
        return descent_.nearestAround(point, zero);
    }

    // From `nearest` (just found by nearestAround with no ink held at 0),
    // the mixes up to 6 points along the colour's line of solutions, less
    // black and more of the others: the nearest where one of them prints
    // nearer, followed further while that holds (black_valley_walk.h).
    MixFound alongValley(MixFound nearest);

    // From `best`, the mix that no mix within 2 points of each ink prints
    // nearer than, every one of them worked out (exhaustive_box.h).
    MixFound nearestOfAll(MixFound best, const bool zero[4]);

    // Of the clean mixes kept that print within `tolerance` of the code:
    // those with the fewest inks, and of them the nearest; `nearest` when
    // there is none (clean_recipe.h).
    MixFound cleanRecipe(const MixFound &nearest, double tolerance);

    // The fewest inks of a clean mix known to print within `tolerance`, or 5.
    int fewestCleanInks(double tolerance) const;

  private:
    RememberedDifferences differences_;
    NeighbourhoodDescent descent_;
};

} // namespace print_internal
