#include "printed_colour.h"

#include "print_profiles.h"

#include <lcms2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

std::atomic<bool> anyLoaded{false};

// The two transforms of one condition, built together on first use and kept
// for the life of the program.
struct ConditionTransforms
{
    cmsHTRANSFORM toSrgb = nullptr;
    cmsHTRANSFORM toLab = nullptr;
};

cmsHTRANSFORM MakeTransform(cmsHPROFILE ink, cmsHPROFILE target, cmsUInt32Number format)
{
    // No cache: the transform is shared between threads.
    return cmsCreateTransform(ink, TYPE_CMYK_FLT, target, format, INTENT_RELATIVE_COLORIMETRIC,
                              cmsFLAGS_NOCACHE);
}

ConditionTransforms Build(PrintCondition condition)
{
    const ProfileBytes bytes = ProfileFor(condition);
    cmsHPROFILE ink = cmsOpenProfileFromMem(bytes.data, static_cast<cmsUInt32Number>(bytes.size));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr); // D50
    ConditionTransforms transforms;
    if (ink && srgb && lab) {
        transforms.toSrgb = MakeTransform(ink, srgb, TYPE_RGB_FLT);
        transforms.toLab = MakeTransform(ink, lab, TYPE_Lab_DBL);
    }
    for (cmsHPROFILE profile : {ink, srgb, lab})
        if (profile)
            cmsCloseProfile(profile);
    if (!transforms.toSrgb || !transforms.toLab)
        throw std::runtime_error("the print profile for " + std::string(InfoFor(condition).key) +
                                 " could not be read");
    anyLoaded = true;
    return transforms;
}

const ConditionTransforms &TransformsFor(PrintCondition condition)
{
    static std::once_flag built[PrintConditions.size()];
    static ConditionTransforms transforms[PrintConditions.size()];
    const auto index = static_cast<std::size_t>(condition);
    std::call_once(built[index], [&] { transforms[index] = Build(condition); });
    return transforms[index];
}

std::uint8_t ToByte(float value)
{
    const float clipped = std::clamp(value, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(clipped * 255.0f));
}

} // namespace

void PrintedColours(PrintCondition condition, const InkMix *mixes, Rgb8 *colours,
                    std::size_t count)
{
    const cmsHTRANSFORM transform = TransformsFor(condition).toSrgb;
    // LittleCMS takes floating-point ink amounts in percent, as they are.
    constexpr std::size_t kBatch = 1024;
    float inks[kBatch * 4];
    float rgb[kBatch * 3];
    for (std::size_t start = 0; start < count; start += kBatch) {
        const std::size_t n = std::min(kBatch, count - start);
        for (std::size_t i = 0; i < n; ++i) {
            const InkMix &mix = mixes[start + i];
            inks[4 * i + 0] = mix.c;
            inks[4 * i + 1] = mix.m;
            inks[4 * i + 2] = mix.y;
            inks[4 * i + 3] = mix.k;
        }
        cmsDoTransform(transform, inks, rgb, static_cast<cmsUInt32Number>(n));
        for (std::size_t i = 0; i < n; ++i)
            colours[start + i] = {ToByte(rgb[3 * i]), ToByte(rgb[3 * i + 1]),
                                  ToByte(rgb[3 * i + 2])};
    }
}

Rgb8 PrintedColour(PrintCondition condition, InkMix mix)
{
    Rgb8 colour{};
    PrintedColours(condition, &mix, &colour, 1);
    return colour;
}

LabColour PrintedLab(PrintCondition condition, double c, double m, double y, double k)
{
    const float inks[4] = {static_cast<float>(c), static_cast<float>(m), static_cast<float>(y),
                           static_cast<float>(k)};
    cmsCIELab lab{};
    cmsDoTransform(TransformsFor(condition).toLab, inks, &lab, 1);
    return {lab.L, lab.a, lab.b};
}

bool AnyPrintProfileLoaded()
{
    return anyLoaded;
}
