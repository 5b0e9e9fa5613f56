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
std::string Shown(const char *text, std::size_t length, bool cut)
{
    std::string shown = "'";
    for (std::size_t i = 0; i < length && i < 20; ++i) {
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
    if (cut || length > 20)
        shown += "...";
    return shown + "'";
}

} // namespace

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

    std::int32_t value = 0;
    bool whole = false;
    // Most values are one to three plain digits; anything else takes the
    // field's own reader.
    if (length <= 3 && token_[0] >= '0' && token_[0] <= '9') {
        whole = true;
        for (std::size_t i = 0; i < length; ++i) {
            const char ch = token_[i];
            if (ch < '0' || ch > '9') {
                whole = false;
                break;
            }
            value = value * 10 + (ch - '0');
        }
    }
    if (!whole && !tooLong) {
        if (const auto parsed = ParseInteger(std::string_view(token_, length))) {
            whole = true;
            value = *parsed;
        }
    }
    values_[index] = value;
    if (!problem_.empty())
        return;
    if (!whole)
        NoteProblem(std::string(kInkNames[index]) + " is " + Shown(token_, length, tooLong) +
                    ", not a whole number");
    else if (!IsPercent(value))
        NoteProblem(std::string(kInkNames[index]) + " is " + std::to_string(value) +
                    ", not from 0 to 100");
}

void LineParser::NoteProblem(std::string problem)
{
    problem_ = std::move(problem);
}
