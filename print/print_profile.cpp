// One print profile, opened once: its transforms from ink to colour built
// with it, the one back from colour to ink (the B2A table) on first use.
#include "print_profile.h"

#include "lcms_errors.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

using namespace print_internal;

namespace {

// The most ink four inks can carry, the limit assumed for a profile that
// does not say.
constexpr int kMaxTotalInk = 400;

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

std::runtime_error Failure(const std::string &subject, const char *what)
{
    return std::runtime_error(WithLcmsReason(subject + " " + what));
}

// Why a profile that LittleCMS reads is no printer's profile of CMYK inks,
// or nothing.
const char *NotForPrinting(cmsHPROFILE profile)
{
    switch (cmsGetDeviceClass(profile)) {
    case cmsSigOutputClass:
        break;
    case cmsSigDisplayClass:
        return "is a display profile, not a printer's (output) profile";
    case cmsSigInputClass:
        return "is an input (scanner or camera) profile, not a printer's (output) profile";
    case cmsSigLinkClass:
        return "is a device link, not a printer's (output) profile";
    default:
        return "is no printer's (output) profile";
    }
    if (cmsGetColorSpace(profile) != cmsSigCmykData)
        return "is for other colours than the four inks C, M, Y and K";
    return nullptr;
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
    if (const char *why = NotForPrinting(profile)) {
        cmsCloseProfile(profile);
        ClearLcmsError(); // the reason is ours
        throw Failure(name, why);
    }
    // Owned from here on, so that a failure below closes it.
    std::unique_ptr<PrintProfile> opened(new PrintProfile(std::move(name), profile, inkLimit));
    opened->buildFromInks();
    if (inkLimit == 0) {
        opened->inkLimit_ = opened->tableInkLimit();
        opened->inkLimitAssumed_ = opened->inkLimit_ == 0;
        if (opened->inkLimitAssumed_)
            opened->inkLimit_ = kMaxTotalInk;
    }
    return opened;
}

std::string PrintProfile::description() const
{
    char text[256] = {};
    cmsGetProfileInfoASCII(profile_, cmsInfoDescription, "en", "US", text, sizeof text);
    std::string description(text);
    while (!description.empty() && description.back() == ' ')
        description.pop_back();
    return description;
}

// The table gives the inks the profile's maker chose for each colour, within
// the limit they chose: the largest total over colours from black to the
// paper and out to the most saturated is that limit.
int PrintProfile::tableInkLimit() const
{
    cmsHTRANSFORM table;
    try {
        table = toInks();
    } catch (const std::runtime_error &) {
        return 0;
    }
    std::vector<double> colours, inks;
    for (int L = 0; L <= 100; L += 2)
        for (int a = -128; a <= 128; a += 16)
            for (int b = -128; b <= 128; b += 16) {
                colours.push_back(L);
                colours.push_back(a);
                colours.push_back(b);
            }
    const std::size_t count = colours.size() / 3;
    inks.resize(4 * count);
    cmsDoTransform(table, colours.data(), inks.data(), static_cast<cmsUInt32Number>(count));
    double most = 0;
    for (std::size_t i = 0; i < count; ++i)
        most = std::max(most, inks[4 * i] + inks[4 * i + 1] + inks[4 * i + 2] + inks[4 * i + 3]);
    return std::clamp(static_cast<int>(std::lround(most)), 1, kMaxTotalInk);
}

void PrintProfile::buildStarts() const
{
    try {
        toInks();
        startsFromTable_ = true;
        return;
    } catch (const std::runtime_error &) {
    }
    constexpr int kStep = 10;
    for (int c = 0; c <= 100; c += kStep)
        for (int m = 0; m <= 100; m += kStep)
            for (int y = 0; y <= 100; y += kStep)
                for (int k = 0; k <= 100; k += kStep)
                    gridMixes_.push_back({float(c), float(m), float(y), float(k)});
    gridColours_.resize(gridMixes_.size());
    static_assert(sizeof(LabColour) == sizeof(cmsCIELab));
    cmsDoTransform(toLab_, gridMixes_.data(), gridColours_.data(),
                   static_cast<cmsUInt32Number>(gridMixes_.size()));
}

void PrintProfile::startsFor(const LabColour *colours, double *starts, std::size_t count,
                             double limit) const
{
    startsBuilt_.build([this] { buildStarts(); });
    if (startsFromTable_) {
        cmsDoTransform(toInks_, colours, starts, static_cast<cmsUInt32Number>(count));
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const LabColour &colour = colours[i];
        double nearest = 1e300;
        std::size_t best = 0;
        for (std::size_t g = 0; g < gridMixes_.size(); ++g) {
            const auto &mix = gridMixes_[g];
            if (mix[0] + mix[1] + mix[2] + mix[3] > limit)
                continue;
            const LabColour &grid = gridColours_[g];
            const double dL = grid.L - colour.L, da = grid.a - colour.a, db = grid.b - colour.b;
            const double distance = dL * dL + da * da + db * db;
            if (distance < nearest) {
                nearest = distance;
                best = g;
            }
        }
        for (int ink = 0; ink < 4; ++ink)
            starts[4 * i + ink] = gridMixes_[best][ink];
    }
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
