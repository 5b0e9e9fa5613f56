#include "print_condition.h"

const std::array<PrintConditionInfo, 4> PrintConditions = {{
    {PrintCondition::CoatedFogra39, "fogra39", "coated paper", "FOGRA39",
     "coated paper (FOGRA39)"},
    {PrintCondition::UncoatedFogra29, "fogra29", "uncoated paper", "FOGRA29",
     "uncoated paper (FOGRA29)"},
    {PrintCondition::UsCoatedGracol, "gracol", "US coated paper", "GRACoL, CGATS TR 006",
     "US coated (GRACoL, CGATS TR 006)"},
    {PrintCondition::UsWebCoatedSwop, "swop", "US web coated paper", "SWOP, CGATS TR 003",
     "US web coated (SWOP, CGATS TR 003)"},
}};

const PrintConditionInfo &InfoFor(PrintCondition condition)
{
    return PrintConditions[static_cast<std::size_t>(condition)];
}

std::optional<PrintCondition> PrintConditionFromKey(std::string_view key)
{
    for (const PrintConditionInfo &info : PrintConditions)
        if (info.key == key)
            return info.condition;
    return std::nullopt;
}
