#pragma once

#include "colour_code.h"
#include "colour_types.h"
#include "line_syntax.h"

#include <string>
#include <string_view>

// What one colour code held, from a line of --inks or an argument.
struct CodeLineResult
{
    LineKind kind = LineKind::Unusable;
    ColourCodeRead colour{}; // the code (and a CSS colour's own CIELAB), when converted
    std::string problem;     // why it is not usable, for the error report
};

// What a colour code is written as, for messages: "#rrggbb, rrggbb, #rgb, a
// CSS colour name or a CSS colour function".
extern const char kCodeForms[];

// Reads one code given whole (a line's text without its blanks around it,
// or a command-line argument), in double quotes or not: the code, or why it
// is none. `cut` says the text was cut short, so it is none.
CodeLineResult ReadCodeText(std::string_view text, bool cut = false);
