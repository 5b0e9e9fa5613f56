#pragma once

#include <string>

// huebox-convert --help: how to use it, its options (from the option
// table), the print conditions and the exit status.
std::string ConvertHelp();
