#pragma once

#include "colour_types.h"

#include <optional>
#include <string_view>

// Four ink values pasted at once, as people copy them: "20 40 60 10",
// "20,40,60,10", "20;40;60;10", a spreadsheet row (tabs), "C20 M40 Y60 K10"
// or "20% 40% 60% 10%". Each a whole number from 0 to 100 (at most three
// digits), optionally after its letter (C, M, Y, K in that order, any case)
// and before a '%'; between them blanks, or one comma or semicolon with
// blanks around it; blanks and line ends around the whole. Anything else
// gives nothing.
std::optional<InkMix> ReadFourInks(std::string_view text) noexcept;
