#pragma once

#include "code_forms.h"
#include "print_source.h"

#include <optional>

// How ink mixes are turned into codes (the direction without --inks).
struct CodeSettings
{
    bool safeColors = false;          // --safe: each channel snapped to the web-safe levels
    std::optional<PrintSource> print; // none: the screen formula
    CodeForm form = CodeForm::Hex;    // --form, --rgb
};
