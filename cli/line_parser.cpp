#include "line_parser.h"

#include "integer_syntax.h"
#include "read_percent.h"
#include "shown_text.h"

#include <cstring>
#include <utility>

namespace {

constexpr const char *kInkNames[] = {"C", "M", "Y", "K"};

std::string CountProblem(int count)
{
    if (count == 0)
        return "no values";
    return std::to_string(count) + (count == 1 ? " value" : " values") + " instead of four";
}

} // namespace

std::optional<std::int32_t> InkValue(std::string_view text)
{
    if (!text.empty() && text.back() == '%')
        text.remove_suffix(1);
    // Most values are one to three plain digits; anything else takes the
    // field's own reader.
    if (!text.empty() && text.size() <= 3) {
        std::int32_t digits = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            digits = digits * 10 + (text[i] - '0');
        if (i == text.size())
            return digits;
    }
    return ParseInteger(text);
}

std::optional<std::string> ValueProblem(int index, std::string_view text,
                                        std::optional<std::int32_t> value, bool cut)
{
    const std::string ink = kInkNames[index];
    if (!value)
        return ink + " is " + Shown(text, cut) + ", not a whole number";
    if (!IsPercent(*value))
        return ink + " is " + std::to_string(*value) + ", not from 0 to 100";
    return std::nullopt;
}

LineResult LineParser::Finish()
{
    const Shape shape = LineScanner::Finish();
    LineResult result;
    if (shape.blank || shape.hashFirst)
        result.kind = LineKind::NoColour;
    else if (shape.unclosedQuote)
        result.problem = "a double quote is not closed";
    else if (shape.firstMissing >= 4)
        result.problem = "a value is missing after K";
    else if (shape.firstMissing >= 0)
        result.problem = std::string(kInkNames[shape.firstMissing]) + " is missing";
    else if (shape.values != 4)
        result.problem = CountProblem(shape.values);
    else if (!problem_.empty())
        result.problem = std::move(problem_);
    else
        result.kind = LineKind::Converted;
    result.colour = InksOf(values_);
    problem_.clear();
    return result;
}

void LineParser::OnValue(int index, std::string_view text, bool cut)
{
    if (index >= 4)
        return; // the count alone makes the line unusable
    const std::optional<std::int32_t> value = cut ? std::nullopt : InkValue(text);
    values_[index] = value.value_or(0);
    if (problem_.empty())
        problem_ = ValueProblem(index, text, value, cut).value_or(std::string());
}

// Leading blanks and zeros never change a value, so long runs of them are
// folded to the shortest runs that still read the same: blanks to one; zeros
// after a hexadecimal prefix to one, in decimal to two, since "00x5" must stay
// unreadable and not become "0x5".
void LineParser::Shorten(char *text, std::size_t &length)
{
    std::size_t blanks = 0;
    while (blanks < length && text[blanks] == ' ')
        ++blanks;
    if (blanks > 1) {
        std::memmove(text + 1, text + blanks, length - blanks);
        length -= blanks - 1;
        blanks = 1;
    }
    char *number = text + blanks;
    const std::size_t numberLength = length - blanks;
    std::size_t digitsStart = 0;
    std::size_t keep = 2;
    if (numberLength >= 1 && (number[0] == '$' || number[0] == 'x' || number[0] == 'X')) {
        digitsStart = 1;
        keep = 1;
    } else if (numberLength >= 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X')) {
        digitsStart = 2;
        keep = 1;
    } else if (numberLength >= 1 && (number[0] == '+' || number[0] == '-')) {
        digitsStart = 1;
    }
    std::size_t zeros = 0;
    while (digitsStart + zeros < numberLength && number[digitsStart + zeros] == '0')
        ++zeros;
    if (zeros <= keep)
        return;
    const std::size_t drop = zeros - keep;
    std::memmove(number + digitsStart, number + digitsStart + drop,
                 numberLength - digitsStart - drop);
    length -= drop;
}
