#include "print_condition.h"

const std::array<PrintConditionInfo, 4> PrintConditions = {{
    {PrintCondition::CoatedFogra39, "fogra39", "coated paper", "FOGRA39",
     "coated paper (FOGRA39)", "FOGRA39", "FOGRA39L.ti3", 330,
     "ECI's ISO Coated v2 profile for FOGRA39 (ISO 12647-2)"},
    {PrintCondition::UncoatedFogra29, "fogra29", "uncoated paper", "FOGRA29",
     "uncoated paper (FOGRA29)", "FOGRA29", "FOGRA29L.ti3", 300,
     "ECI's ISO Uncoated profile for FOGRA29 (ISO 12647-2)"},
    {PrintCondition::UsCoatedGracol, "gracol", "US coated paper", "GRACoL, CGATS TR 006",
     "US coated (GRACoL, CGATS TR 006)", "GRACoL TR006", "TR006.ti3", 320,
     "IDEAlliance's GRACoL2006_Coated1v2 profile for CGATS TR 006"},
    {PrintCondition::UsWebCoatedSwop, "swop", "US web coated paper", "SWOP, CGATS TR 003",
     "US web coated (SWOP, CGATS TR 003)", "SWOP TR003", "TR003.ti3", 300,
     "the SWOP guidelines for web offset on coated paper (CGATS TR 003)"},
}};

namespace {

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool IsOneOfTheNames(std::string_view name, std::string_view names)
{
    while (!names.empty()) {
        const std::size_t blank = names.find(' ');
        if (SameIgnoringCase(name, names.substr(0, blank)))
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
        if (SameIgnoringCase(name, info.key) || IsOneOfTheNames(name, info.names))
            return info.condition;
    return std::nullopt;
}

std::optional<PrintCondition> PrintConditionFromKey(std::string_view key)
{
    for (const PrintConditionInfo &info : PrintConditions)
        if (info.key == key)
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
