#include "ink_line_parser.h"

#include "ink_value.h"
#include "lone_code.h"

#include <cstring>
#include <utility>

namespace {

std::string CountProblem(int count)
{
    if (count == 0)
        return "no values";
    return std::to_string(count) + (count == 1 ? " value" : " values") + " instead of four";
}

} // namespace

InkLineResult InkLineParser::finish()
{
    const Shape shape = ValueScanner::finish();
    InkLineResult result;
    if (shape.hashFirst && shape.values == 1 && !shape.quoted && IsLoneHashCode(firstValue_))
        result.problem = LoneCodeProblem(firstValue_);
    else if (shape.blank || shape.hashFirst)
        result.kind = LineKind::NoColour;
    else if (shape.unclosedQuote)
        result.problem = "a double quote is not closed";
    else if (shape.firstMissing >= 4)
        result.problem = "a value is missing after K";
    else if (shape.firstMissing >= 0)
        result.problem =
            std::string(InkLetter(static_cast<Ink>(shape.firstMissing))) + " is missing";
    else if (shape.values != 4)
        result.problem = CountProblem(shape.values);
    else if (!problem_.empty())
        result.problem = std::move(problem_);
    else
        result.kind = LineKind::Converted;
    result.colour = InksOf(values_);
    problem_.clear();
    firstValue_.clear();
    return result;
}

void InkLineParser::onValue(int index, std::string_view text, bool cut)
{
    if (index == 0 && !cut && !text.empty() && text[0] == '#')
        firstValue_.assign(text); // perhaps a colour code given the wrong way
    if (index >= 4)
        return; // the count alone makes the line unusable
    const InkText read = cut ? InkText{} : ReadInkValue(text);
    values_[index] = read.number.value_or(0);
    if (problem_.empty())
        problem_ = ValueProblem(static_cast<Ink>(index), text, read, cut).value_or(std::string());
}

// Leading blanks and zeros never change a value, so long runs of them are
// folded to the shortest runs that still read the same: blanks to one; zeros
// after a hexadecimal prefix to one, in decimal to two, since "00x5" must stay
// unreadable and not become "0x5".
void InkLineParser::shorten(char *text, std::size_t &length)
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
