#pragma once

// An independent statement of Huebox's rules for the tests to check against:
// regular expressions for the texts that count as numbers, and a plain search
// for the nearest channel value and the nearest web-safe level.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The value of a text in the integer syntax, or nothing.
std::optional<std::int64_t> OracleInteger(const std::string &text);

// The code the window must show for these C, M, Y, K field texts.
std::string OracleColourCode(const std::array<std::string, 4> &cmyk, bool safeColors);
