#pragma once

#include "printed_colour.h"
#include "written_code.h"

#include <cstddef>
#include <cstring>

#include "code_forms.h" // CodeForm: how each answer is written

// Each writes one answer and a newline into `out`, which has room for
// OutputBuffer::kReserveLimit (64) bytes, and returns the number of bytes
// written: 8 for a code, at most 44 for a CSS function.
inline std::size_t WriteCode(char *out, Rgb8 colour)
{
    // Built in a register and stored once: "#rrggbb\n" is eight bytes.
    char code[kHexCodeSize + 1];
    WriteHexCode(code, colour);
    code[kHexCodeSize] = '\n';
    std::memcpy(out, code, sizeof code);
    return sizeof code;
}
std::size_t WriteRgb(char *out, Rgb8 colour);
// Any form: the code's own colour, or `lab` (a printed colour, unclipped)
// for CSS's functions.
std::size_t WriteInForm(char *out, CodeForm form, Rgb8 colour, const LabColour *lab = nullptr);
std::size_t WritePlaceholder(char *out);
