#include "code_line_parser.h"

#include "code_text.h"
#include "colour_code.h"
#include "ink_line_parser.h"
#include "shown_text.h"

bool CodeLineParser::readQuick(const char *&p, const char *end, Rgb8 &code)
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

void CodeLineParser::feed(const char *begin, const char *end)
{
    carriageReturn_.feed(begin, end, [this](char ch) { take(ch); });
}

void CodeLineParser::take(char ch)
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

CodeLineResult CodeLineParser::finish()
{
    const std::string_view text(text_, length_);
    CodeLineResult result;
    const bool comment =
        !text.empty() && text[0] == '#' && (text.size() == 1 || text[1] == ' ' || text[1] == '#');
    if (blank_ || comment)
        result.kind = LineKind::NoColour;
    else
        result = ReadCodeText(text, cut_);
    if (result.kind == LineKind::Unusable && !cut_ && !text.empty() && text.front() != '"') {
        // Four ink values, given the wrong way.
        InkLineParser inks;
        inks.feed(text.data(), text.data() + text.size());
        if (inks.finish().kind == LineKind::Converted)
            result.problem = Shown(text) + " is no colour code but four inks; huebox-convert "
                                           "without --inks gives their code";
    }
    blank_ = true;
    carriageReturn_.endLine();
    pendingBlank_ = cut_ = false;
    length_ = 0;
    return result;
}
