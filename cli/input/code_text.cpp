#include "code_text.h"

#include "colour_code.h"
#include "shown_text.h"

const char kCodeForms[] =
    "#rrggbb, rrggbb, #rgb, a CSS colour name or a function such as rgb(), hsl(), lab() or oklch()";

CodeLineResult ReadCodeText(std::string_view text, bool cut)
{
    CodeLineResult result;
    std::string_view code = text;
    if (!cut && !code.empty() && code.front() == '"') {
        if (code.size() < 2 || code.back() != '"') {
            result.problem = "a double quote is not closed";
            return result;
        }
        code = code.substr(1, code.size() - 2);
        while (!code.empty() && KindOf(code.front()) == ByteKind::Blank)
            code.remove_prefix(1);
        while (!code.empty() && KindOf(code.back()) == ByteKind::Blank)
            code.remove_suffix(1);
    }
    if (code.empty()) {
        result.problem = "the code is missing";
        return result;
    }
    if (const auto read = cut ? std::nullopt : ReadColourCodeWithAlpha(code)) {
        result.kind = LineKind::Converted;
        result.colour = *read;
        return result;
    }
    result.problem = Shown(text, cut) + " is no colour code (" + kCodeForms + ")";
    return result;
}
