// Reading ink texts without the colour update's flag: the same verdict as
// ReadPercent on every short text, and the window's wording of what is
// missing.
#include "ink_text.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every text of up to three characters from a small alphabet that holds each
// kind of character the integer syntax cares about.
TEST(InkText, AgreesWithTheOracleOnEveryShortText)
{
    const std::string alphabet = " +-0159$xXaAfg%\t";
    std::string text;
    const auto check = [&] {
        const InkText read = ReadInkText(text);
        const auto expected = OracleInteger(text);
        const bool usable = expected && *expected >= 0 && *expected <= 100;
        EXPECT_EQ(read.problem == InkTextProblem::None, usable) << '"' << text << '"';
        EXPECT_EQ(read.number.has_value(), expected.has_value()) << '"' << text << '"';
        if (read.number && expected) {
            EXPECT_EQ(*read.number, *expected) << '"' << text << '"';
        }
        if (!text.empty() && expected && !usable) {
            EXPECT_EQ(read.problem, InkTextProblem::OutOfRange) << '"' << text << '"';
        }
        if (!text.empty() && !expected) {
            EXPECT_EQ(read.problem, InkTextProblem::NotANumber) << '"' << text << '"';
        }
    };
    check(); // the empty text
    EXPECT_EQ(ReadInkText("").problem, InkTextProblem::Empty);
    for (char a : alphabet) {
        text = std::string(1, a);
        check();
        for (char b : alphabet) {
            text = std::string{a, b};
            check();
            for (char c : alphabet) {
                text = std::string{a, b, c};
                check();
            }
        }
    }
}

struct FieldsCase
{
    const char *name;
    std::array<std::string_view, 4> texts;
    std::optional<InkMix> inks;
    const char *missing;
};

class InkFieldsTest : public testing::TestWithParam<FieldsCase>
{
};

TEST_P(InkFieldsTest, SaysWhatIsMissing)
{
    const FieldsCase &c = GetParam();
    const InkFields fields = ReadInkFields(c.texts);
    EXPECT_EQ(fields.inks.has_value(), c.inks.has_value());
    if (fields.inks && c.inks) {
        EXPECT_EQ(*fields.inks, *c.inks);
    }
    EXPECT_EQ(fields.missing, c.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InkFieldsTest,
    testing::Values(
        FieldsCase{"usable", {"20", " 40", "$3C", "-0"}, InkMix{20, 40, 60, 0}, ""},
        FieldsCase{
            "all_empty", {"", "", "", ""}, std::nullopt, "No colour yet: C, M, Y and K are empty."},
        FieldsCase{"one_empty", {"0", "0", "0", ""}, std::nullopt, "No colour yet: K is empty."},
        FieldsCase{
            "two_empty", {"", "0", "0", ""}, std::nullopt, "No colour yet: C and K are empty."},
        FieldsCase{"one_unusable",
                   {"0", "101", "0", "0"},
                   std::nullopt,
                   "No colour yet: M is not a whole number from 0 to 100."},
        FieldsCase{"both_kinds",
                   {"7 ", "", "1e2", "0"},
                   std::nullopt,
                   "No colour yet: M is empty; C and Y are not whole numbers from 0 to 100."}),
    [](const testing::TestParamInfo<FieldsCase> &info) { return std::string(info.param.name); });

} // namespace
