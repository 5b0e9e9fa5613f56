#pragma once

// UTF-8, by hand: the few things the program needs of it.
#include <cstddef>
#include <string>
#include <string_view>

// The length of the well-formed UTF-8 sequence at text[at] (1 for ASCII;
// shortest form, no surrogate, at most U+10FFFF), or 0 when there is none.
// Its character in `code`.
std::size_t Utf8Length(std::string_view text, std::size_t at, char32_t &code);

// `code` (at most U+10FFFF, no surrogate) as UTF-8, after `text`.
void AppendUtf8(std::string &text, char32_t code);
