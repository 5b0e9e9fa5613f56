#include "line_parser.h"

#include "integer_syntax.h"
#include "read_percent.h"

#include <cstring>
#include <utility>

namespace {

constexpr const char *kInkNames[] = {"C", "M", "Y", "K"};

bool IsSeparator(unsigned char ch)
{
    return kSeparatorBytes.is[ch];
}

// A value as it can be shown on one line of an error message.
std::string Shown(std::string_view text, bool cut)
{
    std::string shown = "'";
    for (std::size_t i = 0; i < text.size() && i < 20; ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x20 && ch < 0x7f) {
            shown += static_cast<char>(ch);
        } else {
            static const char hex[] = "0123456789abcdef";
            shown += "\\x";
            shown += hex[ch >> 4];
            shown += hex[ch & 0xf];
        }
    }
    if (cut || text.size() > 20)
        shown += "...";
    return shown + "'";
}

} // namespace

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

void LineParser::Feed(const char *begin, const char *end)
{
    if (begin == end)
        return;
    if (pendingCarriageReturn_) {
        pendingCarriageReturn_ = false;
        Append('\r'); // not the end of the line after all
    }
    if (end[-1] == '\r') { // may end the line: decided by the next piece
        pendingCarriageReturn_ = true;
        --end;
    }
    for (const char *p = begin; p != end; ++p) {
        if (IsSeparator(static_cast<unsigned char>(*p))) {
            if (tokenLength_ != 0)
                EndToken();
        } else {
            Append(*p);
        }
    }
}

LineResult LineParser::Finish()
{
    pendingCarriageReturn_ = false;
    if (tokenLength_ != 0)
        EndToken();
    LineResult result;
    if (count_ == 0)
        result.problem = "no values";
    else if (count_ != 4)
        result.problem = std::to_string(count_) + (count_ == 1 ? " value" : " values") +
                         " instead of four";
    else if (!problem_.empty())
        result.problem = std::move(problem_);
    else
        result.usable = true;
    result.mix = {static_cast<std::uint8_t>(values_[0]), static_cast<std::uint8_t>(values_[1]),
                  static_cast<std::uint8_t>(values_[2]), static_cast<std::uint8_t>(values_[3])};
    count_ = 0;
    problem_.clear();
    return result;
}

void LineParser::Append(char ch)
{
    if (tokenLength_ == kTokenCapacity) {
        FoldLeadingZeros();
        if (tokenLength_ == kTokenCapacity) {
            tokenTooLong_ = true; // no number is this long, whatever follows
            return;
        }
    }
    token_[tokenLength_++] = ch;
}

// Leading zeros never change a value, so a long run of them is folded to the
// shortest run that still reads the same: after a hexadecimal prefix one zero;
// in decimal two, since "00x5" must stay unreadable and not become "0x5".
void LineParser::FoldLeadingZeros()
{
    std::size_t digitsStart = 0;
    std::size_t keep = 2;
    if (token_[0] == '$' || token_[0] == 'x' || token_[0] == 'X') {
        digitsStart = 1;
        keep = 1;
    } else if (tokenLength_ >= 2 && token_[0] == '0' && (token_[1] == 'x' || token_[1] == 'X')) {
        digitsStart = 2;
        keep = 1;
    } else if (token_[0] == '+' || token_[0] == '-') {
        digitsStart = 1;
    }
    std::size_t zeros = 0;
    while (digitsStart + zeros < tokenLength_ && token_[digitsStart + zeros] == '0')
        ++zeros;
    if (zeros <= keep)
        return;
    const std::size_t drop = zeros - keep;
    std::memmove(token_ + digitsStart, token_ + digitsStart + drop,
                 tokenLength_ - digitsStart - drop);
    tokenLength_ -= drop;
}

void LineParser::EndToken()
{
    const int index = count_++;
    const std::size_t length = tokenLength_;
    const bool tooLong = tokenTooLong_;
    tokenLength_ = 0;
    tokenTooLong_ = false;
    if (index >= 4)
        return; // the count alone makes the line unusable

    // Most values are one to three plain digits; anything else takes the
    // field's own reader.
    std::optional<std::int32_t> value;
    if (length <= 3) {
        std::int32_t digits = 0;
        std::size_t i = 0;
        for (; i < length && token_[i] >= '0' && token_[i] <= '9'; ++i)
            digits = digits * 10 + (token_[i] - '0');
        if (i == length)
            value = digits;
    }
    if (!value && !tooLong)
        value = ParseInteger(std::string_view(token_, length));
    values_[index] = value.value_or(0);
    if (problem_.empty())
        problem_ = ValueProblem(index, std::string_view(token_, length), value, tooLong)
                       .value_or(std::string());
}
