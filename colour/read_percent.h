#pragma once

#include <cstdint>
#include <string_view>

// Whether every field read so far in the update under way held a usable
// percentage. UpdateColor raises it at the start of each update; ReadPercent
// only ever lowers it.
extern bool InputValid;

// True for a usable ink percentage, 0 to 100 inclusive.
bool IsPercent(std::int32_t value);

// Converts the text of one ink field. Clears InputValid when the text is not a
// whole number from 0 to 100; the returned value means nothing in that case.
std::int32_t ReadPercent(std::string_view text);
