#include "rendering.h"

#include "ascii_case.h"

namespace {

constexpr std::string_view kKeys[kRenderingCount] = {"relative", "bpc", "paper"};

} // namespace

std::optional<Rendering> RenderingFromName(std::string_view name)
{
    for (int i = 0; i < kRenderingCount; ++i)
        if (EqualsIgnoringAsciiCase(name, kKeys[i]))
            return static_cast<Rendering>(i);
    return std::nullopt;
}

std::string_view RenderingKey(Rendering rendering)
{
    return kKeys[static_cast<int>(rendering)];
}

std::string RenderingSuffix(Rendering rendering)
{
    switch (rendering) {
    case Rendering::BlackPointCompensation:
        return " with black point compensation";
    case Rendering::Paper:
        return " with the paper simulated";
    default:
        return "";
    }
}
