#include "column_list.h"

#include "shown_text.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

namespace {

// A cell number: decimal digits, from 1.
std::optional<int> CellNumber(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        text[0] == '-' || text[0] == '+')
        return std::nullopt;
    return number;
}

} // namespace

ParsedColumnList ParseColumnList(const std::string &text, int wanted)
{
    ParsedColumnList parsed;
    const std::string shown = "--columns=" + Escaped(text);
    if (text.empty()) {
        parsed.error = "--columns needs a list of cells, such as 2-5";
        return parsed;
    }
    constexpr int kMostCells = 1 << 20;
    ColumnList list;
    list.text = text;
    std::set<int> cells;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t dash = item.find('-');
        const std::string_view from = item.substr(0, dash);
        const std::string_view to = dash == std::string_view::npos ? from : item.substr(dash + 1);
        const auto first = from.empty() && dash != std::string_view::npos ? 1 : CellNumber(from);
        const auto last =
            to.empty() && dash != std::string_view::npos ? std::optional<int>(0) : CellNumber(to);
        if (!first || !last || (from.empty() && to.empty())) {
            parsed.error = shown + ": " + Shown(item) + " is no cell number or range (such as 2-5)";
            return parsed;
        }
        if (*first == 0 || (!to.empty() && *last == 0)) {
            parsed.error = shown + ": cells are numbered from 1";
            return parsed;
        }
        if (*first > kMostCells || *last > kMostCells) {
            parsed.error = shown + ": no line has " + std::to_string(kMostCells) + " cells";
            return parsed;
        }
        if (to.empty()) {
            list.openFrom = list.openFrom == 0 ? *first : std::min(list.openFrom, *first);
        } else if (*last < *first) {
            parsed.error = shown + ": the range " + Escaped(item) + " runs backwards";
            return parsed;
        } else {
            for (int cell = *first; cell <= *last; ++cell)
                cells.insert(cell);
        }
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    list.cells.assign(cells.begin(), cells.end());
    int fixed = 0;
    for (const int cell : list.cells)
        fixed += list.openFrom == 0 || cell < list.openFrom ? 1 : 0;
    const std::string what = wanted == 1 ? "one cell (the code)" : "four cells (C, M, Y and K)";
    if ((list.openFrom == 0 && fixed != wanted) || (list.openFrom != 0 && fixed >= wanted)) {
        parsed.error = shown + " picks " + std::to_string(fixed) +
                       (list.openFrom != 0 ? " cells and more"
                        : fixed == 1       ? " cell"
                                           : " cells") +
                       "; it must pick " + what;
        return parsed;
    }
    parsed.list = std::move(list);
    return parsed;
}
