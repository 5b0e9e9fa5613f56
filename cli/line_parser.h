#pragma once

#include "line_scanner.h"
#include "line_syntax.h"
#include "colour_types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What one input line held.
struct LineResult
{
    LineKind kind = LineKind::Unusable;
    InkMix colour{};     // the inks, when converted
    std::string problem; // why it is not usable, for the error report
};

// The number an ink value's text stands for, as an ink field reads it; a
// trailing '%' is allowed ("20%"), as designers write inks. Nothing when the
// text is no whole number at all.
std::optional<std::int32_t> InkValue(std::string_view text);

// Why the text of ink `index` (0 for C to 3 for K) gives no usable
// percentage, or nothing when it does. `value` is what the text reads as, if
// anything; `cut` says the text was cut short, and is shown so.
std::optional<std::string> ValueProblem(int index, std::string_view text,
                                        std::optional<std::int32_t> value, bool cut = false);

// Four values, C to K, that ValueProblem found usable, as inks.
inline InkMix InksOf(const std::int32_t (&values)[4])
{
    return {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
            static_cast<std::uint8_t>(values[2]), static_cast<std::uint8_t>(values[3])};
}

namespace plain_line {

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

// Blanks and tabs weigh 1, commas and semicolons 64, any other byte 0: the
// sum over a run of them (which the quick road keeps shorter than 64) says
// at once how many separators it holds.
struct GapWeights
{
    std::uint8_t weight[256] = {};
    constexpr GapWeights() : weight()
    {
        for (unsigned ch = 0; ch < 256; ++ch)
            weight[ch] = kByteKinds.kind[ch] == ByteKind::Blank       ? 1
                         : kByteKinds.kind[ch] == ByteKind::Separator ? 64
                                                                      : 0;
    }
};
inline constexpr GapWeights kGapWeights;

// The run of blanks, tabs, commas and semicolons at q, and its weight; stops
// at limit.
inline bool SkipGap(const unsigned char *&q, const unsigned char *limit, unsigned &weight)
{
    weight = 0;
    while (const unsigned w = kGapWeights.weight[*q]) {
        weight += w;
        if (++q >= limit) // past limit too: a value may end beyond it
            return false;
    }
    return true;
}

// Between two values: at least one blank or separator, at most one separator.
inline bool SkipBetween(const unsigned char *&q, const unsigned char *limit)
{
    unsigned weight;
    return SkipGap(q, limit, weight) && weight - 1 < 127;
}

// Before the first value or after the last: blanks and tabs only.
inline bool SkipEdge(const unsigned char *&q, const unsigned char *limit)
{
    unsigned weight;
    return SkipGap(q, limit, weight) && weight < 64;
}

} // namespace plain_line

// The common line, whole in [p, end): four plain decimal percentages such as
// "20 40 60 10" or "20;40;60;10" with blanks, tabs and at most one comma or
// semicolon between them, ending in a newline. On success moves p past the
// newline; otherwise leaves p alone and the line goes through LineParser,
// which reads it the same way. Written for speed: this is most of the work
// of converting a long palette.
inline bool ReadPlainLine(const char *&p, const char *end, InkMix &mix)
{
    using namespace plain_line;
    constexpr std::ptrdiff_t kLongestTried = 64;
    static_assert(kLongestTried - 8 < 64, "a run of blanks must weigh less than a separator");
    if (end - p < kLongestTried)
        return false; // near the end of what was read: the general road
    const auto *q = reinterpret_cast<const unsigned char *>(p);
    const unsigned char *const limit = q + kLongestTried - 8;
    unsigned c, m, y, k;
    if (!SkipEdge(q, limit) || !ReadValue(q, c) || !SkipBetween(q, limit) || !ReadValue(q, m) ||
        !SkipBetween(q, limit) || !ReadValue(q, y) || !SkipBetween(q, limit) ||
        !ReadValue(q, k) || !SkipEdge(q, limit))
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

// Reads one line of ink values (the ink-to-code direction), in pieces of any
// size: four values, each read exactly as an ink field reads its text (and
// a '%' after it). A line whose first byte that is no blank is '#' is a
// comment. Long values have their leading zeros folded as they come (they
// never change what a number means).
class LineParser : public LineScanner
{
  public:
    using Quick = InkMix; // what the quick road gives
    using Result = LineResult;
    static bool ReadQuick(const char *&p, const char *end, Quick &mix)
    {
        return ReadPlainLine(p, end, mix);
    }

    // The line has ended; returns what it held and makes ready for the next.
    LineResult Finish();

  private:
    void OnValue(int index, std::string_view text, bool cut) override;
    void Shorten(char *text, std::size_t &length) override;

    std::int32_t values_[4] = {};
    std::string problem_; // the first unusable value's
};
