#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from the input or the command line as it may safely reach a terminal:
// printable ASCII as it is, every other byte as \xNN, so that no escape
// sequence or stray byte of the user's ever goes to standard error raw.
std::string Escaped(std::string_view text);

// A value or an argument quoted for a message: 'abc', cut after 20 bytes
// with "..." (also when `cut` says the text was already cut short).
std::string Shown(std::string_view text, bool cut = false);

// As Escaped, cut with "..." so that it takes at most `most` bytes (at least
// 4), never inside an escape.
std::string EscapedShort(std::string_view text, std::size_t most);
