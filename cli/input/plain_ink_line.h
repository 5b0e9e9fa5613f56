#pragma once

#include "colour_types.h"
#include "line_syntax.h"

#include <cstddef>
#include <cstdint>

// The quick road of the ink direction: most lines of a long palette are
// plain, and reading those without the general reader is most of the speed.
namespace plain_line {

// A plain percentage at q, as ReadPlainPercent (plain_percent.h) reads it,
// with no look at the end: a byte that is no digit must follow within what
// may be read (the line's newline at the latest), so each byte is read only
// after the one before it was a digit. Moves q past the digits.
inline bool ReadValue(const unsigned char *&q, unsigned &value)
{
    const auto digit = [](unsigned char byte) { return byte - unsigned{'0'}; };
    const unsigned d0 = digit(q[0]);
    if (d0 > 9)
        return false;
    const unsigned d1 = digit(q[1]);
    if (d1 > 9) {
        value = d0;
        q += 1;
        return true;
    }
    const unsigned d2 = digit(q[2]);
    if (d2 > 9) {
        value = d0 * 10 + d1;
        q += 2;
        return true;
    }
    if (digit(q[3]) <= 9)
        return false;
    value = d0 * 100 + d1 * 10 + d2;
    q += 3;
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
// newline; otherwise leaves p alone and the line goes through InkLineParser,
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
        !SkipBetween(q, limit) || !ReadValue(q, y) || !SkipBetween(q, limit) || !ReadValue(q, k) ||
        !SkipEdge(q, limit))
        return false;
    if (*q == '\r')
        ++q;
    if (*q != '\n')
        return false;
    p = reinterpret_cast<const char *>(q + 1);
    mix = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(y),
           static_cast<std::uint8_t>(k)};
    return true;
}
