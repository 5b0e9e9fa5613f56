// The table of print conditions, made of print_conditions.txt, and the
// lookup of a condition by the names people write.
#include "print_condition.h"

#include "ascii_case.h"

const std::array<PrintConditionInfo, kPrintConditionCount> PrintConditions = {{
#include "print_condition_rows.inc"
}};

namespace {

bool IsOneOfTheNames(std::string_view name, std::string_view names)
{
    while (!names.empty()) {
        const std::size_t blank = names.find(' ');
        if (EqualsIgnoringAsciiCase(name, names.substr(0, blank)))
            return true;
        names.remove_prefix(blank == std::string_view::npos ? names.size() : blank + 1);
    }
    return false;
}

} // namespace

const PrintConditionInfo &InfoFor(PrintCondition condition)
{
    return PrintConditions[static_cast<std::size_t>(condition)];
}

std::optional<PrintCondition> PrintConditionFromName(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    for (const PrintConditionInfo &info : PrintConditions)
        if (EqualsIgnoringAsciiCase(name, info.key) || IsOneOfTheNames(name, info.names))
            return info.condition;
    return std::nullopt;
}

std::string PrintConditionKeyList()
{
    std::string list;
    for (std::size_t i = 0; i < PrintConditions.size(); ++i) {
        if (i > 0)
            list += i + 1 == PrintConditions.size() ? " or " : ", ";
        list += PrintConditions[i].key;
    }
    return list;
}
