// One print profile, opened once: its transforms from ink to colour built
// with it, the one back from colour to ink (the B2A table) on first use.
#include "print_profile.h"

#include "lcms_errors.h"

#include <stdexcept>
#include <utility>

using namespace print_internal;

namespace {

// Closes a profile made for building a transform, when the building is done.
struct ClosedAtEnd
{
    cmsHPROFILE profile;
    ~ClosedAtEnd()
    {
        if (profile)
            cmsCloseProfile(profile);
    }
};

cmsHTRANSFORM FromInks(cmsHPROFILE ink, cmsHPROFILE target, cmsUInt32Number format)
{
    // No cache: the transform is shared between threads.
    return cmsCreateTransform(ink, TYPE_CMYK_FLT, target, format, INTENT_RELATIVE_COLORIMETRIC,
                              cmsFLAGS_NOCACHE);
}

std::runtime_error Failure(const std::string &name, const char *what)
{
    return std::runtime_error(WithLcmsReason("the print profile for " + name + " " + what));
}

} // namespace

std::unique_ptr<PrintProfile> PrintProfile::fromMemory(std::string name, const void *data,
                                                       std::size_t size, int inkLimit)
{
    InstallLcmsErrorHandler();
    ClearLcmsError();
    cmsHPROFILE profile = cmsOpenProfileFromMem(data, static_cast<cmsUInt32Number>(size));
    if (!profile)
        throw Failure(name, "could not be read");
    // Owned from here on, so that a failure below closes it.
    std::unique_ptr<PrintProfile> opened(new PrintProfile(std::move(name), profile, inkLimit));
    opened->buildFromInks();
    return opened;
}

PrintProfile::PrintProfile(std::string name, cmsHPROFILE profile, int inkLimit)
    : name_(std::move(name)), profile_(profile), inkLimit_(inkLimit)
{
}

void PrintProfile::buildFromInks()
{
    const ClosedAtEnd xyz{cmsCreateXYZProfile()};
    const ClosedAtEnd lab{cmsCreateLab4Profile(nullptr)}; // D50
    if (xyz.profile && lab.profile) {
        toXyz_ = FromInks(profile_, xyz.profile, TYPE_XYZ_FLT);
        if (toXyz_) // else its reason is the one to tell
            toLab_ = FromInks(profile_, lab.profile, TYPE_Lab_DBL);
    }
    if (!toXyz_ || !toLab_)
        throw Failure(name_, "could not be read");
}

PrintProfile::~PrintProfile()
{
    for (cmsHTRANSFORM transform : {toXyz_, toLab_, toInks_})
        if (transform)
            cmsDeleteTransform(transform);
    cmsCloseProfile(profile_);
}

cmsHTRANSFORM PrintProfile::toInks() const
{
    toInksBuilt_.build([&] {
        InstallLcmsErrorHandler();
        ClearLcmsError();
        const ClosedAtEnd lab{cmsCreateLab4Profile(nullptr)};
        cmsHTRANSFORM transform = nullptr;
        if (lab.profile)
            transform = cmsCreateTransform(lab.profile, TYPE_Lab_DBL, profile_, TYPE_CMYK_DBL,
                                           INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        if (!transform)
            throw Failure(name_, "has no usable B2A table");
        toInks_ = transform;
    });
    return toInks_;
}
