#pragma once

#include "byte_table.h"
#include "plain_ink_line.h"

#include <cstddef>
#include <cstdint>

// The quick road of --columns when the list picks four adjacent cells, as a
// spreadsheet's row mostly is: any cells before them (a name), then four
// plain percentages to the end of the line, every cell cut by one separator
// ("Brand red;20;40;60;10", "20,40,60,10", "Colour 17 20 40 60 10"). Read
// in one pass, as the plain line is, where the column parser would find the
// line's separator first and then cut it; any other line goes on to that
// parser, which reads these lines the same way.
namespace plain_row {

// A byte's part in a row: the bytes that end or spoil the cells before the
// four values.
enum RowByte : std::uint8_t
{
    kStop = 1,      // a double quote or the newline: the long road
    kSemicolon = 2, // ';'
    kComma = 4,     // ','
    kBlank = 8,     // a blank or a tab
    kPercent = 16   // '%', which joins a cell cut by blanks ("46 %")
};
inline constexpr ByteTable<std::uint8_t> kRowBytes{{'"', kStop},   {'\n', kStop}, {';', kSemicolon},
                                                   {',', kComma},  {' ', kBlank}, {'\t', kBlank},
                                                   {'%', kPercent}};

// Between values, blanks and tabs weigh 1, commas 1 << 8 and semicolons
// 1 << 16: a run's sum counts each kind apart (the runs read are shorter
// than 255 bytes in all), so whether a gap holds what it should is one
// compare.
inline constexpr ByteTable<std::uint32_t> kRowGapWeights{
    {' ', 1}, {'\t', 1}, {',', 1u << 8}, {';', 1u << 16}};

// The run of blanks, tabs, commas and semicolons at q, and its weight; stops
// at limit.
inline bool SkipRowGap(const unsigned char *&q, const unsigned char *limit, std::uint32_t &weight)
{
    weight = 0;
    while (const std::uint32_t w = kRowGapWeights[*q]) {
        weight += w;
        if (++q >= limit) // past limit too: a value may end beyond it
            return false;
    }
    return true;
}

// Passes `skipped` cells cut by `separator` (';', ',', or 0 for blanks and
// tabs) from q, to the first byte after them; false where they hold what
// the quick road leaves to the column parser: a quote, the line's end, a
// ';' in a row cut by ',', or any separator or '%' in a row cut by blanks.
inline bool SkipCells(const unsigned char *&q, const unsigned char *end, int skipped,
                      char separator)
{
    if (skipped == 0)
        return true;
    // Comments and lone colour codes, and cells with blanks before them, are
    // the column parser's (a row of values alone may open with blanks).
    if (q == end || *q == '#' || IsBlankLineByte(static_cast<char>(*q)))
        return false;
    const unsigned stopAt = separator == ';'   ? kStop | kSemicolon
                            : separator == ',' ? kStop | kSemicolon | kComma
                                               : kStop | kSemicolon | kComma | kBlank | kPercent;
    for (int cell = 0; cell < skipped; ++cell) {
        while (q != end && !(kRowBytes[*q] & stopAt))
            ++q;
        if (q == end)
            return false;
        if (separator) {
            if (*q != static_cast<unsigned char>(separator))
                return false;
            ++q;
            continue;
        }
        if (kRowBytes[*q] != kBlank)
            return false;
        while (q != end && kRowBytes[*q] == kBlank)
            ++q;
    }
    return true;
}

} // namespace plain_row

// A row whose cells after the first `skipped` are four plain percentages to
// the line's end, whole in [p, end), cut by `separator`: ';', ',' or 0 for
// blanks, as the caller saw it last. A row cut another way goes the long
// road, which tells the caller its separator. On success moves p past the
// newline. Always inlined, as the plain line is: left a call, GCC keeps
// the four values in memory, a tenth more work a line.
[[gnu::always_inline]] inline bool ReadPlainRow(const char *&p, const char *end, int skipped,
                                                char separator, InkMix &mix)
{
    using namespace plain_line;
    using namespace plain_row;
    const auto *q = reinterpret_cast<const unsigned char *>(p);
    const auto *const stop = reinterpret_cast<const unsigned char *>(end);
    if (!SkipCells(q, stop, skipped, separator))
        return false;
    constexpr std::ptrdiff_t kLongestTried = 64;
    if (stop - q < kLongestTried)
        return false; // near the end of what was read: the long road
    const unsigned char *const limit = q + kLongestTried - 8;
    std::uint32_t before, gap[3], after;
    unsigned c, m, y, k;
    if (!SkipRowGap(q, limit, before) || !ReadValue(q, c) || !SkipRowGap(q, limit, gap[0]) ||
        !ReadValue(q, m) || !SkipRowGap(q, limit, gap[1]) || !ReadValue(q, y) ||
        !SkipRowGap(q, limit, gap[2]) || !ReadValue(q, k) || !SkipRowGap(q, limit, after))
        return false;
    if (*q == '\r')
        ++q;
    if (*q != '\n')
        return false;
    // Each gap between values holds the row's separator once, or blanks
    // alone, and the edges hold no separator (that would be an empty cell):
    // one compare each, by the gap's weight.
    const std::uint32_t low = separator == ';' ? 1u << 16 : separator == ',' ? 1u << 8 : 1u;
    if (gap[0] - low >= 255 || gap[1] - low >= 255 || gap[2] - low >= 255 ||
        (before | after) >= 256)
        return false;
    p = reinterpret_cast<const char *>(q + 1);
    mix = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(y),
           static_cast<std::uint8_t>(k)};
    return true;
}
