#pragma once

#include "code_settings.h"
#include "ink_batch.h"

#include <string>
#include <vector>

// The titles of the answers' cells, for --header.

// "code", "safe printed rgb (FOGRA39)".
std::string AnswerTitle(const CodeSettings &settings);
// With --inks, as one line: "C M Y K as printed on coated paper (FOGRA39)".
std::string AnswerTitle(const InkSettings &settings);
// With --inks, one a cell: "C" to "K" (with the condition they print
// under), then --details' two.
std::vector<std::string> AnswerTitles(const InkSettings &settings);
