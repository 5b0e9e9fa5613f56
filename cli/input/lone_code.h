#pragma once

// A line of the ink direction that holds nothing but a colour code opening
// with '#' (#1e90ff, #fff): no comment, but named with the way to its inks,
// by the line parser and the column parser alike.
#include <string>
#include <string_view>

// Whether `text`, without its blanks around, is such a code.
bool IsLoneHashCode(std::string_view text);
std::string LoneCodeProblem(std::string_view text);
