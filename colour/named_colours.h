#pragma once

#include "colour_types.h"

#include <optional>
#include <string_view>

// The colours CSS names ("dodgerblue", "grey", "rebeccapurple"), by a name in
// any ASCII case; nothing for any other text.
std::optional<Rgb8> NamedColour(std::string_view name) noexcept;
