// Print conditions by name, as people write them: the command-line key and
// the standards' own names, in any case.
#include "print_condition.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace {

std::string Lower(std::string text)
{
    for (char &c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// Whether `text` is, in any case, the row's key or one of its names.
bool IsKeyOrName(const std::string &text, const PrintConditionInfo &info)
{
    std::istringstream words(std::string(info.key) + " " + std::string(info.names));
    for (std::string word; words >> word;)
        if (Lower(word) == Lower(text))
            return true;
    return false;
}

TEST(PrintConditionFromName, TakesKeysAndStandardsNamesInAnyCase)
{
    const struct
    {
        const char *name;
        PrintCondition condition;
    } rows[] = {
        {"fogra39", PrintCondition::CoatedFogra39},
        {"FOGRA39", PrintCondition::CoatedFogra39},
        {"Fogra39", PrintCondition::CoatedFogra39},
        {"fogra29", PrintCondition::UncoatedFogra29},
        {"FOGRA29", PrintCondition::UncoatedFogra29},
        {"gracol", PrintCondition::UsCoatedGracol},
        {"GRACoL", PrintCondition::UsCoatedGracol},
        {"TR006", PrintCondition::UsCoatedGracol},
        {"tr006", PrintCondition::UsCoatedGracol},
        {"swop", PrintCondition::UsWebCoatedSwop},
        {"SWOP", PrintCondition::UsWebCoatedSwop},
        {"TR003", PrintCondition::UsWebCoatedSwop},
        {"snap", PrintCondition::NewsprintSnap},
        {"SNAP", PrintCondition::NewsprintSnap},
        {"TR002", PrintCondition::NewsprintSnap},
        {"fogra28", PrintCondition::LightweightCoatedFogra28},
        {"FOGRA28", PrintCondition::LightweightCoatedFogra28},
        {"Fogra30", PrintCondition::UncoatedYellowishFogra30},
        {"FOGRA40", PrintCondition::SupercalenderedFogra40},
        {"swop5", PrintCondition::UsWebCoatedSwopGrade5},
        {"SWOP5", PrintCondition::UsWebCoatedSwopGrade5},
        {"tr005", PrintCondition::UsWebCoatedSwopGrade5},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(PrintConditionFromName(row.name).has_value());
        EXPECT_EQ(*PrintConditionFromName(row.name), row.condition);
    }
}

TEST(PrintConditionFromName, RefusesEverythingElse)
{
    for (const char *name : {"",
                             " ",
                             "fogra",
                             "fogra39 ",
                             " fogra39",
                             "fogra39l",
                             "FOGRA39L",
                             "GRACoL TR006",
                             "TR 006",
                             "tr00",
                             "swop,",
                             "coated paper",
                             "ｆｏｇｒａ３９",
                             "fogra39\n",
                             "swop 5",
                             "swop-5",
                             "SWOP TR005",
                             "TR 005",
                             "fogra28l",
                             "fogra4",
                             "newsprint",
                             "snap2007"})
        EXPECT_FALSE(PrintConditionFromName(name).has_value()) << '"' << name << '"';
    EXPECT_FALSE(PrintConditionFromName(std::string("swop\0x", 6)).has_value());
}

// Every row of the table is reachable by its key, in any case, and by each
// of its names, and by nothing that only comes near the key. Near a key may
// stand another row's own key or name ("swop" beside "swop5"); that reaches
// the other row, never this one.
TEST(PrintConditionFromName, ReachesEveryRowOfTheTable)
{
    for (const PrintConditionInfo &info : PrintConditions) {
        SCOPED_TRACE(std::string(info.key));
        EXPECT_EQ(PrintConditionFromName(info.key), info.condition);
        std::string upper(info.key);
        for (char &c : upper)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        EXPECT_EQ(PrintConditionFromName(upper), info.condition);
        const std::string key(info.key);
        for (const std::string &near :
             {key.substr(0, key.size() - 1), key + "x", " " + key, key + " ", key.substr(1)}) {
            const std::optional<PrintCondition> found = PrintConditionFromName(near);
            if (found) {
                EXPECT_NE(*found, info.condition) << '"' << near << '"';
                EXPECT_TRUE(IsKeyOrName(near, InfoFor(*found))) << '"' << near << '"';
            }
        }
        EXPECT_EQ(&InfoFor(info.condition), &info);
        std::string names(info.names);
        for (std::size_t at = 0; at != std::string::npos;) {
            const std::size_t blank = names.find(' ', at);
            EXPECT_EQ(PrintConditionFromName(names.substr(at, blank - at)), info.condition);
            at = blank == std::string::npos ? blank : blank + 1;
        }
    }
    EXPECT_EQ(PrintConditionKeyList(),
              "fogra39, fogra29, gracol, swop, snap, fogra28, fogra30, fogra40 or swop5");
}

} // namespace
