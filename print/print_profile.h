#pragma once

// Inside the print library only: one opened ICC output profile and what the
// library makes of it, its transforms and its ink limit. The profile cache
// (profile_cache.h) keeps one for each profile in use.
#include "built_once.h"
#include "lab_colour.h"
#include "rendering.h"

#include <lcms2.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace print_internal {

class PrintProfile
{
  public:
    // Opens a CMYK output profile held in memory and builds its transforms
    // from ink to colour. `name` opens the messages about it ("the print
    // profile for fogra39"); `inkLimit` is its total ink in percent. Throws
    // std::runtime_error with LittleCMS's own reason if the profile cannot be
    // read or used, or with ours if it is no printer's profile of CMYK inks.
    // `rendering` is how every transform puts the press's colours.
    static std::unique_ptr<PrintProfile> fromMemory(std::string name, const void *data,
                                                    std::size_t size, int inkLimit,
                                                    Rendering rendering = Rendering::Relative);
    ~PrintProfile();
    PrintProfile(const PrintProfile &) = delete;
    PrintProfile &operator=(const PrintProfile &) = delete;

    const std::string &name() const { return name_; }
    // Total ink in percent: as given, or for a profile opened with 0, the
    // total its B2A table gives for the deepest black (400 % when it has no
    // table that gives one; then inkLimitAssumed() says so).
    int inkLimit() const { return inkLimit_; }
    bool inkLimitAssumed() const { return inkLimitAssumed_; }
    // The profile's own description (its 'desc' tag), or empty.
    std::string description() const;

    // Made without a cache, so they are shared between threads; relative
    // colorimetric, no black point compensation, floating point throughout.
    cmsHTRANSFORM toXyz() const { return toXyz_; } // ink % (float) to XYZ D50 (float)
    cmsHTRANSFORM toLab() const { return toLab_; } // ink % (float) to Lab D50 (double)

    // The profile's B2A table: Lab D50 (double) to ink % (double), the start
    // of the search for inks. Built on first use; throws std::runtime_error
    // with LittleCMS's reason if the profile has none it can use.
    cmsHTRANSFORM toInks() const;

    // Where the search for inks starts for each of `count` colours (4 inks
    // each into `starts`): the B2A table's inks, or where the profile has
    // none LittleCMS can use, the mix of a grid (every 20 %) within `limit`
    // that prints nearest by the A2B table.
    void startsFor(const LabColour *colours, double *starts, std::size_t count, double limit) const;

    // The mix of the grid (every 20 %) within `limit` that prints nearest
    // `colour` by the A2B table, into `mix` (and its colour into `printed`
    // when given), and its CIELAB distance; only mixes within `reach` in
    // lightness are looked at (0: all), and 1e300 when none is.
    double nearestGridMix(const LabColour &colour, double limit, double reach, double mix[4],
                          LabColour *printed = nullptr) const;

  private:
    PrintProfile(std::string name, cmsHPROFILE profile, int inkLimit, Rendering rendering);
    // A transform from `from` to `to` by the rendering, without a cache (it
    // is shared between threads).
    cmsHTRANSFORM rendered(cmsHPROFILE from, cmsUInt32Number fromFormat, cmsHPROFILE to,
                           cmsUInt32Number toFormat) const;
    void buildFromInks();      // toXyz_ and toLab_, or throws
    int tableInkLimit() const; // from the B2A table, or 0 without one
    void buildGrid() const;

    std::string name_;
    cmsHPROFILE profile_; // kept open for the transforms built later
    int inkLimit_;
    Rendering rendering_;
    cmsHTRANSFORM toXyz_ = nullptr;
    cmsHTRANSFORM toLab_ = nullptr;
    mutable BuiltOnce toInksBuilt_;
    mutable cmsHTRANSFORM toInks_ = nullptr;
    bool inkLimitAssumed_ = false;
    // Whether the search starts from the B2A table, known on first use.
    mutable BuiltOnce startsBuilt_;
    mutable bool startsFromTable_ = false;
    // The grid's mixes and their colours, by lightness, made on first use.
    struct GridPoint
    {
        std::array<float, 4> mix;
        LabColour colour;
    };
    mutable BuiltOnce gridBuilt_;
    mutable std::vector<GridPoint> grid_;
};

} // namespace print_internal
