#pragma once

// An independent statement of Huebox's rules for the tests to check against:
// regular expressions for the texts that count as numbers, and a plain search
// for the nearest channel value and the nearest web-safe level.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The value of a text in the integer syntax, or nothing.
std::optional<std::int64_t> OracleInteger(const std::string &text);

// The code the window must show for these C, M, Y, K field texts.
std::string OracleColourCode(const std::array<std::string, 4> &cmyk, bool safeColors);

// How huebox-convert reads one input line (without its newline) in the
// ink-to-code direction, restated plainly: a trailing CR goes; a line of
// only blanks, tabs, CRs, commas and semicolons, or whose first byte that is
// no blank or tab is '#', holds no colour; otherwise the line is cut into cells at commas and
// semicolons, each cell into values at blanks and tabs, double quotes
// keeping both inside a value (and going themselves), and the line holds a
// colour to convert when it has exactly four values, no empty cell or
// empty value, and no quote left open. `fields` are then the four values as
// an ink field would get them (a trailing '%' dropped).
struct OracleLine
{
    enum Kind
    {
        NoColour,
        Unusable,
        Inks
    } kind = Unusable;
    std::array<std::string, 4> fields;
};
OracleLine OracleReadLine(const std::string &line);
