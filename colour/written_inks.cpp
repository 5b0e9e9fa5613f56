#include "written_inks.h"

#include "ink_text.h"

namespace {

// Each ink's letter, then `between` and its number; `after` between inks.
std::string LetteredList(InkMix inks, const char *between, const char *after)
{
    const std::uint8_t values[] = {inks.c, inks.m, inks.y, inks.k};
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            text += after;
        text += InkLetter(static_cast<Ink>(i));
        text += between;
        text += std::to_string(values[i]);
    }
    return text;
}

} // namespace

std::string InkNumbersText(InkMix inks)
{
    char text[kInkNumbersMostSize];
    return std::string(text, WriteInkNumbers(text, inks));
}

std::string LetteredInksText(InkMix inks)
{
    return LetteredList(inks, "", " ");
}

std::string SpokenInksText(InkMix inks)
{
    return LetteredList(inks, " ", ", ");
}
