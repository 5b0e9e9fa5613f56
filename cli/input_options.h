#pragma once

#include "column_list.h"

#include <optional>
#include <string>
#include <vector>

// What a run reads and how it answers each line, in either direction.
struct InputOptions
{
    std::vector<std::string> files;    // in order, "-" for standard input; none: standard input
    bool header = false;               // the first line of each input holds column titles
    bool append = false;               // each answer after its line, in the line's own cells
    std::optional<ColumnList> columns; // the cells that hold the values (or the code)
};
