// Any bytes as huebox-convert's input, checked as reader_check.h says against
// the test oracle's reading of each line (the quick road and the general
// reader agree with it). The reader keeps no more than a line's few values,
// whatever comes.
#include "ink_line_parser.h"
#include "oracle.h"
#include "reader_check.h"

#include <cstdint>
#include <string>

namespace {

std::string Inks(InkMix mix)
{
    return std::to_string(mix.c) + " " + std::to_string(mix.m) + " " + std::to_string(mix.y) + " " +
           std::to_string(mix.k);
}

std::string OracleAnswer(const std::string &line)
{
    const OracleLine read = OracleReadLine(line);
    if (read.kind == OracleLine::NoColour)
        return "";
    if (read.kind == OracleLine::Unusable)
        return "#------";
    std::string answer;
    for (const std::string &text : read.fields) {
        const auto v = OracleInteger(text);
        if (!v || *v < 0 || *v > 100)
            return "#------";
        answer += (answer.empty() ? "" : " ") + std::to_string(*v);
    }
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    reader_check::Check<InkLineParser>(data, size, Inks, "#------", OracleAnswer);
    return 0;
}
