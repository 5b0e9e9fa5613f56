#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from the input, the command line or a file as it may safely reach a
// terminal: printable ASCII and well-formed UTF-8 characters as they are
// ("couché"); every other byte as \xNN (controls, also C1 ones, marks of
// direction and other invisible characters, bytes that are no UTF-8), so
// that no escape sequence or stray byte of the user's ever goes to standard
// error raw.
std::string Escaped(std::string_view text);

// A value or an argument quoted for a message: 'abc', cut after at most 20
// bytes (never inside a character) with "..." (also when `cut` says the
// text was already cut short).
std::string Shown(std::string_view text, bool cut = false);

// As Escaped, cut with "..." so that it takes at most `most` bytes (at least
// 4), never inside an escape or a character.
std::string EscapedShort(std::string_view text, std::size_t most);
