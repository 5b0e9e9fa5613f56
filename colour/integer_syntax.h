#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads a whole text as a signed 32-bit integer, in the syntax people coming
// from Pascal-style tools expect:
//   - leading blanks (code 32 only) are skipped; nothing may follow the number;
//   - decimal: an optional + or - and one or more digits, within the int32 range;
//   - hexadecimal: one of the prefixes $, x, X, 0x or 0X and one or more hex
//     digits, no sign; at most eight significant digits, and 80000000..FFFFFFFF
//     wrap round to negative numbers.
// Anything else (empty text, a lone sign or prefix, tabs, trailing blanks,
// non-ASCII digits, embedded NULs, overflow) gives no value.
std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept;
