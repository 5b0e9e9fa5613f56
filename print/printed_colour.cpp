// The printed colour of ink mixes: through the condition's profile to XYZ,
// then to sRGB codes, or to CIELAB.
#include "printed_colour.h"

#include "print_profile.h"
#include "profile_cache.h"
#include "srgb_codes.h"

#include <algorithm>

using namespace print_internal;

void PrintedColours(const PrintSource &source, const InkMix *mixes, Rgb8 *colours,
                    std::size_t count)
{
    const cmsHTRANSFORM transform = source.profile().toXyz();
    // LittleCMS takes floating-point ink amounts in percent, as they are.
    constexpr std::size_t kBatch = 1024;
    float inks[kBatch * 4];
    float xyz[kBatch * 3];
    for (std::size_t start = 0; start < count; start += kBatch) {
        const std::size_t n = std::min(kBatch, count - start);
        for (std::size_t i = 0; i < n; ++i) {
            const InkMix &mix = mixes[start + i];
            inks[4 * i + 0] = mix.c;
            inks[4 * i + 1] = mix.m;
            inks[4 * i + 2] = mix.y;
            inks[4 * i + 3] = mix.k;
        }
        cmsDoTransform(transform, inks, xyz, static_cast<cmsUInt32Number>(n));
        CodesOfXyz(xyz, colours + start, n);
    }
}

Rgb8 PrintedColour(const PrintSource &source, InkMix mix)
{
    Rgb8 colour{};
    PrintedColours(source, &mix, &colour, 1);
    return colour;
}

LabColour PrintedLab(const PrintSource &source, double c, double m, double y, double k)
{
    const float inks[4] = {static_cast<float>(c), static_cast<float>(m), static_cast<float>(y),
                           static_cast<float>(k)};
    cmsCIELab lab{};
    cmsDoTransform(source.profile().toLab(), inks, &lab, 1);
    return {lab.L, lab.a, lab.b};
}

bool AnyPrintProfileLoaded()
{
    return AnyProfileOpened();
}
