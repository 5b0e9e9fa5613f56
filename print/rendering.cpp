#include "rendering.h"

namespace {

constexpr std::string_view kKeys[kRenderingCount] = {"relative", "bpc", "paper"};

} // namespace

std::optional<Rendering> RenderingFromName(std::string_view name)
{
    std::string lowered(name);
    for (char &ch : lowered)
        ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    for (int i = 0; i < kRenderingCount; ++i)
        if (lowered == kKeys[i])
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
