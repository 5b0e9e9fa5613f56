#pragma once

// Which cells of a line hold what is read (--columns=LIST), in cut's syntax:
// "2-5", "2,3,4,5", "3-" (from 3 to the line's last), "-4" (1 to 4), numbered
// from 1; listed in any order, read left to right, as cut does.
#include <optional>
#include <string>
#include <vector>

struct ColumnList
{
    std::vector<int> cells; // listed one by one or in closed ranges, ascending
    int openFrom = 0;       // "N-": every cell from N on; 0 for none

    // The cells picked in a line of `count` cells, ascending.
    template <typename Each> void forEachPicked(int count, Each &&each) const
    {
        for (const int cell : cells)
            if (openFrom == 0 || cell < openFrom)
                each(cell);
        if (openFrom != 0)
            for (int cell = openFrom; cell <= count; ++cell)
                each(cell);
    }
    // "2-5", as the user wrote it, for messages.
    std::string text;
};

// The list, or why it is none; `wanted` is how many cells must be picked
// (four inks, or one code), which a list without an open end must give.
struct ParsedColumnList
{
    std::optional<ColumnList> list;
    std::string error;
};
ParsedColumnList ParseColumnList(const std::string &text, int wanted);
