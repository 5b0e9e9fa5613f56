#pragma once

#include <string>
#include <vector>

// --list-conditions: one line for each condition, built in or installed:
// its name for --print, its description, its ink limit and "built in" or
// its file, separated by tabs. Installed profiles that cannot be used are
// named in `problems`.
std::string ConditionList(std::vector<std::string> &problems);
