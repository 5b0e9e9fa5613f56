#include "oracle.h"

#include <cstdio>
#include <cstdlib>
#include <regex>

namespace {

std::string WithoutLeadingZeros(const std::string &digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "" : digits.substr(first);
}

std::optional<int> OraclePercent(const std::string &text)
{
    const auto value = OracleInteger(text);
    if (!value || *value < 0 || *value > 100)
        return std::nullopt;
    return static_cast<int>(*value);
}

// The whole number nearest to 255 * (100-k) * (100-x) / 10000, found by
// trying them all; of two equally near, the even one.
int OracleChannel(int k, int x)
{
    const std::int64_t scaled = 255LL * (100 - k) * (100 - x); // the value times 10000
    int best = 0;
    for (int v = 1; v <= 255; ++v) {
        const std::int64_t error = std::llabs(scaled - 10000LL * v);
        const std::int64_t bestError = std::llabs(scaled - 10000LL * best);
        if (error < bestError || (error == bestError && v % 2 == 0))
            best = v;
    }
    return best;
}

int NearestSafeLevel(int channel)
{
    int best = 0;
    for (int level : {0x00, 0x33, 0x66, 0x99, 0xcc, 0xff})
        if (std::abs(channel - level) < std::abs(channel - best))
            best = level;
    return best;
}

} // namespace

std::optional<std::int64_t> OracleInteger(const std::string &text)
{
    static const std::regex decimal(" *([+-]?)([0-9]+)");
    static const std::regex hexadecimal(" *(\\$|x|X|0x|0X)([0-9a-fA-F]+)");
    std::smatch match;
    if (std::regex_match(text, match, decimal)) {
        const std::string digits = WithoutLeadingZeros(match[2]);
        if (digits.size() > 10)
            return std::nullopt;
        const std::int64_t magnitude = digits.empty() ? 0 : std::stoll(digits);
        const std::int64_t value = match[1] == "-" ? -magnitude : magnitude;
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return value;
    }
    if (std::regex_match(text, match, hexadecimal)) {
        const std::string digits = WithoutLeadingZeros(match[2]);
        if (digits.size() > 8)
            return std::nullopt;
        const std::int64_t value = digits.empty() ? 0 : std::stoll(digits, nullptr, 16);
        return value > INT32_MAX ? value - 0x100000000LL : value;
    }
    return std::nullopt;
}

std::string OracleColourCode(const std::array<std::string, 4> &cmyk, bool safeColors)
{
    std::array<int, 4> percents{};
    for (int i = 0; i < 4; ++i) {
        const auto percent = OraclePercent(cmyk[i]);
        if (!percent)
            return "#------";
        percents[i] = *percent;
    }
    char code[8];
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        channels[i] = OracleChannel(percents[3], percents[i]);
        if (safeColors)
            channels[i] = NearestSafeLevel(channels[i]);
    }
    std::snprintf(code, sizeof code, "#%02x%02x%02x", channels[0], channels[1], channels[2]);
    return code;
}

OracleLine OracleReadLine(const std::string &text)
{
    std::string line = text;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    OracleLine result;
    const auto first = line.find_first_not_of(" \t");
    // A colour code alone (#rgb, #rgba, #rrggbb, #rrggbbaa), given the wrong
    // way: named, not a comment.
    if (first != std::string::npos && line[first] == '#') {
        const std::string code = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
        const std::size_t digits = code.size() - 1;
        if ((digits == 3 || digits == 4 || digits == 6 || digits == 8) &&
            code.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            return result;
    }
    if (line.find_first_not_of(" \t\r,;") == std::string::npos ||
        (first != std::string::npos && line[first] == '#')) {
        result.kind = OracleLine::NoColour;
        return result;
    }
    // Cells first, quotes kept; a quote left open spoils the line.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"')
            quoted = !quoted;
        if (!quoted && (ch == ',' || ch == ';'))
            cells.emplace_back();
        else
            cells.back() += ch;
    }
    if (quoted)
        return result;
    // Then the values of each cell; an empty cell or value is a missing one.
    std::vector<std::string> values;
    for (const std::string &cell : cells) {
        std::vector<std::string> inCell;
        bool inValue = false;
        for (std::size_t i = 0; i < cell.size(); ++i) {
            const char ch = cell[i];
            if (ch == '"') {
                quoted = !quoted;
            } else if (!quoted && (ch == ' ' || ch == '\t')) {
                // "46 %": one blank between a value and its percent sign.
                if (!(inValue && ch == ' ' && i + 1 < cell.size() && cell[i + 1] == '%'))
                    inValue = false;
                continue;
            }
            if (!inValue)
                inCell.emplace_back();
            inValue = true;
            if (ch != '"')
                inCell.back() += ch;
        }
        if (inCell.empty())
            return result;
        for (const std::string &value : inCell) {
            if (value.empty())
                return result;
            values.push_back(value);
        }
    }
    if (values.size() != 4)
        return result;
    for (int i = 0; i < 4; ++i) {
        std::string field = values[i];
        if (!field.empty() && field.back() == '%') {
            field.pop_back();
            for (const std::string space : {" ", "\xc2\xa0", "\xe2\x80\xaf"})
                if (field.size() > space.size() &&
                    field.compare(field.size() - space.size(), space.size(), space) == 0) {
                    field.resize(field.size() - space.size());
                    break;
                }
        }
        result.fields[i] = field;
    }
    result.kind = OracleLine::Inks;
    return result;
}
