#pragma once

#include "convert_options.h"
#include "output_buffer.h"

// huebox-convert --inks: colour codes (from the arguments, or one a line
// from the inputs) to inks, by the screen formula backwards or, with
// --print, the inks that print as each code. Returns the exit status: 0
// when every code was answered (codes that do not print are named, and no
// failure), 1 when a line, an argument, an input or the output failed.
int ConvertCodesToInks(const ConvertOptions &options, OutputBuffer &output);
