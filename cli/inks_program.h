#pragma once

#include "ink_batch.h"
#include "input_options.h"
#include "output_buffer.h"

#include <string>
#include <vector>

// huebox-convert --inks: colour codes (`codes` from the arguments, or one a
// line from the inputs) to inks, by the screen formula backwards or, with
// a print source, the inks that print as each code. Returns the exit
// status: 0 when every code was answered (codes that do not print are
// named, and no failure), 1 when a line, an argument, an input or the
// output failed.
int ConvertCodesToInks(const InkSettings &settings, const InputOptions &input,
                       const std::vector<std::string> &codes, OutputBuffer &output);
