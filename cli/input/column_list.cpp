#include "column_list.h"

#include "shown_text.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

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
    // Ranges as given, counted before any is spelt out: a list of a million
    // cells is refused as quickly as one of five.
    std::vector<std::pair<int, int>> ranges;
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
            ranges.emplace_back(*first, *last);
        }
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    // The ranges joined where they meet, and the cells before an open end
    // counted.
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> joined;
    for (const auto &range : ranges)
        if (!joined.empty() && range.first <= joined.back().second + 1)
            joined.back().second = std::max(joined.back().second, range.second);
        else
            joined.push_back(range);
    long long fixed = 0;
    for (const auto &[from, to] : joined) {
        const int last = list.openFrom == 0 ? to : std::min(to, list.openFrom - 1);
        fixed += last >= from ? last - from + 1 : 0;
    }
    const std::string what = wanted == 1 ? "one cell (the code)" : "four cells (C, M, Y and K)";
    if ((list.openFrom == 0 && fixed != wanted) || (list.openFrom != 0 && fixed >= wanted)) {
        parsed.error = shown + " picks " + std::to_string(fixed) +
                       (list.openFrom != 0 ? " cells and more"
                        : fixed == 1       ? " cell"
                                           : " cells") +
                       "; it must pick " + what;
        return parsed;
    }
    for (const auto &[from, to] : joined) // at most `wanted` cells
        for (int cell = from; cell <= to; ++cell)
            list.cells.push_back(cell);
    parsed.list = std::move(list);
    return parsed;
}
