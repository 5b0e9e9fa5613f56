// Text from users and from files as it reaches a terminal: every byte that
// is no printable ASCII escaped, and a cut never inside an escape.
#include "shown_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShownText, EscapedAndCutShort)
{
    const struct
    {
        std::string text;
        std::size_t most;
        std::string shown;
    } rows[] = {
        {"PSO Coated v3", 40, "PSO Coated v3"},  {"", 40, ""},
        {"couch\xe9", 40, "couch\\xe9"},         {"tab\there", 40, "tab\\x09here"},
        {"\x1b]0;x\x07", 40, "\\x1b]0;x\\x07"},  {"abcdefghij", 10, "abcdefghij"}, // exactly fits
        {"abcdefghijk", 10, "abcdefg..."},                                         // one more: cut
        {"abcdef\x1bghijk", 10, "abcdef..."}, // not inside the escape
        {"\x01\x02\x03", 12, "\\x01\\x02\\x03"}, {"\x01\x02\x03\x04", 12, "\\x01\\x02..."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shown);
        const std::string shown = EscapedShort(row.text, row.most);
        EXPECT_EQ(shown, row.shown);
        EXPECT_LE(shown.size(), row.most);
    }
}
