#pragma once

// Inside the print library only: one opened ICC output profile and what the
// library makes of it, its transforms and its ink limit. The profile cache
// (profile_cache.h) keeps one for each profile in use.
#include "built_once.h"

#include <lcms2.h>

#include <cstddef>
#include <memory>
#include <string>

namespace print_internal {

class PrintProfile
{
  public:
    // Opens a CMYK output profile held in memory and builds its transforms
    // from ink to colour. `name` says which profile in messages ("fogra39");
    // `inkLimit` is its total ink in percent. Throws std::runtime_error with
    // LittleCMS's own reason if the profile cannot be read or used.
    static std::unique_ptr<PrintProfile> fromMemory(std::string name, const void *data,
                                                    std::size_t size, int inkLimit);
    ~PrintProfile();
    PrintProfile(const PrintProfile &) = delete;
    PrintProfile &operator=(const PrintProfile &) = delete;

    const std::string &name() const { return name_; }
    int inkLimit() const { return inkLimit_; }

    // Made without a cache, so they are shared between threads; relative
    // colorimetric, no black point compensation, floating point throughout.
    cmsHTRANSFORM toXyz() const { return toXyz_; } // ink % (float) to XYZ D50 (float)
    cmsHTRANSFORM toLab() const { return toLab_; } // ink % (float) to Lab D50 (double)

    // The profile's B2A table: Lab D50 (double) to ink % (double), the start
    // of the search for inks. Built on first use; throws std::runtime_error
    // with LittleCMS's reason if the profile has none it can use.
    cmsHTRANSFORM toInks() const;

  private:
    PrintProfile(std::string name, cmsHPROFILE profile, int inkLimit);
    void buildFromInks(); // toXyz_ and toLab_, or throws

    std::string name_;
    cmsHPROFILE profile_; // kept open for the transforms built later
    int inkLimit_;
    cmsHTRANSFORM toXyz_ = nullptr;
    cmsHTRANSFORM toLab_ = nullptr;
    mutable BuiltOnce toInksBuilt_;
    mutable cmsHTRANSFORM toInks_ = nullptr;
};

} // namespace print_internal
