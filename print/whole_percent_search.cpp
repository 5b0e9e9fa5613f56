// The whole-percent search for one code: the neighbourhoods' descent, the
// walk along black's valley, the exhaustive box and the clean recipe, over
// one table of the differences worked out.
#include "whole_percent_search.h"

#include "black_valley_walk.h"
#include "clean_recipe.h"
#include "exhaustive_box.h"

using namespace print_internal;

WholePercentSearch::WholePercentSearch(const PrintProfile &profile, double limit,
                                       const LabColour &target)
    : differences_(profile, target), descent_(differences_, limit)
{
}

MixFound WholePercentSearch::alongValley(MixFound nearest)
{
    return WalkAlongBlacksValley(descent_, nearest);
}

MixFound WholePercentSearch::nearestOfAll(MixFound best, const bool zero[4])
{
    return NearestInBox(differences_, descent_.limit(), best, zero);
}

MixFound WholePercentSearch::cleanRecipe(const MixFound &nearest, double tolerance)
{
    return CleanRecipe(descent_.candidates(), differences_, nearest, tolerance);
}

int WholePercentSearch::fewestCleanInks(double tolerance) const
{
    return FewestCleanInks(descent_.candidates(), tolerance);
}
