#include "code_line_parser.h"

#include "colour_code.h"
#include "shown_text.h"

const char kCodeForms[] = "#rrggbb, rrggbb, #rgb or rgb(r, g, b)";

bool CodeLineParser::ReadQuick(const char *&p, const char *end, Rgb8 &code)
{
    constexpr std::ptrdiff_t kCode = 7; // "#rrggbb"
    if (end - p < kCode + 2 || p[0] != '#')
        return false;
    const std::ptrdiff_t newline = p[kCode] == '\r' ? kCode + 1 : kCode;
    if (p[newline] != '\n')
        return false;
    const auto read = ReadColourCode(std::string_view(p, kCode));
    if (!read)
        return false;
    code = *read;
    p += newline + 1;
    return true;
}

void CodeLineParser::Feed(const char *begin, const char *end)
{
    carriageReturn_.Feed(begin, end, [this](char ch) { Take(ch); });
}

void CodeLineParser::Take(char ch)
{
    if (blank_ && !IsBlankLineByte(ch))
        blank_ = false;
    if (KindOf(ch) == ByteKind::Blank) {
        pendingBlank_ = length_ != 0; // none kept before the text
        return;
    }
    for (const char kept : {' ', ch}) {
        if (kept == ' ' && !pendingBlank_)
            continue;
        if (length_ == kLongestCode)
            cut_ = true;
        else
            text_[length_++] = kept;
    }
    pendingBlank_ = false;
}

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
    if (const auto read = cut ? std::nullopt : ReadColourCode(code)) {
        result.kind = LineKind::Converted;
        result.colour = *read;
        return result;
    }
    result.problem = Shown(text, cut) + " is no colour code (" + kCodeForms + ")";
    return result;
}

CodeLineResult CodeLineParser::Finish()
{
    const std::string_view text(text_, length_);
    CodeLineResult result;
    const bool comment =
        !text.empty() && text[0] == '#' && (text.size() == 1 || text[1] == ' ' || text[1] == '#');
    if (blank_ || comment)
        result.kind = LineKind::NoColour;
    else
        result = ReadCodeText(text, cut_);
    blank_ = true;
    carriageReturn_.EndLine();
    pendingBlank_ = cut_ = false;
    length_ = 0;
    return result;
}
