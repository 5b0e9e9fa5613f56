#pragma once

// How the printed colour is rendered on screen: three ways of putting the
// press's colours where a screen shows them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class Rendering : std::uint8_t
{
    Relative,               // relative colorimetric: the paper shows as white
    BlackPointCompensation, // the same, the press's black stretched to the screen's
    Paper,                  // absolute colorimetric: the paper in its own colour
};
inline constexpr int kRenderingCount = 3;

// By its command-line key, "relative", "bpc" or "paper" (any case).
std::optional<Rendering> RenderingFromName(std::string_view name);
std::string_view RenderingKey(Rendering rendering);
// After a colour's name in a sentence or a title: "" for the relative one,
// " with black point compensation", " with the paper simulated".
std::string RenderingSuffix(Rendering rendering);
