#include "shown_text.h"

#include "channels.h"

namespace {

constexpr std::size_t kShownLength = 20;

} // namespace

std::string Escaped(std::string_view text)
{
    std::string shown;
    for (const char byte : text) {
        const auto ch = static_cast<unsigned char>(byte);
        if (ch >= 0x20 && ch < 0x7f) {
            shown += static_cast<char>(ch);
        } else {
            shown += "\\x";
            shown += kHexDigits[ch >> 4];
            shown += kHexDigits[ch & 0xf];
        }
    }
    return shown;
}

std::string EscapedShort(std::string_view text, std::size_t most)
{
    std::string whole = Escaped(text);
    if (whole.size() <= most)
        return whole;
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string piece = Escaped(text.substr(i, 1));
        if (shown.size() + piece.size() > most - 3)
            break;
        shown += piece;
    }
    return shown + "...";
}

std::string Shown(std::string_view text, bool cut)
{
    std::string shown = "'" + Escaped(text.substr(0, kShownLength));
    if (cut || text.size() > kShownLength)
        shown += "...";
    return shown + "'";
}
