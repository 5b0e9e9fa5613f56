#pragma once

// The components of a CSS colour function, between its "(" and its ")", by
// the grammar CSS Color 4 gives them: numbers, percentages and hues, `none`,
// the alpha, and the comma-separated legacy form.
#include "css_tokens.h"

#include <optional>

namespace css_syntax {

// What a component may be, and what 100 % is worth in it.
struct Slot
{
    bool number = true;
    bool percentage = true;
    double percentWorth = 1; // the value of 100 %
};

// Three components and whether an alpha was written.
struct Components
{
    double value[3] = {};
    bool alpha = false;
};

// Reads the components after the function's "(", then the closing ")".
// The modern form separates them by blanks, allows `none` and takes an
// alpha after "/"; where `legacySlots` is given, a comma after the first
// component makes it the legacy form: commas between, no `none`, an alpha
// after a comma, each component as `legacySlots` says. `hueAt` is the
// component that is a hue, if any.
std::optional<Components> ReadComponents(Tokens &tokens, const Slot slots[3], int hueAt,
                                         const Slot *legacySlots);

// The same rules for each function of one kind.
inline std::optional<Components> ReadModern(Tokens &tokens, const Slot slots[3], int hueAt = -1)
{
    return ReadComponents(tokens, slots, hueAt, nullptr);
}

} // namespace css_syntax
