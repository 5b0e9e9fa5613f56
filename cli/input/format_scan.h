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

    // Takes in the bytes of `block` that `valid` has a bit for.
    void add(const BlockMasks &block, unsigned valid)
    {
        semicolon |= block.semicolon & valid;
        comma |= block.comma & valid;
        tab |= block.tab & valid;
        quote |= block.quote & valid;
        percent |= block.percent & valid;
    }
    // The format bits of the bytes taken in.
    unsigned bits() const
    {
        const auto bit = [](unsigned mask, unsigned formatBit) {
            return mask != 0 ? formatBit : 0u;
        };
        return bit(semicolon, kSemicolon) | bit(comma, kComma) | bit(tab, kTab) |
               bit(quote, kQuote) | bit(percent, kPercent);
    }
};

inline BlockMasks MasksOf(const char *p)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const auto mask = [&](char byte) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(byte))));
    };
    return {mask(';'), mask(','), mask('\t'), mask('"'), mask('%'), mask('\n')};
}

#endif

// The format bits of [p, p + n), which must be followed by kScanPadding
// readable bytes (whatever they hold).
inline unsigned FormatBitsOf(const char *p, std::size_t n)
{
#if defined(__SSE2__)
    BlockMasks seen{};
    for (; n > 16; n -= 16, p += 16)
        seen.add(MasksOf(p), 0xffffu);
    seen.add(MasksOf(p), (1u << n) - 1);
    return seen.bits();
#else
    unsigned seen = 0;
    for (std::size_t i = 0; i < n; ++i)
        seen |= kFormatBytes[static_cast<unsigned char>(p[i])];
    return seen;
#endif
}

// The bits of FormatBitsOf that decide where --append's answer goes and
// whether it is quoted: ';', ',', tab and '"', without '%'.
inline constexpr unsigned kSeparatorBits = kSemicolon | kComma | kTab | kQuote;

// FormatBitsOf(p, n) & kSeparatorBits, with half the work: a short line's
// four kinds of byte are found as two words of two masks each.
inline unsigned SeparatorBitsOf(const char *p, std::size_t n)
{
#if defined(__SSE2__)
    std::uint32_t semicolonComma = 0, tabQuote = 0;
    const auto scan = [&](const char *at, std::uint32_t valid) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const auto mask = [&](char byte) {
            return static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(byte))));
        };
        valid |= valid << 16;
        semicolonComma |= (mask(';') | mask(',') << 16) & valid;
        tabQuote |= (mask('\t') | mask('"') << 16) & valid;
    };
    for (; n > 16; n -= 16, p += 16)
        scan(p, 0xffffu);
    scan(p, (1u << n) - 1);
    return ((semicolonComma & 0xffffu) != 0 ? unsigned(kSemicolon) : 0u) |
           ((semicolonComma >> 16) != 0 ? unsigned(kComma) : 0u) |
           ((tabQuote & 0xffffu) != 0 ? unsigned(kTab) : 0u) |
           ((tabQuote >> 16) != 0 ? unsigned(kQuote) : 0u);
#else
    return FormatBitsOf(p, n) & kSeparatorBits;
#endif
}

// Whether [p, p + n) holds `byte`, reading as FormatBitsOf does.
inline bool HoldsByteIn(const char *p, std::size_t n, char byte)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(byte);
    const auto found = [&](const char *at) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
    };
    unsigned seen = 0;
    for (; n > 16; n -= 16, p += 16)
        seen |= found(p);
    return (seen | (found(p) & ((1u << n) - 1))) != 0;
#else
    return std::memchr(p, byte, n) != nullptr;
#endif
}

// Finds the first newline in [p, end) and the format bits of the bytes
// before it; reads nothing past `end`. False when there is no newline.
inline bool FindLineEnd(const char *p, const char *end, const char *&newline, unsigned &seen)
{
    seen = 0;
#if defined(__SSE2__)
    BlockMasks blocks{};
    for (; end - p >= 16; p += 16) {
        const BlockMasks masks = MasksOf(p);
        if (masks.newline != 0) {
            const unsigned at = static_cast<unsigned>(__builtin_ctz(masks.newline));
            blocks.add(masks, (1u << at) - 1);
            seen = blocks.bits();
            newline = p + at;
            return true;
        }
        blocks.add(masks, 0xffffu);
    }
    seen = blocks.bits();
#endif
    for (; p != end; ++p) {
        if (*p == '\n') {
            newline = p;
            return true;
        }
        seen |= kFormatBytes[static_cast<unsigned char>(*p)];
    }
    return false;
}

} // namespace line_format
