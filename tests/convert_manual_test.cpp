// The manual page against huebox-convert's table of options, from which its
// parser and --help take theirs: the manual has an entry for each option, in
// the table's order, headed by the option as --help spells it (its argument
// and all), and names no option the table lacks.
#include "convert_option_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Manual()
{
    std::ifstream file(HUEBOX_CONVERT_MANUAL);
    EXPECT_TRUE(file) << HUEBOX_CONVERT_MANUAL;
    return {std::istreambuf_iterator<char>(file), {}};
}

// "*-h*, *--help*", "*--print*[=_NAME_]": what --help shows as "-h, --help"
// and "--print[=NAME]", in scdoc.
std::string ManualSpelling(const ConvertOption &option)
{
    std::string spelling = option.shortName ? std::string("*-") + option.shortName + "*, " : "";
    spelling += "*--" + std::string(option.name) + "*";
    const std::string argument = option.argumentName;
    if (option.argument == OptionArgument::Required)
        spelling += "=_" + argument + "_";
    else if (option.argument == OptionArgument::Optional)
        spelling += "[=_" + argument + "_]";
    return spelling;
}

// The heading line of each entry in OPTIONS: a line of its own that starts
// with an option, the entry's text indented below it.
std::vector<std::string> OptionHeadings(const std::string &manual)
{
    std::istringstream lines(manual);
    std::vector<std::string> headings;
    bool inOptions = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# ", 0) == 0)
            inOptions = line == "# OPTIONS";
        else if (inOptions && line.rfind("*-", 0) == 0)
            headings.push_back(line);
    }
    return headings;
}

// The options the table knows, as written: "--print", "-h".
std::set<std::string> TableNames()
{
    std::set<std::string> names;
    for (const ConvertOption &option : kConvertOptions) {
        names.insert("--" + std::string(option.name));
        if (option.shortName)
            names.insert(std::string("-") + option.shortName);
    }
    return names;
}

TEST(ConvertManual, HasAnEntryForEachOptionSpelledAsTheHelpSpellsIt)
{
    const std::vector<std::string> headings = OptionHeadings(Manual());
    ASSERT_EQ(headings.size(), std::size(kConvertOptions));
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const ConvertOption &option = kConvertOptions[i];
        const std::string spelling = ManualSpelling(option);
        SCOPED_TRACE(spelling);
        const std::string &heading = headings[i];
        EXPECT_TRUE(heading == spelling || heading.rfind(spelling + ", ", 0) == 0) << heading;
        // An argument the option must have may also be the next argument.
        if (option.argument == OptionArgument::Required) {
            const std::string separate =
                "*--" + std::string(option.name) + "* _" + option.argumentName + "_";
            EXPECT_NE(heading.find(", " + separate), std::string::npos) << heading;
        }
    }
}

TEST(ConvertManual, NamesNoOptionTheTableLacks)
{
    const std::set<std::string> known = TableNames();
    const std::string manual = Manual();
    const std::regex named(R"(\*(--?[A-Za-z][A-Za-z-]*)\*)");
    int count = 0;
    for (std::sregex_iterator it(manual.begin(), manual.end(), named), end; it != end; ++it) {
        EXPECT_EQ(known.count((*it)[1]), 1u) << (*it)[0];
        ++count;
    }
    EXPECT_GT(count, 0);
}

} // namespace
