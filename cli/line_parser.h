#pragma once

#include "printed_colour.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What one input line held.
struct LineResult
{
    bool usable = false;
    InkMix mix{};
    std::string problem; // why it is not usable, for the error report
};

// Why the text of ink `index` (0 for C to 3 for K) gives no usable
// percentage, or nothing when it does. `value` is what the text reads as, if
// anything; `cut` says the text was cut short, and is shown so.
std::optional<std::string> ValueProblem(int index, std::string_view text,
                                        std::optional<std::int32_t> value, bool cut = false);

// Blank, tab and comma, by byte value.
struct SeparatorBytes
{
    bool is[256] = {};
    constexpr SeparatorBytes() : is()
    {
        is[static_cast<unsigned char>(' ')] = is[static_cast<unsigned char>('\t')] =
            is[static_cast<unsigned char>(',')] = true;
    }
};
inline constexpr SeparatorBytes kSeparatorBytes;

namespace plain_line {

inline bool IsSeparator(unsigned char ch)
{
    return kSeparatorBytes.is[ch];
}

// One to three digits, 0 to 100, at q; moves q past them.
inline bool ReadValue(const unsigned char *&q, unsigned &value)
{
    const unsigned d0 = q[0] - '0', d1 = q[1] - '0', d2 = q[2] - '0';
    if (d0 > 9)
        return false;
    if (d1 > 9) {
        value = d0;
        q += 1;
    } else if (d2 > 9) {
        value = d0 * 10 + d1;
        q += 2;
    } else {
        value = d0 * 100 + d1 * 10 + d2;
        q += 3;
    }
    return value <= 100;
}

// Blanks, tabs or commas at q, at least `least` of them; stops at limit.
inline bool SkipSeparators(const unsigned char *&q, const unsigned char *limit, int least)
{
    const unsigned char *start = q;
    while (IsSeparator(*q))
        if (++q >= limit) // past limit too: a value may end beyond it
            return false;
    return q - start >= least;
}

} // namespace plain_line

// The common line, whole in [p, end): four plain decimal percentages such as
// "20 40 60 10" with blanks, tabs or commas between, ending in a newline. On
// success moves p past the newline; otherwise leaves p alone and the line
// goes through LineParser, which reads it the same way. Written for speed:
// this is most of the work of converting a long palette.
inline bool ReadPlainLine(const char *&p, const char *end, InkMix &mix)
{
    using namespace plain_line;
    constexpr std::ptrdiff_t kLongestTried = 64;
    if (end - p < kLongestTried)
        return false; // near the end of what was read: the general road
    const auto *q = reinterpret_cast<const unsigned char *>(p);
    const unsigned char *const limit = q + kLongestTried - 8;
    unsigned c, m, y, k;
    if (!SkipSeparators(q, limit, 0) || !ReadValue(q, c) || !SkipSeparators(q, limit, 1) ||
        !ReadValue(q, m) || !SkipSeparators(q, limit, 1) || !ReadValue(q, y) ||
        !SkipSeparators(q, limit, 1) || !ReadValue(q, k) || !SkipSeparators(q, limit, 0))
        return false;
    if (*q == '\r')
        ++q;
    if (*q != '\n')
        return false;
    p = reinterpret_cast<const char *>(q + 1);
    mix = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(m),
           static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(k)};
    return true;
}

// Reads one line of values, in pieces of any size: four values separated by
// blanks, tabs or commas in any mix and number, each read exactly as an ink
// field reads its text. A carriage return that ends the line is dropped.
// Memory stays a few bytes whatever the line's length: a value's leading
// zeros are folded as they come (they never change what it means), and a
// value longer than any number can be is marked as such and not kept.
class LineParser
{
  public:
    void Feed(const char *begin, const char *end);
    // The line has ended; returns what it held and makes ready for the next.
    LineResult Finish();

  private:
    static constexpr std::size_t kTokenCapacity = 32;

    void Append(char ch);
    void EndToken();
    void FoldLeadingZeros();

    char token_[kTokenCapacity];
    std::size_t tokenLength_ = 0;
    bool tokenTooLong_ = false;
    bool pendingCarriageReturn_ = false;
    int count_ = 0; // values seen so far in this line
    std::int32_t values_[4] = {};
    std::string problem_; // the first unusable value's
};
