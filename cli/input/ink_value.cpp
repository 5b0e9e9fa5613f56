#include "ink_value.h"

#include "plain_percent.h"
#include "shown_text.h"

InkText ReadInkValue(std::string_view text)
{
    if (!text.empty() && text.back() == '%') {
        text.remove_suffix(1);
        // "46 %": one blank before it, or the no-break spaces French
        // typography puts there (U+00A0, U+202F).
        for (const std::string_view space : {" ", "\xc2\xa0", "\xe2\x80\xaf"})
            if (text.size() > space.size() && text.substr(text.size() - space.size()) == space) {
                text.remove_suffix(space.size());
                break;
            }
    }
    // Most values are one to three plain digits; anything else takes the
    // field's own reader.
    unsigned value;
    if (!text.empty() && ReadPlainPercent(text, value) == text.size())
        return {static_cast<std::int32_t>(value), InkTextProblem::None};
    return ReadInkText(text);
}

std::optional<std::string> ValueProblem(Ink ink, std::string_view text, const InkText &read,
                                        bool cut)
{
    const std::string letter = InkLetter(ink);
    if (cut || !read.number)
        return letter + " is " + Shown(text, cut) + ", not a whole number";
    if (read.problem == InkTextProblem::OutOfRange)
        return letter + " is " + std::to_string(*read.number) + ", not from 0 to 100";
    return std::nullopt;
}
