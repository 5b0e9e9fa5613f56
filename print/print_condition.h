#pragma once

#include <array>
#include <optional>
#include <string_view>

// A printing standard whose measured data says how inks look on its paper.
enum class PrintCondition
{
    CoatedFogra39,
    UncoatedFogra29,
    UsCoatedGracol,
    UsWebCoatedSwop
};

struct PrintConditionInfo
{
    PrintCondition condition;
    std::string_view key;       // on the command line: "fogra39"
    std::string_view paper;     // "coated paper"
    std::string_view dataSet;   // "FOGRA39"
    std::string_view menuLabel; // "coated paper (FOGRA39)"
};

// Every condition, the default (coated paper, FOGRA39) first.
extern const std::array<PrintConditionInfo, 4> PrintConditions;

inline constexpr PrintCondition DefaultPrintCondition = PrintCondition::CoatedFogra39;

const PrintConditionInfo &InfoFor(PrintCondition condition);

// The condition named by its command-line key, or nothing.
std::optional<PrintCondition> PrintConditionFromKey(std::string_view key);
