#pragma once

// Finds the format bytes of a line (line_format.h), and its newline, sixteen
// bytes at a time: most lines of a palette are one block of sixteen, so a
// line costs a handful of compares and no loop over its bytes.
#include "line_format.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace line_format {

// The bytes that FormatBitsOf may read past the end of its line.
inline constexpr std::size_t kScanPadding = 16;

#if defined(__SSE2__)

struct BlockMasks
{
    unsigned semicolon, comma, tab, quote, percent, newline; // one bit a byte
};

inline BlockMasks MasksOf(const char *p)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const auto mask = [&](char byte) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(byte))));
    };
    return {mask(';'), mask(','), mask('\t'), mask('"'), mask('%'), mask('\n')};
}

// The format bits of the bytes of `masks` that `valid` has a bit for.
inline unsigned BitsOf(const BlockMasks &masks, unsigned valid)
{
    const auto bit = [valid](unsigned mask, unsigned formatBit) {
        return (mask & valid) != 0 ? formatBit : 0u;
    };
    return bit(masks.semicolon, kSemicolon) | bit(masks.comma, kComma) | bit(masks.tab, kTab) |
           bit(masks.quote, kQuote) | bit(masks.percent, kPercent);
}

#endif

// The format bits of [p, p + n), which must be followed by kScanPadding
// readable bytes (whatever they hold).
inline unsigned FormatBitsOf(const char *p, std::size_t n)
{
#if defined(__SSE2__)
    unsigned seen = 0;
    for (; n > 16; n -= 16, p += 16)
        seen |= BitsOf(MasksOf(p), 0xffffu);
    return seen | BitsOf(MasksOf(p), (1u << n) - 1);
#else
    unsigned seen = 0;
    for (std::size_t i = 0; i < n; ++i)
        seen |= kFormatBytes.bit[static_cast<unsigned char>(p[i])];
    return seen;
#endif
}

// Finds the first newline in [p, end) and the format bits of the bytes
// before it; reads nothing past `end`. False when there is no newline.
inline bool FindLineEnd(const char *p, const char *end, const char *&newline, unsigned &seen)
{
    seen = 0;
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const BlockMasks masks = MasksOf(p);
        if (masks.newline != 0) {
            const unsigned at = static_cast<unsigned>(__builtin_ctz(masks.newline));
            seen |= BitsOf(masks, (1u << at) - 1);
            newline = p + at;
            return true;
        }
        seen |= BitsOf(masks, 0xffffu);
    }
#endif
    for (; p != end; ++p) {
        if (*p == '\n') {
            newline = p;
            return true;
        }
        seen |= kFormatBytes.bit[static_cast<unsigned char>(*p)];
    }
    return false;
}

} // namespace line_format
