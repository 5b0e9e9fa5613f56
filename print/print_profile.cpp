// One print profile, opened once: its transforms from ink to colour built
// with it, the one back from colour to ink (the B2A table) on first use.
#include "print_profile.h"

#include "ink_limit.h"
#include "lcms_errors.h"
#include "profile_description.h"
#include "profile_kind.h"

#include <algorithm>
#include <cmath>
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

std::runtime_error Failure(const std::string &subject, const char *what)
{
    return std::runtime_error(WithLcmsReason(subject + " " + what));
}

} // namespace

std::unique_ptr<PrintProfile> PrintProfile::fromMemory(std::string name, const void *data,
                                                       std::size_t size, int inkLimit,
                                                       Rendering rendering)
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
    std::unique_ptr<PrintProfile> opened(
        new PrintProfile(std::move(name), profile, inkLimit, rendering));
    opened->buildFromInks();
    if (inkLimit == 0) {
        opened->inkLimit_ = opened->tableInkLimit();
        opened->inkLimitAssumed_ = opened->inkLimit_ == 0;
        if (opened->inkLimitAssumed_)
            opened->inkLimit_ = kMaxInkLimit;
    }
    return opened;
}

std::string PrintProfile::description() const
{
    return ProfileDescription(profile_);
}

// The table gives the inks the profile's maker chose for each colour, within
// the total they chose, which their black generation reaches at the deepest
// black: the inks it gives for CIELAB 0, 0, 0 (for FOGRA39's reference
// profile 330 %). Elsewhere the table's output curves may overshoot that
// total by a few percent where it clips colours it cannot print.
int PrintProfile::tableInkLimit() const
{
    cmsHTRANSFORM table;
    try {
        table = toInks();
    } catch (const std::runtime_error &) {
        return 0;
    }
    const cmsCIELab black = {0, 0, 0};
    double inks[4] = {};
    cmsDoTransform(table, &black, inks, 1);
    const double total = inks[0] + inks[1] + inks[2] + inks[3];
    // Less than full black for the deepest black is no limit, but a broken
    // table.
    if (!(total >= 100))
        return 0;
    return std::min(static_cast<int>(std::lround(total)), kMaxInkLimit);
}

void PrintProfile::buildGrid() const
{
    grid_.clear();            // after a build that failed half way
    constexpr int kStep = 20; // 1,296 mixes: about a millisecond to make
    std::vector<std::array<float, 4>> mixes;
    for (int c = 0; c <= 100; c += kStep)
        for (int m = 0; m <= 100; m += kStep)
            for (int y = 0; y <= 100; y += kStep)
                for (int k = 0; k <= 100; k += kStep)
                    mixes.push_back({float(c), float(m), float(y), float(k)});
    std::vector<LabColour> colours(mixes.size());
    static_assert(sizeof(LabColour) == sizeof(cmsCIELab));
    cmsDoTransform(toLab_, mixes.data(), colours.data(),
                   static_cast<cmsUInt32Number>(mixes.size()));
    grid_.reserve(mixes.size());
    for (std::size_t i = 0; i < mixes.size(); ++i)
        grid_.push_back({mixes[i], colours[i]});
    const auto darker = [](const GridPoint &a, const GridPoint &b) {
        return a.colour.L < b.colour.L;
    };
    std::sort(grid_.begin(), grid_.end(), darker);
}

double PrintProfile::nearestGridMix(const LabColour &colour, double limit, double reach,
                                    double mix[4], LabColour *printed) const
{
    gridBuilt_.build([this] { buildGrid(); });
    auto first = grid_.begin(), last = grid_.end();
    if (reach > 0) {
        const auto darker = [](const GridPoint &point, double L) { return point.colour.L < L; };
        first = std::lower_bound(grid_.begin(), grid_.end(), colour.L - reach, darker);
        last = std::lower_bound(first, grid_.end(), colour.L + reach, darker);
    }
    double nearest = 1e300;
    for (auto point = first; point != last; ++point) {
        const auto &inks = point->mix;
        if (inks[0] + inks[1] + inks[2] + inks[3] > limit)
            continue;
        const double dL = point->colour.L - colour.L, da = point->colour.a - colour.a,
                     db = point->colour.b - colour.b;
        const double distance = dL * dL + da * da + db * db;
        if (distance < nearest) {
            nearest = distance;
            for (int ink = 0; ink < 4; ++ink)
                mix[ink] = inks[ink];
            if (printed)
                *printed = point->colour;
        }
    }
    return nearest < 1e300 ? std::sqrt(nearest) : nearest;
}

void PrintProfile::startsFor(const LabColour *colours, double *starts, std::size_t count,
                             double limit) const
{
    startsBuilt_.build([this] {
        try {
            toInks();
            startsFromTable_ = true;
        } catch (const std::runtime_error &) {
        }
    });
    if (count == 0)
        return;
    if (startsFromTable_) {
        cmsDoTransform(toInks_, colours, starts, static_cast<cmsUInt32Number>(count));
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        nearestGridMix(colours[i], limit, 0, &starts[4 * i]);
}

PrintProfile::PrintProfile(std::string name, cmsHPROFILE profile, int inkLimit, Rendering rendering)
    : name_(std::move(name)), profile_(profile), inkLimit_(inkLimit), rendering_(rendering)
{
}

cmsHTRANSFORM PrintProfile::rendered(cmsHPROFILE from, cmsUInt32Number fromFormat, cmsHPROFILE to,
                                     cmsUInt32Number toFormat) const
{
    // Absolute colorimetric fully adapted (LittleCMS's default adaptation
    // state): the paper's colour as an eye adapted to the screen's white
    // sees it.
    const cmsUInt32Number intent = rendering_ == Rendering::Paper ? INTENT_ABSOLUTE_COLORIMETRIC
                                                                  : INTENT_RELATIVE_COLORIMETRIC;
    const cmsUInt32Number flags =
        cmsFLAGS_NOCACHE |
        (rendering_ == Rendering::BlackPointCompensation ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0);
    return cmsCreateTransform(from, fromFormat, to, toFormat, intent, flags);
}

void PrintProfile::buildFromInks()
{
    const ClosedAtEnd xyz{cmsCreateXYZProfile()};
    const ClosedAtEnd lab{cmsCreateLab4Profile(nullptr)}; // D50
    if (xyz.profile && lab.profile) {
        toXyz_ = rendered(profile_, TYPE_CMYK_FLT, xyz.profile, TYPE_XYZ_FLT);
        if (toXyz_) // else its reason is the one to tell
            toLab_ = rendered(profile_, TYPE_CMYK_FLT, lab.profile, TYPE_Lab_DBL);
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
            transform = rendered(lab.profile, TYPE_Lab_DBL, profile_, TYPE_CMYK_DBL);
        if (!transform)
            throw Failure(name_, "has no usable B2A table");
        toInks_ = transform;
    });
    return toInks_;
}
